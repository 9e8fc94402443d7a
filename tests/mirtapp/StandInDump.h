// What the stand-in holds for a model's mouse, read from its state dump (what `devsimctl dump` prints): the active
// profile's sensitivity and lights, the mouse's polling rate and acceleration, and its profiles and macros.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "devsim/DevSimControl.h"
#include "model/service/DeviceTable.h"

struct DeviceView {
    unsigned currentStage = 0;
    std::vector<unsigned> stagesX;
    unsigned currentX = 0;
    unsigned pollingCode = 0;
    bool accelerationOn = false;
    std::map<unsigned, std::tuple<bool, unsigned, unsigned, unsigned>> lights;  // id -> on, colour, brightness, effect

    unsigned Brightness(unsigned id) const { return lights.count(id) ? std::get<2>(lights.at(id)) : 9999; }
    unsigned Colour(unsigned id) const { return lights.count(id) ? std::get<1>(lights.at(id)) : 0xFFFFFFFF; }
    unsigned Effect(unsigned id) const { return lights.count(id) ? std::get<3>(lights.at(id)) : 9999; }
    bool On(unsigned id) const { return lights.count(id) && std::get<0>(lights.at(id)); }
};

// The names, linked applications and flags of the mouse's profiles (in the device's order), which profile is
// active, and the macros' names.
struct DeviceLists {
    std::vector<std::wstring> profileNames;
    std::vector<std::wstring> applications;
    std::vector<unsigned> flags;
    unsigned activeProfile = 0;
    std::vector<std::wstring> macroNames;
};

// The dump's part of the model's mouse (the wireless mouse and the dock share one); empty when it cannot be read.
std::wstring DumpOfMouse(IDevSimControl* control, DeviceTable::Model model);
// The sensitivity and lights are those of the profile at that index of the device, or of its active profile.
DeviceView ReadDeviceView(IDevSimControl* control, DeviceTable::Model model, int profileIndex = -1);
DeviceLists ReadDeviceLists(IDevSimControl* control, DeviceTable::Model model);

#pragma once
// Fixture of the tray tests: the stand-in set up as StandInTest does (the tray program the tests start inherits the
// private state), and helpers that set the stand-in up through its public and control interfaces. The message
// pumps (PumpUntil, PumpMessagesFor) and real input are the shared helpers of tests/support/RealInput.h.
#include "model/service/DeviceTable.h"
#include "platform/CString.h"
#include "tests/support/RealInput.h"
#include "tests/support/StandInTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

inline constexpr int kWirelessId = static_cast<int>(DeviceTable::kWirelessMouseProductId);
inline constexpr int kDockId = static_cast<int>(DeviceTable::kChargingDockProductId);
inline constexpr int kWiredId = static_cast<int>(DeviceTable::kWiredMouseProductId);

class TrayTest : public StandInTest {
protected:
    std::wstring ActiveName(Model model = Model::WirelessMouse);
    void Activate(DWORD index, Model model = Model::WirelessMouse);
    void SetName(DWORD index, const wchar_t* name, Model model = Model::WirelessMouse);
    // Adds profiles until the device has count.
    void EnsureProfiles(DWORD count, Model model = Model::WirelessMouse);
    void SetApplication(DWORD index, const wchar_t* application, Model model = Model::WirelessMouse);
    void SetFlag(DWORD index, WORD mask, bool on, Model model = Model::WirelessMouse);
    // Light id of profile index: {on, colour, brightness, effect}.
    struct LightState {
        DWORD on = 0, colour = 0, brightness = 0, effect = 0;
        bool found = false;
    };
    LightState Light(DWORD index, DWORD id, Model model = Model::WirelessMouse);
    // The stand-in's state dump (recording mode, battery, ...).
    std::wstring Dump();
};

std::wstring TempPath(const std::wstring& name);
std::wstring TestsFolder();
// A copy of the marker program under this name in a private folder; its marker file is path + ".ran".
std::wstring MakeMarkerProgram(const std::wstring& fileName);
bool FileExists(const std::wstring& path);

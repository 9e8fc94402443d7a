#include "tests/mirtapp/StandInDump.h"

#include <objbase.h>

#include <algorithm>
#include <regex>

std::wstring DumpOfMouse(IDevSimControl* control, DeviceTable::Model model)
{
    LPWSTR text = nullptr;
    if (control == nullptr || FAILED(control->Dump(&text)) || text == nullptr)
        return {};
    std::wstring dump = text;
    CoTaskMemFree(text);
    // The wireless mouse and the dock share mouse 0; the wired mouse is mouse 1.
    const size_t first = dump.find(L"mouse 0 (");
    const size_t second = dump.find(L"mouse 1 (");
    if (first == std::wstring::npos || second == std::wstring::npos)
        return {};
    return model == DeviceTable::Model::WiredMouse ? dump.substr(second) : dump.substr(first, second - first);
}

DeviceView ReadDeviceView(IDevSimControl* control, DeviceTable::Model model, int profileIndex)
{
    DeviceView view;
    std::wstring section = DumpOfMouse(control, model);
    // A profile's line: "    <index> {" or, for the active one, "    <index>* {".
    const std::wstring index = L"\n    " + std::to_wstring(profileIndex);
    const size_t start =
        profileIndex < 0 ? section.find(L"* {") : std::min(section.find(index + L" {"), section.find(index + L"* {"));
    if (section.empty() || start == std::wstring::npos)
        return view;
    std::wsmatch match;
    std::wstring profile = section.substr(start, section.find(L"buttons:", start) - start);
    if (std::regex_search(profile, match, std::wregex(LR"(stage (\d+) of \d+ .*current (\d+)x\d+.*stages([ \dx]*))"))) {
        view.currentStage = std::stoul(match[1]);
        view.currentX = std::stoul(match[2]);
        std::wstring stages = match[3];
        std::wregex pair(LR"((\d+)x\d+)");
        for (std::wsregex_iterator it(stages.begin(), stages.end(), pair), end; it != end; ++it)
            view.stagesX.push_back(std::stoul((*it)[1]));
    }
    std::wregex light(LR"(\[id (\d+) (on|off) colour 0x([0-9A-Fa-f]+) brightness (\d+) effect (\d+))");
    for (std::wsregex_iterator it(profile.begin(), profile.end(), light), end; it != end; ++it)
        view.lights[std::stoul((*it)[1])] = {(*it)[2] == L"on", std::stoul((*it)[3], nullptr, 16), std::stoul((*it)[4]),
                                             std::stoul((*it)[5])};
    if (std::regex_search(section, match, std::wregex(LR"(polling rate code (\d+), acceleration (on|off))"))) {
        view.pollingCode = std::stoul(match[1]);
        view.accelerationOn = match[2] == L"on";
    }
    return view;
}

DeviceLists ReadDeviceLists(IDevSimControl* control, DeviceTable::Model model)
{
    DeviceLists lists;
    std::wstring section = DumpOfMouse(control, model);
    std::wregex profileLine(
        LR"re(\n    \d+\*? \{[0-9A-F-]+\} "([^"]*)" application "([^"]*)" flags 0x([0-9A-Fa-f]+))re");
    for (std::wsregex_iterator it(section.begin(), section.end(), profileLine), end; it != end; ++it) {
        lists.profileNames.push_back((*it)[1]);
        lists.applications.push_back((*it)[2]);
        lists.flags.push_back(std::stoul((*it)[3], nullptr, 16));
    }
    std::wsmatch match;
    if (std::regex_search(section, match, std::wregex(LR"(active profile: (\d+))")))
        lists.activeProfile = std::stoul(match[1]);
    std::wregex macroLine(LR"re(\n    \{[0-9A-F-]+\} "([^"]*)" \d+ events)re");
    for (std::wsregex_iterator it(section.begin(), section.end(), macroLine), end; it != end; ++it)
        lists.macroNames.push_back((*it)[1]);
    return lists;
}

#include "devsim/SimState.h"
#include "model/service/DefaultButtons.h"
#include "model/service/DefaultLights.h"

namespace devsim {
namespace {

// Thumb keypad: the digit row and the numeric keypad; each key sends its own scan code by default.
constexpr uint16_t kKeyScans[] = {
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
    0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x52, 0x4A, 0x4E,
};

constexpr DpiPair kStages[] = {{800, 800}, {1200, 1200}, {1800, 1800}, {4000, 4000}, {5600, 5600}};

// The scan code is both the record's id and the key it sends, stored at offset 12 where
// IsValidAssignment looks for it.
DeviceAssignment KeyRecord(uint16_t scan)
{
    DeviceAssignment a{};
    a.id = scan;
    a.type = kAssignKey;
    SetAssignmentDword(a, 12, scan);
    return a;
}

}  // namespace

bool IsNullGuid(const GUID& id)
{
    static const GUID null{};
    return IsEqualGUID(id, null);
}

// Advances the counter, so the mouse's state must be kept along with the new object. Counter 1 on
// mouse 1 gives 0x7D5E0001 in the first field and 0x4401 in the third, which keeps the two mice
// apart.
GUID MakeId(MouseState& mouse, uint32_t mouseIndex)
{
    GUID id{0x7D5E0000u | (mouse.nextId++ & 0xFFFFu),
            0x5653,
            static_cast<unsigned short>(0x4400 + mouseIndex),
            {0x9A, 0x11, 0x3C, 0x52, 0x6A, 0x30, 0x00, 0x01}};
    // Keep the high part of the counter too, so ids stay unique past 65535 creations.
    id.Data4[6] = static_cast<unsigned char>((mouse.nextId >> 16) & 0xFF);
    return id;
}

ProfileState MakeDefaultProfile(MouseState& mouse, uint32_t mouseIndex, const std::wstring& name)
{
    ProfileState p;
    p.id = MakeId(mouse, mouseIndex);
    p.name = name;
    p.flags = kFlagDpiOsd | kFlagProfileOsd;
    p.dpi.stages.assign(std::begin(kStages), std::end(kStages));
    p.dpi.currentStage = 3;
    p.dpi.current = kStages[2];
    for (const auto& b : DeviceTable::kDefaultButtons)
        p.buttons.push_back(DeviceTable::DefaultButtonRecord(b));
    for (uint16_t scan : kKeyScans)
        p.keys.push_back(KeyRecord(scan));
    for (const auto& light : DeviceTable::kFactoryLights)
        p.leds.push_back({light.id, light.on ? 1u : 0u, light.color, light.brightness, light.effect, 0, 0});
    return p;
}

SimState MakeDefaultState()
{
    SimState s;
    s.attachedMask = ModelBit(DeviceTable::Model::WirelessMouse);
    s.linkDelayMs = 1500;
    for (uint32_t m = 0; m < kMouseCount; ++m) {
        MouseState& mouse = s.mice[m];
        // Afterwards the mouse's counter stands at 6, and activeProfile is still 0, the first
        // profile.
        for (int i = 1; i <= 5; ++i)
            mouse.profiles.push_back(MakeDefaultProfile(mouse, m, L"Profile " + std::to_wstring(i)));
    }
    return s;
}

ProfileState* FindProfile(MouseState& mouse, const GUID& id, uint32_t* index)
{
    for (uint32_t i = 0; i < mouse.profiles.size(); ++i) {
        if (!IsEqualGUID(mouse.profiles[i].id, id))
            continue;
        // index is written only on a hit; with nullptr returned, the caller's value is unchanged.
        if (index)
            *index = i;
        return &mouse.profiles[i];
    }
    return nullptr;
}

MacroState* FindMacro(MouseState& mouse, const GUID& id, uint32_t* index)
{
    for (uint32_t i = 0; i < mouse.macros.size(); ++i) {
        if (!IsEqualGUID(mouse.macros[i].id, id))
            continue;
        if (index)
            *index = i;
        return &mouse.macros[i];
    }
    return nullptr;
}

ApplicationState* FindApplication(MouseState& mouse, const GUID& id)
{
    for (ApplicationState& a : mouse.applications)
        if (IsEqualGUID(a.id, id))
            return &a;
    return nullptr;
}

DeviceAssignment* FindAssignment(std::vector<DeviceAssignment>& records, uint32_t id)
{
    for (DeviceAssignment& r : records)
        if (r.id == id)
            return &r;
    return nullptr;
}

}  // namespace devsim

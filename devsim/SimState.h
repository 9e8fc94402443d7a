#pragma once
// The simulated world as plain data: which models are attached, the two physical mice (the wireless mouse and its
// charging dock share one; the wired mouse has its own) with their profiles, macros, applications and device-wide
// settings, and the injected failures. One copy lives in the state file; every process caches it (SharedStore).
#include "model/service/DeviceService.h"
#include "model/service/DeviceTable.h"
#include <cstdint>
#include <string>
#include <vector>

namespace devsim {

inline constexpr uint32_t kMouseCount = 2;  // physical mice: 0 wireless (also reached through the dock), 1 wired
inline constexpr uint32_t kMaxProfiles = 20;
inline constexpr uint32_t kMaxMacros = 100;
inline constexpr uint32_t kMaxApplications = 100;
inline constexpr uint32_t kMaxMacroEvents = kMaxDeviceMacroEvents;
inline constexpr uint32_t kMaxNameChars = 255;
inline constexpr uint32_t kMaxPathChars = 259;
inline constexpr uint32_t kMaxStages = 10;
inline constexpr uint32_t kMaxAssignments = 64;
inline constexpr uint32_t kMaxLeds = 11;
inline constexpr uint32_t kMaxFailures = 32;
inline constexpr uint32_t kMaxApmStages = 16;
inline constexpr uint32_t kApmButtonCount = 16;

inline uint32_t MouseOf(DeviceTable::Model model)
{
    return model == DeviceTable::Model::WiredMouse ? 1 : 0;
}
inline uint32_t ModelBit(DeviceTable::Model model)
{
    return 1u << static_cast<uint32_t>(model);
}

struct LedState {
    uint32_t id = 0;
    uint32_t on = 0;
    uint32_t color = 0;
    uint32_t brightness = 100;
    uint32_t effect = kEffectSteady;
    uint32_t onMs = 0;
    uint32_t offMs = 0;
};

struct DpiState {
    uint32_t capacity = 5;
    std::vector<DpiPair> stages;
    uint32_t currentStage = 1;  // 1-based
    DpiPair current{};
    uint32_t min = 100;
    uint32_t max = 5600;
    uint32_t step = 100;
};

struct ProfileState {
    GUID id{};
    std::wstring name;
    std::wstring application;
    uint32_t flags = 0;
    DpiState dpi;
    std::vector<DeviceAssignment> buttons;  // by record id (button index)
    std::vector<DeviceAssignment> keys;     // by record id (device key id)
    std::vector<LedState> leds;
};

struct MacroState {
    GUID id{};
    std::wstring name;
    std::vector<DeviceMacroEvent> events;
};

struct ApplicationState {
    GUID id{};
    std::wstring path;
};

// An adaptive-power stage: from the previous stage's threshold up to its own, the device uses value. The stages
// are kept in threshold order; id names the stage for its objects.
struct ApmStageState {
    uint32_t id = 0;
    uint32_t threshold = 0;
    uint32_t value = 0;
};

struct MouseState {
    std::vector<ProfileState> profiles;
    uint32_t activeProfile = 0;  // index into profiles
    std::vector<MacroState> macros;
    std::vector<ApplicationState> applications;
    uint32_t pollingRate = kRate500Hz;
    uint32_t accelerationOn = 0;
    uint32_t accelerationLevel = 5;
    uint32_t lowBatteryThreshold = 5;
    uint32_t reducedBrightness = 33;
    uint32_t sleepTimeout = 180;
    uint32_t batteryLevel = 80;
    uint32_t chargingState = kOnBattery;
    uint32_t recordingMode = 0;
    uint32_t nextId = 1;  // ids are made from a counter: deterministic and never reused
    std::vector<ApmStageState> apmStages;
    uint32_t apmButtons[kApmButtonCount][3] = {};
};

// A failure injected by name: a method ("GetProfile", "IProfileManager::GetProfile"), a feature ("IPowerStatus":
// GetFeature of it fails) or "CreateInstance". remaining < 0: always.
struct FailureRule {
    std::wstring name;
    int32_t remaining = -1;
};

struct SimState {
    uint32_t attachedMask = 0;    // ModelBit per attached model
    uint32_t dockReady = 1;       // the dock's own readiness switch
    uint32_t linkDelayMs = 0;     // the dock's link comes up this long after attaching
    uint64_t dockAttachedAt = 0;  // FILETIME of the dock's last attach
    uint32_t apmOffered = 0;      // a test configuration: every model serves the adaptive-power interfaces
    MouseState mice[kMouseCount];
    std::vector<FailureRule> failures;
};

bool IsNullGuid(const GUID& id);
GUID MakeId(MouseState& mouse, uint32_t mouseIndex);
ProfileState MakeDefaultProfile(MouseState& mouse, uint32_t mouseIndex, const std::wstring& name);
SimState MakeDefaultState();

// Lookups by id; nullptr when absent.
ProfileState* FindProfile(MouseState& mouse, const GUID& id, uint32_t* index = nullptr);
MacroState* FindMacro(MouseState& mouse, const GUID& id, uint32_t* index = nullptr);
ApplicationState* FindApplication(MouseState& mouse, const GUID& id);
DeviceAssignment* FindAssignment(std::vector<DeviceAssignment>& records, uint32_t id);
inline const ProfileState* FindProfile(const MouseState& mouse, const GUID& id, uint32_t* index = nullptr)
{
    return FindProfile(const_cast<MouseState&>(mouse), id, index);
}
inline const MacroState* FindMacro(const MouseState& mouse, const GUID& id, uint32_t* index = nullptr)
{
    return FindMacro(const_cast<MouseState&>(mouse), id, index);
}
inline const ApplicationState* FindApplication(const MouseState& mouse, const GUID& id)
{
    return FindApplication(const_cast<MouseState&>(mouse), id);
}

}  // namespace devsim

#include "model/device/ReadSteps.h"

#include "model/IMouseConfig.h"
#include "model/device/AssignmentSteps.h"
#include "model/device/DeviceSteps.h"
#include "model/device/MacroSteps.h"
#include "model/device/ProfileSteps.h"
#include "model/device/ServiceAccess.h"

#include <array>

namespace {

// Every device profile the configuration knows (by id) reads its groups; one whose id cannot be read fails the
// read, and a failure skips the groups of the later profiles.
bool ReadProfiles(ReadContext& c)
{
    ComPtr<IProfileManager> manager;
    if (!GetFeature(c.device, manager))
        return false;
    ComPtr<IDeviceProfile> active, device;
    ObjectId activeId;
    if (SUCCEEDED(manager->GetActiveProfile(active.GetAddressOf())) && active)
        (void)GetObjectId(active.Get(), activeId);
    bool ok = true;
    for (DWORD i = 0; SUCCEEDED(manager->GetProfile(i, device.GetAddressOf())) && device; ++i) {
        ObjectId id;
        if (!ok)
            continue;
        if (!GetObjectId(device.Get(), id)) {
            ok = false;
            continue;
        }
        IMouseProfile* profile = c.config.FindProfileById(id.part[0], id.part[1], id.part[2], id.part[3]);
        if (!profile)
            continue;  // a device profile the configuration does not know
        if (!activeId.IsZero() && activeId == id)
            c.config.SetCurrentProfile(profile);
        c.deviceProfile = device.Get();
        c.profile = profile;
        ok = RunReadSteps(kProfileReadSteps, c);
        c.deviceProfile = nullptr;
        c.profile = nullptr;
    }
    return ok;
}

bool Properties(ReadContext& c)
{
    return ReadProfileProperties(c.deviceProfile, c.profile);
}
bool Dpi(ReadContext& c)
{
    return ReadDpi(c.deviceProfile, c.config, c.profile);
}
bool Buttons(ReadContext& c)
{
    return ReadButtons(c.deviceProfile, c.config, c.profile, c.buttonCount);
}
bool Keys(ReadContext& c)
{
    return ReadKeys(c.deviceProfile, c.config, c.profile, c.keyCount);
}
bool Lights(ReadContext& c)
{
    return ReadLights(c.deviceProfile, c.config, c.profile);
}

bool Acceleration(ReadContext& c)
{
    return ReadAcceleration(c.device, c.config);
}
bool PollingRate(ReadContext& c)
{
    return ReadPollingRate(c.device, c.config);
}
bool Macros(ReadContext& c)
{
    ComPtr<IMacroCollection> macros;
    return GetFeature(c.device, macros) && ReadMacros(macros.Get(), c.config);
}
bool ApmStages(ReadContext& c)
{
    return ReadApmStages(c.device, c.config);
}
bool ApmButtons(ReadContext& c)
{
    return ReadApmButtons(c.device, c.config);
}
bool BatteryLevel(ReadContext& c)
{
    return ReadBatteryLevel(c.device, c.config);
}
bool ChargingState(ReadContext& c)
{
    return ReadChargingState(c.device, c.config);
}
bool LowBattery(ReadContext& c)
{
    return ReadLowBatteryThreshold(c.device, c.config);
}
bool ReducedBrightness(ReadContext& c)
{
    return ReadReducedBrightness(c.device, c.config);
}
bool SleepTimeout(ReadContext& c)
{
    return ReadSleepTimeout(c.device, c.config);
}
// Never fails the read: a version that cannot be read is shown as none.
bool FirmwareVersion(ReadContext& c)
{
    c.firmware = ReadFirmwareVersionText(c.device);
    return true;
}

using enum StepPolicy;

constexpr std::array kDeviceSteps = {
    ReadStep{L"profiles", CAP_PROFILES, SYNC_PROFILE_PARTS, StopOnFailure, &ReadProfiles},
    ReadStep{L"acceleration", CAP_ACCELERATION, SYNC_ACCELERATION, StopOnFailure, &Acceleration},
    ReadStep{L"polling rate", CAP_POLLING_RATE, SYNC_POLLING_RATE, StopOnFailure, &PollingRate},
    ReadStep{L"macros", CAP_MACROS, SYNC_MACROS, StopOnFailure, &Macros},
    ReadStep{L"APM stages", CAP_APM, SYNC_APM, StopOnFailure, &ApmStages},
    ReadStep{L"APM buttons", CAP_APM, SYNC_APM, AlwaysTry, &ApmButtons},
    ReadStep{L"battery level", CAP_BATTERY, SYNC_BATTERY, AlwaysTry, &BatteryLevel},
    ReadStep{L"charging state", CAP_BATTERY, SYNC_BATTERY, AlwaysTry, &ChargingState},
    ReadStep{L"low-battery threshold", CAP_POWER_SETTINGS, SYNC_POWER_SETTINGS, AlwaysTry, &LowBattery},
    ReadStep{L"reduced brightness", CAP_POWER_SETTINGS, SYNC_POWER_SETTINGS, AlwaysTry, &ReducedBrightness},
    ReadStep{L"sleep time-out", CAP_POWER_SETTINGS, SYNC_POWER_SETTINGS, AlwaysTry, &SleepTimeout},
    ReadStep{L"firmware version", CAP_FIRMWARE_VERSION, SYNC_FIRMWARE_VERSION, AlwaysTry, &FirmwareVersion},
};

constexpr std::array kProfileSteps = {
    ReadStep{L"profile properties", CAP_PROFILE_PROPERTIES, SYNC_PROFILE_PROPERTIES, StopOnFailure, &Properties},
    ReadStep{L"sensitivity", CAP_DPI, SYNC_DPI, StopOnFailure, &Dpi},
    ReadStep{L"buttons", CAP_BUTTONS, SYNC_BUTTONS, StopOnFailure, &Buttons},
    ReadStep{L"keys", CAP_KEYS, SYNC_KEYS, StopOnFailure, &Keys},
    ReadStep{L"lights", CAP_LIGHTS, SYNC_LIGHTS, StopOnFailure, &Lights},
};

}  // namespace

const std::span<const ReadStep> kDeviceReadSteps = kDeviceSteps;
const std::span<const ReadStep> kProfileReadSteps = kProfileSteps;

bool RunReadSteps(std::span<const ReadStep> steps, ReadContext& context, bool ok)
{
    return RunSyncSteps(steps, context, ok);
}

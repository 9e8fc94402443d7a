#include "model/device/WriteSteps.h"

#include "model/IMouseConfig.h"
#include "model/device/AssignmentSteps.h"
#include "model/device/DeviceSteps.h"
#include "model/device/MacroSteps.h"
#include "model/device/ProfileListSteps.h"
#include "model/device/ProfileSteps.h"
#include "model/device/ServiceAccess.h"

#include <array>

namespace {

// Every configuration profile: the device has it, and its groups are written. A profile the device does not have
// (or that cannot be reached) fails the write; a failure stops the groups of the later profiles too.
bool WriteProfiles(WriteContext& c)
{
    if (!c.profiles)
        return false;
    for (uint32_t i = 0; i < c.config.GetProfileCount(); ++i) {
        IMouseProfile* profile = c.config.GetProfile(i);
        ComPtr<IDeviceProfile> device;
        if (!EnsureDeviceProfile(c.profiles, profile, device))
            return false;
        c.deviceProfile = device.Get();
        c.profile = profile;
        const bool written = RunWriteSteps(kProfileWriteSteps, c);
        c.deviceProfile = nullptr;
        c.profile = nullptr;
        if (!written)
            return false;
    }
    return true;
}

// This and the next four functions need the profile fields that WriteProfiles sets, so their rows
// belong in kProfileSteps; from the device table they would get null pointers.
bool Properties(WriteContext& c)
{
    return WriteProfileProperties(c.deviceProfile, c.profile);
}
bool Dpi(WriteContext& c)
{
    return WriteDpi(c.deviceProfile, c.config, c.profile);
}
bool Buttons(WriteContext& c)
{
    return WriteButtons(c.deviceProfile, c.config, c.profile, c.buttonIds);
}
bool Keys(WriteContext& c)
{
    return WriteKeys(c.deviceProfile, c.config, c.profile, c.keyIds);
}
bool Lights(WriteContext& c)
{
    return WriteLights(c.deviceProfile, c.config, c.profile);
}

bool Acceleration(WriteContext& c)
{
    return WriteAcceleration(c.device, c.config);
}
bool PollingRate(WriteContext& c)
{
    return WritePollingRate(c.device, c.config);
}
bool Macros(WriteContext& c)
{
    ComPtr<IMacroCollection> macros;
    // The order counts: a missing feature or a failed deletion ends the step before any macro is
    // written.
    return GetFeature(c.device, macros) && DeleteMissingDeviceMacros(macros.Get(), c.config) &&
           WriteMacros(macros.Get(), c.config);
}
bool ApmStages(WriteContext& c)
{
    return WriteApmStages(c.device, c.config);
}
bool ApmButtons(WriteContext& c)
{
    return WriteApmButtons(c.device, c.config);
}
bool LowBattery(WriteContext& c)
{
    return WriteLowBatteryThreshold(c.device, c.config);
}
bool ReducedBrightness(WriteContext& c)
{
    return WriteReducedBrightness(c.device, c.config);
}
bool SleepTimeout(WriteContext& c)
{
    return WriteSleepTimeout(c.device, c.config);
}
bool ActiveProfile(WriteContext& c)
{
    // A null profile manager fails the step instead of skipping it.
    return c.profiles && SetActiveDeviceProfile(c.profiles, c.config);
}

using enum StepPolicy;

// Row order is write order. If the polling rate fails, macros are skipped, the selected APM and
// power rows still run, and the active profile is skipped. A failed AlwaysTry row also keeps the
// active profile from being set.
constexpr std::array kDeviceSteps = {
    WriteStep{L"profiles", CAP_PROFILES, 0, StopOnFailure, &WriteProfiles},
    WriteStep{L"acceleration", CAP_ACCELERATION, SYNC_ACCELERATION, StopOnFailure, &Acceleration},
    WriteStep{L"polling rate", CAP_POLLING_RATE, SYNC_POLLING_RATE, StopOnFailure, &PollingRate},
    WriteStep{L"macros", CAP_MACROS, SYNC_MACROS, StopOnFailure, &Macros},
    WriteStep{L"APM stages", CAP_APM, SYNC_APM, AlwaysTry, &ApmStages},
    WriteStep{L"APM buttons", CAP_APM, SYNC_APM, AlwaysTry, &ApmButtons},
    WriteStep{L"low-battery threshold", CAP_POWER_SETTINGS, SYNC_POWER_SETTINGS, AlwaysTry, &LowBattery},
    WriteStep{L"reduced brightness", CAP_POWER_SETTINGS, SYNC_POWER_SETTINGS, AlwaysTry, &ReducedBrightness},
    WriteStep{L"sleep time-out", CAP_POWER_SETTINGS, SYNC_POWER_SETTINGS, AlwaysTry, &SleepTimeout},
    WriteStep{L"active profile", CAP_PROFILES, SYNC_PROFILE_PARTS, StopOnFailure, &ActiveProfile},
};

// All rows stop on failure, so the first one that fails ends the writing of this profile and of
// those after it.
constexpr std::array kProfileSteps = {
    WriteStep{L"profile properties", CAP_PROFILE_PROPERTIES, SYNC_PROFILE_PROPERTIES, StopOnFailure, &Properties},
    WriteStep{L"sensitivity", CAP_DPI, SYNC_DPI, StopOnFailure, &Dpi},
    WriteStep{L"buttons", CAP_BUTTONS, SYNC_BUTTONS, StopOnFailure, &Buttons},
    WriteStep{L"keys", CAP_KEYS, SYNC_KEYS, StopOnFailure, &Keys},
    WriteStep{L"lights", CAP_LIGHTS, SYNC_LIGHTS, StopOnFailure, &Lights},
};

}  // namespace

// The header's extern declarations give these constants external linkage; a const at namespace
// scope is otherwise local to its file. The spans only refer to the arrays above, which live as
// long as the program.
const std::span<const WriteStep> kDeviceWriteSteps = kDeviceSteps;
const std::span<const WriteStep> kProfileWriteSteps = kProfileSteps;

bool RunWriteSteps(std::span<const WriteStep> steps, WriteContext& context, bool ok)
{
    return RunSyncSteps(steps, context, ok);
}

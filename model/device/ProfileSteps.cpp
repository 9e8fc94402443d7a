#include "model/device/ProfileSteps.h"

#include "model/IMouseConfig.h"
#include "model/device/DeviceDataMaps.h"
#include "model/device/ServiceAccess.h"

#include <algorithm>
#include <vector>

namespace {

bool WriteFlag(IProfileProperties* properties, WORD mask, bool on)
{
    // The mask names the one flag to change and the second word gives its new state, so the three
    // flags are written by separate calls.
    const ProfileFlagWrite write{mask, static_cast<WORD>(on ? 1 : 0)};
    return SUCCEEDED(properties->SetProperty(PROFILE_PROP_FLAGS, &write, 0, sizeof write, 0));
}

// A property read counts only when it succeeds with a size that is not 0.
bool ReadProperty(IProfileProperties* properties, DWORD id, void* buffer, DWORD capacity)
{
    // Goes in as the buffer's capacity and comes back as the size read, which is why it is tested
    // afterwards.
    DWORD size = capacity;
    return SUCCEEDED(properties->GetProperty(id, 0, buffer, 0, &size)) && size != 0;
}

// Effects outside 1..5 become 0, in both directions: 5 stays 5, 6 turns into 0.
DWORD KnownEffect(uint32_t effect)
{
    return effect >= 1 && effect <= 5 ? effect : 0;
}

}  // namespace

bool WriteProfileProperties(IDeviceProfile* device, IMouseProfile* profile)
{
    ComPtr<IProfileProperties> properties;
    if (!profile || !GetFeature(device, properties))
        return false;
    // Every write counts: the name (a change of letter case reaches the device only here) and the link.
    bool ok = SUCCEEDED(device->SetName(profile->GetName()));
    const CString app = profile->GetAppFileName();
    if (app.GetLength() > static_cast<int>(kProfileApplicationMaxChars))
        return false;
    wchar_t buffer[kProfileApplicationBytes / sizeof(wchar_t)] = {};
    std::copy_n(app.GetString(), app.GetLength(), buffer);
    ok = ok && SUCCEEDED(properties->SetProperty(PROFILE_PROP_APPLICATION, buffer, 0, sizeof buffer, 0));
    ok = ok && WriteFlag(properties.Get(), kFlagAppLink, !app.IsEmpty() && profile->GetAutoSwitch());
    ok = ok && WriteFlag(properties.Get(), kFlagDpiOsd, profile->GetDpiOsd());
    ok = ok && WriteFlag(properties.Get(), kFlagProfileOsd, profile->GetProfileOsd());
    return ok;
}

// Once the feature is there the result is true: a name, id, application or flag word that cannot
// be read leaves the profile's own value in place.
bool ReadProfileProperties(IDeviceProfile* device, IMouseProfile* profile)
{
    ComPtr<IProfileProperties> properties;
    if (!profile || !GetFeature(device, properties))
        return false;
    CString name;
    if (GetObjectName(device, name))
        profile->SetName(name);
    ObjectId id;
    if (GetObjectId(device, id))
        profile->SetId(id.part[0], id.part[1], id.part[2], id.part[3]);
    WORD flags = 0;
    const bool flagsRead = ReadProperty(properties.Get(), PROFILE_PROP_FLAGS, &flags, sizeof flags);
    wchar_t app[kProfileApplicationBytes / sizeof(wchar_t)] = {};
    if (ReadProperty(properties.Get(), PROFILE_PROP_APPLICATION, app, sizeof app)) {
        app[kProfileApplicationMaxChars] = L'\0';  // the service promises a terminator; do not rely on it
        profile->SetAppFileName(app);
        // The link flag is taken over only together with the application it belongs to, so both
        // reads must have succeeded.
        if (flagsRead)
            profile->SetAutoSwitch((flags & kFlagAppLink) != 0);
    }
    if (flagsRead) {
        profile->SetDpiOsd((flags & kFlagDpiOsd) != 0);
        profile->SetProfileOsd((flags & kFlagProfileOsd) != 0);
    }
    return true;
}

bool ReadDpiRange(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile)
{
    ComPtr<IDpiSettings> dpi;
    StageCountInfo stages{};
    if (!GetFeature(device, dpi) || FAILED(dpi->GetStageCount(&stages)))
        return false;
    // Stored before the range is asked for, so the stage count is kept even when the range read
    // fails and the step returns false.
    config.SetStageCount(stages.stageCount, profile);
    DWORD min = 0, max = 0, step = 0;
    if (FAILED(dpi->GetDpiRange(&min, &max, &step)))
        return false;
    config.SetDpiRange(min, max, step, profile);
    return true;
}

bool WriteDpi(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile)
{
    ComPtr<IDpiSettings> dpi;
    if (!GetFeature(device, dpi))
        return false;
    const uint32_t n = config.GetEnabledStageCount(profile);
    std::vector<DpiPair> stages(n);
    for (uint32_t s = 1; s <= n; ++s) {
        DpiPair& pair = stages[s - 1];
        if (config.GetStageSeparateXY(s, profile))
            pair = {config.GetStageDpiX(s, profile), config.GetStageDpiY(s, profile)};
        else
            pair = {config.GetStageDpi(s, profile), config.GetStageDpi(s, profile)};
    }
    if (FAILED(dpi->SetStages(n, stages.data())))
        return false;
    // The current stage is sent only when the device's differs, or when the device cannot say which it has.
    DWORD deviceStage = 0;
    const uint32_t stage = config.GetCurrentStage(profile);
    const bool same = SUCCEEDED(dpi->GetCurrentStage(&deviceStage)) && deviceStage == stage;
    if (!same && FAILED(dpi->SetCurrentStage(stage)))
        return false;
    if (config.GetCurrentSeparateXY(profile))
        return SUCCEEDED(dpi->SetCurrentDpi(config.GetCurrentDpiX(profile), config.GetCurrentDpiY(profile)));
    const uint32_t current = config.GetCurrentDpi(profile);
    return SUCCEEDED(dpi->SetCurrentDpi(current, current));
}

bool ReadDpi(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile)
{
    ComPtr<IDpiSettings> dpi;
    if (!GetFeature(device, dpi))
        return false;
    DWORD count = 0;
    CTaskMem<DpiPair> stages;
    DpiPair current{};
    const bool stagesRead = SUCCEEDED(dpi->GetStages(&count, stages.GetAddressOf())) && stages;
    const bool currentRead = SUCCEEDED(dpi->GetCurrentDpi(&current));
    bool ok = stagesRead && currentRead;
    // A count left by a failed call, or one that came without an array, must not drive the loop
    // below.
    if (!stagesRead)
        count = 0;
    for (uint32_t s = 1; s <= count; ++s) {
        const DpiPair& pair = stages[s - 1];
        // The device has no mark for separate axes, so unequal values stand for it: {800, 1600} is
        // stored as separate with a single value of 800, the smaller, and {1200, 1200} as not
        // separate.
        const bool separate = pair.x != pair.y;
        config.SetStageSeparateXY(s, separate, profile);
        config.SetStageDpiX(s, pair.x, profile);
        config.SetStageDpiY(s, pair.y, profile);
        config.SetStageDpi(s, std::min(pair.x, pair.y), profile);
    }
    if (ok) {
        DWORD stage = 0;
        ok = SUCCEEDED(dpi->GetCurrentStage(&stage));
        config.SetCurrentStage(ok ? stage : 0, profile);
    }
    // What was not read is not stored: a failed read keeps the configuration's values.
    if (currentRead) {
        config.SetCurrentSeparateXY(current.x != current.y, profile);
        config.SetCurrentDpiX(current.x, profile);
        config.SetCurrentDpiY(current.y, profile);
        config.SetCurrentDpi(std::min(current.x, current.y), profile);
    }
    // The number of stages the device returned becomes the enabled count, the same number that
    // WriteDpi sends back.
    if (stagesRead)
        config.SetEnabledStageCount(count, profile);
    return ok;
}

namespace {

// Calls visit(ComPtr<ILed>&, index) for every light of the device profile with a usable id; false when an id could not
// be read, or when the list gave no light at all (a profile has its lights: an empty list is a failed one).
template <class Visit>
bool ForEachLight(ILedCollection* lights, Visit visit)
{
    bool ok = true;
    ComPtr<ILed> led;
    DWORD i = 0;
    for (; SUCCEEDED(lights->GetLed(i, led.GetAddressOf())) && led; ++i) {
        DWORD id = 0;
        if (FAILED(led->GetId(&id))) {
            ok = false;
            continue;
        }
        const int index = LightIndexFromId(id);
        if (index >= 0)
            visit(led, index);
    }
    return ok && i > 0;
}

// A setter of a light's part; a light without that part is no failure (it has nothing of the kind to set).
template <class Part, class Set>
bool SetLightPart(ComPtr<ILed>& led, Set set)
{
    ComPtr<Part> part;
    return FAILED(led.As(part)) || SUCCEEDED(set(part.Get()));
}

}  // namespace

bool WriteLights(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile)
{
    ComPtr<ILedCollection> lights;
    if (!GetFeature(device, lights))
        return false;
    // Every light and every setter is tried; any that fails fails the step.
    bool ok = true;
    const bool walked = ForEachLight(lights.Get(), [&](ComPtr<ILed>& led, int index) {
        ok = SUCCEEDED(config.GetLedOn(index, profile) ? led->TurnOn() : led->TurnOff()) && ok;
        ok = SetLightPart<ILedColor>(led,
                                     [&](ILedColor* c) { return c->SetColor(config.GetLedColor(index, profile)); }) &&
             ok;
        ok = SetLightPart<ILedBrightness>(
                 led, [&](ILedBrightness* b) { return b->SetBrightness(config.GetLedBrightness(index, profile)); }) &&
             ok;
        ok = SetLightPart<ILedEffect>(
                 led,
                 [&](ILedEffect* e) { return e->SetEffect(KnownEffect(config.GetLedEffect(index, profile)), 0, 0); }) &&
             ok;
    });
    return walked && ok;
}

bool ReadLights(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile)
{
    ComPtr<ILedCollection> lights;
    if (!GetFeature(device, lights))
        return false;
    // A light without colour, brightness or effect is no failure; a value the light has but does not give is.
    bool ok = true;
    // The visitor clears ok through its reference and carries on, so one bad value does not keep
    // the other values or lights from being read. The walk's own result is kept apart, and both
    // must be good at the end.
    const bool walked = ForEachLight(lights.Get(), [&](ComPtr<ILed>& led, int index) {
        DWORD on = 0, percent = 0, mode = 0, onMs = 0, offMs = 0;
        COLORREF rgb = 0;
        ComPtr<ILedColor> color;
        ComPtr<ILedBrightness> brightness;
        ComPtr<ILedEffect> effect;
        // Unlike the three optional interfaces below, the on state is expected of every visited
        // light, so failing to read it is a failure.
        if (SUCCEEDED(led->GetState(&on)))
            config.SetLedOn(index, on != 0, profile);
        else
            ok = false;
        if (SUCCEEDED(led.As(brightness))) {
            if (SUCCEEDED(brightness->GetBrightness(&percent)))
                config.SetLedBrightness(index, percent, profile);
            else
                ok = false;
        }
        if (SUCCEEDED(led.As(color))) {
            if (SUCCEEDED(color->GetColor(&rgb)))
                config.SetLedColor(index, rgb, profile);
            else
                ok = false;
        }
        if (SUCCEEDED(led.As(effect))) {
            // The two durations are fetched because the call returns them, but only the effect
            // number is stored; WriteLights sends 0 for both.
            if (SUCCEEDED(effect->GetEffect(&mode, &onMs, &offMs)))
                config.SetLedEffect(index, KnownEffect(mode), profile);
            else
                ok = false;
        }
    });
    return walked && ok;
}

#include "model/device/DeviceSteps.h"

#include "model/IMouseConfig.h"
#include "model/device/ServiceAccess.h"

#include <vector>

bool WriteAcceleration(IDevice* device, IMouseConfig& config)
{
    ComPtr<IAcceleration> acceleration;
    // The level goes first; if it is refused, the on/off state is not touched.
    if (!GetFeature(device, acceleration) || FAILED(acceleration->SetLevel(config.GetAccelerationLevel(nullptr))))
        return false;
    return SUCCEEDED(config.GetAccelerationEnabled(nullptr) ? acceleration->Enable() : acceleration->Disable());
}

bool ReadAcceleration(IDevice* device, IMouseConfig& config)
{
    ComPtr<IAcceleration> acceleration;
    if (!GetFeature(device, acceleration))
        return false;
    DWORD level = 0, enabled = 0;
    // Level and enabled state are read independently: if one fails, the other is still stored, but
    // the result is true only when both were read.
    const bool levelRead = SUCCEEDED(acceleration->GetLevel(&level));
    if (levelRead)
        config.SetAccelerationLevel(level, nullptr);
    const bool enabledRead = SUCCEEDED(acceleration->GetEnabled(&enabled));
    if (enabledRead)
        config.SetAccelerationEnabled(enabled != 0, nullptr);
    return levelRead && enabledRead;
}

bool WritePollingRate(IDevice* device, IMouseConfig& config)
{
    static constexpr DWORD kCodeForIndex[] = {kRate125Hz, kRate500Hz, kRate1000Hz};
    const int32_t index = config.GetPollingRate(nullptr);
    ComPtr<IPollingRate> rate;
    // The index is checked before it is used in the table. The -1 that ReadPollingRate stores for
    // an unknown code therefore fails here and sends nothing to the device.
    if (index < 0 || index > 2 || !GetFeature(device, rate))
        return false;
    return SUCCEEDED(rate->SetRate(kCodeForIndex[index]));
}

bool ReadPollingRate(IDevice* device, IMouseConfig& config)
{
    ComPtr<IPollingRate> rate;
    DWORD code = 0;
    if (!GetFeature(device, rate) || FAILED(rate->GetRate(&code)))
        return false;
    // An unknown code still counts as a successful read and is stored as -1.
    const int32_t index = code == kRate1000Hz ? 2 : code == kRate500Hz ? 1 : code == kRate125Hz ? 0 : -1;
    config.SetPollingRate(index, nullptr);
    return true;
}

bool ReadPollingRates(IDevice* device, IMouseConfig& config)
{
    ComPtr<IPollingRate> rate;
    DWORD count = 0;
    CTaskMem<DWORD> rates;
    if (!GetFeature(device, rate) || FAILED(rate->GetSupportedRates(&count, rates.GetAddressOf())))
        return false;
    std::vector<int> copy;
    // A successful call that returns no array gives an empty list, whatever the count says.
    for (DWORD i = 0; rates && i < count; ++i)
        copy.push_back(static_cast<int>(rates[i]));
    config.SetPollingRates(copy);
    return true;
}

namespace {

using PowerGetter = HRESULT (STDMETHODCALLTYPE IPowerSettings::*)(DWORD*);
using PowerSetter = HRESULT (STDMETHODCALLTYPE IPowerSettings::*)(DWORD);

// The three power settings differ only in the method called, so it is passed as a member pointer;
// the feature is fetched anew for each call.
bool WritePower(IDevice* device, PowerSetter set, DWORD value)
{
    ComPtr<IPowerSettings> power;
    return GetFeature(device, power) && SUCCEEDED((power.Get()->*set)(value));
}

// Calls store only after the getter succeeded, so a failed read leaves the configuration's value
// as it was.
template <class Store>
bool ReadPower(IDevice* device, PowerGetter get, Store store)
{
    ComPtr<IPowerSettings> power;
    DWORD value = 0;
    if (!GetFeature(device, power) || FAILED((power.Get()->*get)(&value)))
        return false;
    store(value);
    return true;
}

}  // namespace

bool WriteLowBatteryThreshold(IDevice* device, IMouseConfig& config)
{
    return WritePower(device, &IPowerSettings::SetLowBatteryThreshold, config.GetLowBatteryThreshold());
}
bool ReadLowBatteryThreshold(IDevice* device, IMouseConfig& config)
{
    return ReadPower(device, &IPowerSettings::GetLowBatteryThreshold,
                     [&](DWORD v) { config.SetLowBatteryThreshold(v); });
}
bool WriteReducedBrightness(IDevice* device, IMouseConfig& config)
{
    return WritePower(device, &IPowerSettings::SetReducedBrightness, config.GetReducedBrightness());
}
bool ReadReducedBrightness(IDevice* device, IMouseConfig& config)
{
    return ReadPower(device, &IPowerSettings::GetReducedBrightness, [&](DWORD v) { config.SetReducedBrightness(v); });
}
bool WriteSleepTimeout(IDevice* device, IMouseConfig& config)
{
    return WritePower(device, &IPowerSettings::SetSleepTimeout, config.GetSleepTimeout());
}
bool ReadSleepTimeout(IDevice* device, IMouseConfig& config)
{
    return ReadPower(device, &IPowerSettings::GetSleepTimeout, [&](DWORD v) { config.SetSleepTimeout(v); });
}

CString ReadFirmwareVersionText(IDevice* device)
{
    ComPtr<IFirmwareVersion> firmware;
    BYTE major = 0, minor = 0, third = 0, fourth = 0;
    CString text;
    if (!device || FAILED(device->QueryInterface(__uuidof(IFirmwareVersion), firmware.GetVoidAddress())) ||
        FAILED(firmware->GetVersion(&major, &minor, &third, &fourth)))
        return text;
    if (major != 0 || minor != 0)
        text.Format(L"%d.%02d", static_cast<int>(major), static_cast<int>(minor));
    return text;
}

bool ReadBatteryLevel(IDevice* device, IMouseConfig& config)
{
    ComPtr<IPowerStatus> status;
    DWORD level = 0;
    if (!GetFeature(device, status) || FAILED(status->GetBatteryLevel(&level)))
        return false;
    config.SetBatteryLevel(level);
    return true;
}

bool ReadChargingState(IDevice* device, IMouseConfig& config)
{
    ComPtr<IPowerStatus> status;
    DWORD state = 0;
    // The order matters: status can be used only once GetFeature has succeeded, and state only
    // after its call. The configuration is updated in either case, so an old charging state does
    // not outlive a failed read.
    const bool known =
        GetFeature(device, status) && SUCCEEDED(status->GetChargingState(&state)) && state <= kNoBatteryReading;
    config.SetChargingState(known ? static_cast<int32_t>(state) : -1);
    return known;
}

namespace {

constexpr DWORD kApmButtons = 16;
constexpr int kApmAddAttempts = 5;

// Needs both a success code and a stage, because callers use the pointer at once. A false result
// also serves as the end of the list.
bool GetApmStage(IApmStageList* list, DWORD index, ComPtr<IApmStage>& out)
{
    return SUCCEEDED(list->GetStage(index, out.GetAddressOf())) && out;
}

// Counts by asking for index 0, 1, 2 and so on until one is refused.
DWORD CountApmStages(IApmStageList* list)
{
    DWORD n = 0;
    for (ComPtr<IApmStage> s; GetApmStage(list, n, s);)
        ++n;
    return n;
}

// Brings the device's stage count to the configuration's: surplus stages go from the front, missing ones are
// added above the first configured bound (a taken threshold is tried again one higher).
bool MatchApmStageCount(IApmStageList* list, IMouseConfig& config)
{
    const DWORD wanted = config.GetApmStageCount();
    DWORD have = CountApmStages(list);
    // Removes index 0 each time: with 5 stages and 3 wanted, two removals are made.
    for (ComPtr<IApmStage> s; have > wanted && GetApmStage(list, 0, s); --have)
        if (FAILED(list->RemoveStage(s.Get())))
            return false;
    int32_t lower = 0;
    uint32_t threshold = 0;
    // Without configured stages there are no bounds to ask for, and the loop below does not run
    // either.
    if (wanted > 0)
        config.GetApmStageBounds(0, lower, threshold);
    for (; have < wanted; ++have) {
        bool added = false;
        // With a first bound of 100 the tries are 100 to 104. These thresholds only make room for
        // the stages; WriteApmStages then sets the configured ones.
        for (int attempt = 0; attempt < kApmAddAttempts && !added; ++attempt) {
            ComPtr<IApmStage> s;
            added = SUCCEEDED(list->AddStage(threshold + attempt, s.GetAddressOf()));
        }
        if (!added)
            return false;
    }
    return true;
}

// Sets stage i's threshold; when it would pass its neighbour, the later stages first move up above it.
bool SetApmThreshold(IApmStageList* list, DWORD index, uint32_t threshold)
{
    ComPtr<IApmStage> stage;
    if (!GetApmStage(list, index, stage))
        return false;
    HRESULT hr = stage->SetThreshold(threshold);
    // Only E_ACCESSDENIED is taken as a clash with a neighbour; any other result is final.
    if (hr != E_ACCESSDENIED)
        return SUCCEEDED(hr);
    const DWORD count = CountApmStages(list);
    // Works from the last stage down to index + 1, so each one moves into space already cleared
    // above it. With 4 stages, index 1 and threshold 200, stage 3 goes to 202 and stage 2 to 201,
    // which leaves 200 free for stage 1.
    for (DWORD j = count; j-- > index + 1;) {
        ComPtr<IApmStage> later;
        // A failure here is ignored: the retry below decides the result, and WriteApmStages sets
        // the later stages again in their turn.
        if (GetApmStage(list, j, later))
            (void)later->SetThreshold(threshold + (j - index));
    }
    return SUCCEEDED(stage->SetThreshold(threshold));
}

}  // namespace

bool WriteApmStages(IDevice* device, IMouseConfig& config)
{
    ComPtr<IApmStageList> list;
    if (!GetFeature(device, list) || !MatchApmStageCount(list.Get(), config))
        return false;
    bool ok = true;
    // Ascending order is needed because SetApmThreshold may push later stages to temporary
    // thresholds. Going the other way would overwrite thresholds already set.
    for (uint32_t i = 0; i < config.GetApmStageCount(); ++i) {
        int32_t lower = 0, value = 0;
        uint32_t upper = 0;
        ComPtr<IApmStage> stage;
        config.GetApmStageBounds(i, lower, upper);
        config.GetApmStageValue(i, value);
        // The old ok comes last so that a stage is still written after an earlier one failed.
        // Within a stage, a refused threshold skips its value.
        ok = SetApmThreshold(list.Get(), i, upper) && GetApmStage(list.Get(), i, stage) &&
             SUCCEEDED(stage->SetValue(static_cast<DWORD>(value))) && ok;
    }
    return ok;
}

bool WriteApmButtons(IDevice* device, IMouseConfig& config)
{
    ComPtr<IApmStageList> list;
    ComPtr<IApmButtonSettings> buttons;
    // The button settings are a second interface of the stage list object, so a device must offer
    // both.
    if (!GetFeature(device, list) || FAILED(list.As(buttons)))
        return false;
    bool ok = true;
    for (uint32_t i = 0; i < config.GetSpecialAssignmentCount(); ++i) {
        const int button = config.GetSpecialAssignmentButton(i);
        AssignmentRecord rec;
        config.GetSpecialAssignment(rec, button);
        // Entries for other buttons or functions are passed over and do not count as failures.
        if (button < 1 || button > static_cast<int>(kApmButtons) || rec.function != BF_SPECIAL)
            continue;
        const DWORD b = static_cast<DWORD>(button);
        // Putting ok last lets all three values be tried even after one is refused.
        ok = SUCCEEDED(buttons->SetValue1(b, rec.target.words[0])) && ok;
        ok = SUCCEEDED(buttons->SetValue2(b, rec.target.words[1])) && ok;
        ok = SUCCEEDED(buttons->SetValue3(b, rec.target.words[2])) && ok;
    }
    return ok;
}

bool ReadApmStages(IDevice* device, IMouseConfig& config)
{
    ComPtr<IApmStageList> list;
    if (!GetFeature(device, list))
        return false;
    // Cleared only once the feature is there, so a device without it leaves the configured stages
    // alone.
    config.ClearApmStages();
    int32_t previous = 0;
    bool ok = true;
    ComPtr<IApmStage> stage;
    for (DWORD i = 0; GetApmStage(list.Get(), i, stage); ++i) {
        DWORD value = 0, threshold = 0;
        if (FAILED(stage->GetValue(&value)) || FAILED(stage->GetThreshold(&threshold))) {
            ok = false;
            continue;
        }
        // The device stores only an upper threshold, so the lower bound is the one before it:
        // thresholds 100 and 200 give the stages 0 to 100 and 100 to 200. A stage that can't be
        // read does not move previous, so the next one also covers its range: if 200 fails between
        // 100 and 300, the second stage added is 100 to 300.
        config.AddApmStage(static_cast<int32_t>(value), previous, threshold);
        previous = static_cast<int32_t>(threshold);
    }
    return ok;
}

bool ReadApmButtons(IDevice* device, IMouseConfig& config)
{
    ComPtr<IApmStageList> list;
    ComPtr<IApmButtonSettings> buttons;
    if (!GetFeature(device, list) || FAILED(list.As(buttons)))
        return false;
    bool ok = true;
    // Only the special records the configuration holds: asking for others would add entries.
    for (uint32_t i = 0; i < config.GetSpecialAssignmentCount(); ++i) {
        const int button = config.GetSpecialAssignmentButton(i);
        AssignmentRecord rec;
        config.GetSpecialAssignment(rec, button);
        if (button < 1 || button > static_cast<int>(kApmButtons) || rec.function != BF_SPECIAL)
            continue;
        const DWORD b = static_cast<DWORD>(button);
        DWORD v1 = 0, v2 = 0, v3 = 0;
        // All three values are read before the record changes, so a partial read never reaches the
        // configuration.
        if (FAILED(buttons->GetValue1(b, &v1)) || FAILED(buttons->GetValue2(b, &v2)) ||
            FAILED(buttons->GetValue3(b, &v3))) {
            ok = false;
            continue;
        }
        // The record came from the configuration, so its function and remaining fields are kept
        // and only these three words are replaced.
        rec.target.words[0] = v1;
        rec.target.words[1] = v2;
        rec.target.words[2] = v3;
        config.SetSpecialAssignment(button, rec);
    }
    return ok;
}

#include "model/MirtProfile.h"

#include "model/AllowedFunctions.h"

// The snapshots belong to the window's editing of the original, so the copy's stay invalid. A copy takes its
// stages through SetStageCount, as every profile in use does: a profile without stages yet gives a copy with one
// zeroed stage.
CMirtProfile::CMirtProfile(const CMirtProfile& other) : CMouseProfile(other)
{
    if (GetStageCount() == 0)
        SetStageCount(0);
}

bool CMirtProfile::IsFunctionAllowed(uint32_t function, int button) const
{
    return IsFunctionAllowedForButton(function, button);
}

void CMirtProfile::GetAllowedFunctions(std::vector<int>& out, int button) const
{
    out = AllowedFunctionsForButton(button);
}

bool CMirtProfile::RestoreLightingSnapshot(const LightingSnapshot& snapshot)
{
    if (!snapshot.valid)
        return false;
    SetLedEffect(kLightScroll, snapshot.cycling ? LedSetting::kEffectCycling : LedSetting::kEffectSteady);
    SetLedBrightness(kLightScroll, snapshot.brightness);
    SetLedColor(kLightScroll, snapshot.color);
    SetLedOn(kLightGlow, snapshot.light3On);
    SetLedOn(kLightScroll, snapshot.light0On);
    return true;
}

LightingSnapshot CMirtProfile::TakeLightingSnapshot() const
{
    LightingSnapshot s;
    s.light0On = GetLedOn(kLightScroll);
    s.light3On = GetLedOn(kLightGlow);
    s.color = GetLedColor(kLightScroll);
    s.brightness = GetLedBrightness(kLightScroll);
    s.cycling = GetLedEffect(kLightScroll) == LedSetting::kEffectCycling;
    s.valid = true;
    return s;
}

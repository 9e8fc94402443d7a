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
    SetLedEffect(0, snapshot.cycling ? LedSetting::kEffectCycling : LedSetting::kEffectSteady);
    SetLedBrightness(0, snapshot.brightness);
    SetLedColor(0, snapshot.color);
    SetLedOn(3, snapshot.light3On);
    SetLedOn(0, snapshot.light0On);
    return true;
}

LightingSnapshot CMirtProfile::TakeLightingSnapshot() const
{
    LightingSnapshot s;
    s.light0On = GetLedOn(0);
    s.light3On = GetLedOn(3);
    s.color = GetLedColor(0);
    s.brightness = GetLedBrightness(0);
    s.cycling = GetLedEffect(0) == LedSetting::kEffectCycling;
    s.valid = true;
    return s;
}

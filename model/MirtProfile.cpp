/*
 * Applies the product's function rules and turns the lighting state into a snapshot and back,
 * using light 0 for the color, brightness and effect and light 3 for its switch alone.
 */
#include "model/MirtProfile.h"

#include "model/AllowedFunctions.h"

// The snapshots belong to the window's editing of the original, so the copy's stay invalid.
CMirtProfile::CMirtProfile(const CMirtProfile& other) : CMouseProfile(other)
{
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
    // An invalid snapshot changes nothing, so its default values never reach the lights.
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
    // Only cycling or not is kept, so any other effect comes back as steady.
    s.cycling = GetLedEffect(0) == LedSetting::kEffectCycling;
    s.valid = true;
    return s;
}

#pragma once
// The mice's factory lights, as the device's lights hold them (light id, on, colour, brightness in percent, effect
// mode). One table for the stand-in's new profiles and the configuration program's, so that a profile made in the
// program starts with the lights of the profiles the mouse came with.
#include "model/service/DeviceService.h"

namespace DeviceTable {

struct FactoryLight {
    DWORD id;
    bool on;
    COLORREF color;
    DWORD brightness;
    DWORD effect;
};

inline constexpr FactoryLight kFactoryLights[] = {
    {kLedScrollWheel, true, 0xFF0000, 100, kEffectSpectrum},
    {kLedGlow, true, 0xFF0000, 100, kEffectSteady},
    {kLedRecording, false, 0x0000FF, 100, kEffectSteady},
};

}  // namespace DeviceTable

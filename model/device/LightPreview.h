#pragma once
// The live preview of the lighting page: the current profile's lights sent straight to the device's active
// profile through the device service, beside the device layer's own write of the lights.
#include <windows.h>

#include <cstdint>

class IMouseConfig;

// The five values the preview sends.
struct LightSettings {
    uint32_t brightness = 0;  // light 0, percent
    COLORREF colour = 0;      // light 0
    uint32_t effect = 0;      // light 0: 5 spectrum cycling, anything else steady
    bool glowOn = false;      // light 3
    bool scrollOn = false;    // light 0

    bool operator==(const LightSettings&) const = default;
};

// The current profile's lights, read on the thread that owns config.
LightSettings ReadLightSettings(const IMouseConfig& config);

// Sends the lights to the first attached device of charging dock, wireless mouse, wired mouse, on its active
// profile's scroll-wheel light (id 1) and glow light (id 4):
// - wireless mouse and dock: light 1 takes colour, brightness and effect (5, or 0 for any other); its on/off
//   state is not touched, and light 4 is left alone;
// - wired mouse: lights 1 and 4 are switched on or off (scrollOn, glowOn) and nothing else.
// Lights whose id cannot be read are skipped. False when no device, profile or light collection is reached or
// any call on a light failed; the other lights are still set. COM must be initialised on the calling thread.
bool ApplyLightsToDevice(const LightSettings& lights);

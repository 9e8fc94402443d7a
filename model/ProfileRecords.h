#pragma once
#include <windows.h>

#include <cstdint>

// One sensitivity stage. Stages are numbered from 1 in every operation.
struct DpiStage {
    uint32_t dpi = 0;
    uint32_t dpiX = 0;
    uint32_t dpiY = 0;
    bool separateXY = false;
};

// The lights of a profile, by the index every light operation takes.
enum LightIndex : int {
    kLightScroll = 0,  // the scroll-wheel light; its colour, effect and brightness are the ones that are set
    kLightGlow = 3     // the wired mouse's glow (logo) light
};

// One light of a profile. A light without an entry reads as off, colour 0, effect 0, brightness 0.
struct LedSetting {
    static constexpr uint32_t kEffectSteady = 0;
    static constexpr uint32_t kEffectCycling = 5;  // spectrum cycling; other values pass through unchanged

    uint32_t on = 0;     // 0 or 1
    COLORREF color = 0;  // red in the low byte
    uint32_t effect = 0;
    uint32_t brightness = 0;  // percent, 0..100
};

// What the main window saves of light 0 and light 3 around profile switches and writes.
struct LightingSnapshot {
    bool valid = false;
    bool cycling = false;     // light 0's effect was spectrum cycling
    uint32_t brightness = 0;  // light 0
    COLORREF color = 0;       // light 0
    bool light3On = false;
    bool light0On = false;
};

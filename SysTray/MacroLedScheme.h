// How the mouse shows on-the-fly macro recording: all three entries are for the recording light (id 7).
#pragma once
#include "SysTray/DeviceManager.h"

enum LedSchemeEntry {
    kLedSchemeRecording = 0,
    kLedSchemeWaitingForKey = 1,
    kLedSchemeOff = 2
};

inline constexpr CLed kMacroLedScheme[] = {
    {kLedRecording, 1, 0x0000FF, 100, kEffectSteady, 0, 0},     // recording: steady red
    {kLedRecording, 1, 0x0000FF, 100, kEffectBlink, 300, 300},  // capture ended, waiting for the target key
    {kLedRecording, 0, 0x0000FF, 100, kEffectSteady, 0, 0},     // off
};

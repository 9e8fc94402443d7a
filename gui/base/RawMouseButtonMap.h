// Raw-input mouse button flags (RAWMOUSE::usButtonFlags) -> button number and edge, for recording mouse buttons.
#pragma once

#include <cstdint>
#include <map>

struct RawMouseButton {
    int32_t button = 0;  // 1 left, 2 right, 3 middle, 4 and 5 the side buttons; 0: no button event
    uint8_t edge = 0;    // 0xFF pressed, 0x01 released
};

using RawMouseButtonTable = std::map<uint16_t, RawMouseButton>;

// Filled with the ten RI_MOUSE_BUTTON_* rows before main runs; filling again does nothing.
extern RawMouseButtonTable RawMouseButtonMap;

void FillRawMouseButtonMap();
// The entry for a flag; a flag that is not exactly one of the ten rows (the wheel, two buttons in one report)
// gives {0, 0}. The map is never changed by a lookup.
const RawMouseButton& LookupRawMouseButton(uint16_t flag);

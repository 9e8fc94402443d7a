// A macro's events in playing order, and the helpers that edit such lists. The object that holds a list owns it
// and copies it by value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum MacroEventType : int32_t {
    MACROEVENT_KEY = 0,  // value1: scan code | virtual key << 16; value2: state | flags << 8 (a KeyStroke head)
    MACROEVENT_MOUSE =
        1,  // value1: button number (1 left, 2 right, 3 middle, 4 and 5 side); value2: 0xFF down, 0x01 up
    MACROEVENT_DELAY = 2,  // value1: milliseconds; value2: the same when recorded (readers use value1 only)
};

struct MacroEvent {
    int32_t type = MACROEVENT_DELAY;
    int32_t value1 = 0;
    int32_t value2 = 0;
    friend bool operator==(const MacroEvent&, const MacroEvent&) = default;
};
static_assert(sizeof(MacroEvent) == 12, "macro events are stored and exchanged as 12-byte records");

using MacroEventList = std::vector<MacroEvent>;

MacroEvent MakeMouseEvent(int32_t button, uint8_t edge);
MacroEvent MakeDelayEvent(int32_t milliseconds);

// Positions count from 0; a position at or past the end appends. The inserts always succeed.
bool InsertMacroEventsAt(MacroEventList& list, size_t n, const MacroEventList& src);
bool InsertMacroEvent(MacroEventList& list, size_t n, const MacroEvent& e);
// Inserts src after the event at n (an empty list receives src at 0).
bool InsertMacroEventsAfter(MacroEventList& list, size_t n, const MacroEventList& src);
void CopyMacroEvents(MacroEventList& dst, const MacroEventList& src);

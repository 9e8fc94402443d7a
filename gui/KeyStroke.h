// One key event with its display name, built from raw keyboard input or from a key window message. The widget
// that captures keys keeps one record and reuses it: curVirtualKey carries over from one conversion to the next.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "gui/base/MacroEvent.h"

constexpr uint8_t KEYSTATE_DOWN = 0xFF;
constexpr uint8_t KEYSTATE_UP = 0x01;

constexpr uint8_t KEYFLAG_EXTENDED = 0x01;
constexpr uint8_t KEYFLAG_ALT = 0x02;
constexpr uint8_t KEYFLAG_CTRL = 0x04;
constexpr uint8_t KEYFLAG_SHIFT = 0x08;

struct KeyStroke {
    // The head: what a key event of a macro carries.
    uint16_t scanCode = 0;    // make code, without the E0 prefix (see KEYFLAG_EXTENDED)
    uint16_t virtualKey = 0;  // left and right variants on the message path
    uint8_t state = 0;        // KEYSTATE_DOWN or KEYSTATE_UP
    uint8_t flags = 0;        // KEYFLAG_*
    std::wstring name;        // at most 39 characters
    uint16_t curVirtualKey = 0;
    uint16_t curScanCode = 0;

    // True when the report is a real key event: not a zero make code, not an E1 sequence, not the fake Shift
    // (E0 with no virtual key) that Windows sends around some extended keys. The record is filled in every case.
    bool FromRawInput(const RAWKEYBOARD* raw);
    // TRUE tells the caller to swallow the message and not to treat it as a key (callers return it from their
    // PreTranslateMessage): auto-repeats, other messages, and the key-downs of keys that move or edit.
    BOOL FromKeyMessage(const MSG* msg);
    // Fills the record from a key message's lParam, starting from the virtual key in curVirtualKey.
    void FromKeyFlags(LPARAM lParam, bool down);

    // The key's name from the thread's active keyboard layout; false, leaving out unchanged, when it has none.
    static bool GetKeyName(uint16_t vk, std::wstring& out, uint16_t scan, bool extended);

    MacroEvent ToMacroEvent() const;
    // Takes the head (scan code, virtual key, state, flags) from a key event.
    void SetHead(const MacroEvent& e);
};

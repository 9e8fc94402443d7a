#pragma once
#include "model/AssignmentRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

// The built-in default tables of the configuration, built at start-up and kept until exit. Like the model's other
// ordered maps, looking up a missing entry inserts a default one; these tables are read on the user-interface
// thread only.

// Button id -> default record (zero parameters): left click, right menu, middle universal scrolling, side
// buttons forward/backward, wheel scroll up/down.
extern std::map<int, AssignmentRecord> g_defaultButtonAssignments;
// The buttons of g_defaultButtonAssignments in the order the defaults are applied.
inline constexpr std::array<int, 7> kDefaultButtonOrder = {1, 2, 3, 5, 4, 12, 13};

// The names of the keys the twelve thumb buttons send, in button order: first the digit row (mode 0), then the
// keypad (mode 1).
inline constexpr size_t kThumbButtonCount = 12;
inline constexpr std::array<const wchar_t*, 2 * kThumbButtonCount> kThumbKeyNames = {
    L"1 !",
    L"2 @",
    L"3 #",
    L"4 $",
    L"5 %",
    L"6 ^",
    L"7 &",
    L"8 *",
    L"9 (",
    L"0 )",
    L"- _",
    L"= +",
    L"Keypad 1 End",
    L"Keypad 2 Down",
    L"Keypad 3 PageDn",
    L"Keypad 4 Left",
    L"Keypad 5",
    L"Keypad 6 Right",
    L"Keypad 7 Home",
    L"Keypad 8 Up",
    L"Keypad 9 PageUp",
    L"Keypad 0 Insert",
    L"Keypad -",
    L"Keypad +",
};

// Thumb-keypad button 14..25 -> key id of the key it sends: the digit row (mode 0) or the keypad (mode 1).
extern std::map<int, int32_t> g_thumbKeyIdsDigitRow;
extern std::map<int, int32_t> g_thumbKeyIdsKeypad;

enum KeypadMode : int {
    KEYPAD_MODE_DIGIT_ROW = 0,
    KEYPAD_MODE_KEYPAD = 1
};

// The key id a thumb button sends: the keypad table for mode 1, the digit row for any other mode; 0 (and a kept
// entry of 0) for a button that is not a thumb button.
int32_t GetThumbKeyId(int button, int mode);

// Default sensitivity of stages 1..5.
inline constexpr std::array<uint32_t, 5> kDefaultStageDpi = {800, 1200, 1800, 4000, 5600};

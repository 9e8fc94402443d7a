#pragma once
#include "model/AssignmentRecord.h"

#include <array>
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

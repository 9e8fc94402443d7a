/*
 * Builds the default tables during static initialisation. The thumb key names form one array of
 * two halves, so the offset given to BuildThumbKeys selects the digit row (0) or the keypad (12),
 * and GetThumbKeyId later picks between the two finished tables.
 */
#include "model/ConfigDefaults.h"

#include "gui/base/KeyboardDef.h"
#include "model/MouseButtonId.h"

#include <utility>

namespace {

std::map<int, AssignmentRecord> BuildDefaultButtons()
{
    const std::pair<int, ButtonFunction> rows[] = {
        {MOUSEBTN_LEFT, BF_CLICK},
        {MOUSEBTN_RIGHT, BF_MENU},
        {MOUSEBTN_MIDDLE, BF_UNIVERSAL_SCROLL},
        {MOUSEBTN_SIDE5, BF_FORWARD},
        {MOUSEBTN_SIDE4, BF_BACKWARD},
        {MOUSEBTN_WHEEL_UP, BF_SCROLL_UP},
        {MOUSEBTN_WHEEL_DOWN, BF_SCROLL_DOWN},
    };
    // Indexing creates a record whose parameters are already zero, so only the function has to be
    // set.
    std::map<int, AssignmentRecord> table;
    for (const auto& [button, function] : rows)
        table[button].function = function;
    return table;
}

std::map<int, int32_t> BuildThumbKeys(size_t first)
{
    std::map<int, int32_t> table;
    // With first = 12, i = 0 gives the first thumb button the id hashed from "Keypad 1 End".
    for (size_t i = 0; i < kThumbButtonCount; ++i)
        table[MOUSEBTN_THUMB_FIRST + static_cast<int>(i)] = HashKeyName(kThumbKeyNames[first + i]);
    return table;
}

}  // namespace

std::map<int, AssignmentRecord> g_defaultButtonAssignments = BuildDefaultButtons();

std::map<int, int32_t> g_thumbKeyIdsDigitRow = BuildThumbKeys(0);
std::map<int, int32_t> g_thumbKeyIdsKeypad = BuildThumbKeys(kThumbButtonCount);

int32_t GetThumbKeyId(int button, int mode)
{
    return (mode == KEYPAD_MODE_KEYPAD ? g_thumbKeyIdsKeypad : g_thumbKeyIdsDigitRow)[button];
}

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
    std::map<int, AssignmentRecord> table;
    for (const auto& [button, function] : rows)
        table[button].function = function;
    return table;
}

std::map<int, int32_t> BuildThumbKeys(const std::array<const wchar_t*, 12>& names)
{
    std::map<int, int32_t> table;
    for (int i = 0; i < 12; ++i)
        table[MOUSEBTN_THUMB_FIRST + i] = HashKeyName(names[static_cast<size_t>(i)]);
    return table;
}

}  // namespace

std::map<int, AssignmentRecord> g_defaultButtonAssignments = BuildDefaultButtons();

std::map<int, int32_t> g_thumbKeyIdsDigitRow = BuildThumbKeys({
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
});

std::map<int, int32_t> g_thumbKeyIdsKeypad = BuildThumbKeys({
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
});

int32_t GetThumbKeyId(int button, int mode)
{
    return (mode == KEYPAD_MODE_KEYPAD ? g_thumbKeyIdsKeypad : g_thumbKeyIdsDigitRow)[button];
}

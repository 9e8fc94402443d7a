#pragma once
#include <cstdint>

// What a button or key does. The codes are shared with the device layer and the pages' vocabulary tables, so they
// are fixed numbers. A record that was never set carries BF_NONE.
enum ButtonFunction : int32_t {
    BF_NONE = -1,
    BF_DEFAULT = 0,  // the button's own function
    BF_CLICK = 1,
    BF_MENU = 2,
    BF_UNIVERSAL_SCROLL = 3,
    BF_DOUBLE_CLICK = 4,
    BF_SINGLE_KEY = 5,  // key in the parameters
    BF_MACRO = 6,       // by id
    BF_MACRO_BY_NAME = 7,
    BF_OFF = 8,
    BF_ADVANCED = 9,
    BF_ONTHEFLY_DPI = 10,
    BF_BUTTON4 = 11,
    BF_BUTTON5 = 12,
    BF_STAGE_UP = 13,
    BF_STAGE_DOWN = 14,
    BF_STAGES = 15,
    BF_DPI_STAGE1 = 16,  // .. BF_DPI_STAGE1 + 4
    BF_PROFILE = 21,     // by id
    BF_PROFILE_BY_NAME = 22,
    BF_PROFILE_UP = 23,
    BF_PROFILE_DOWN = 24,
    BF_PROFILE1 = 25,  // .. BF_PROFILE1 + 4
    BF_PLAY = 30,
    BF_STOP = 31,
    BF_BACKWARD = 32,
    BF_FORWARD = 33,
    BF_PAUSE = 34,
    BF_VOLUME_UP = 35,
    BF_VOLUME_DOWN = 36,
    BF_MUTE = 37,
    BF_SKIP_BACK = 38,
    BF_SKIP_FORWARD = 39,
    BF_SCROLL_UP = 40,
    BF_SCROLL_DOWN = 41,
    BF_WINDOWS_ACTION_FIRST = 42,  // Windows action 1 (cut) .. 17 (zoom out): code = 41 + action id
    BF_WINDOWS_ACTION_LAST = 58,
    BF_DPI_SETTING = 59,
    BF_PROFILE_SETTING = 60,
    BF_SELECT_FUNCTION = 61,
    BF_LAUNCH = 62,  // by id
    BF_LAUNCH_BY_NAME = 63,
    BF_SPECIAL = 64,  // adaptive-power button record, kept only in the configuration's own map
};

inline constexpr int32_t WindowsActionFunction(int actionId)
{
    return BF_WINDOWS_ACTION_FIRST - 1 + actionId;
}

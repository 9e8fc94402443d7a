#pragma once

// Button ids of the model. The thumb-keypad buttons send keys: their assignments live in a profile's key map under
// the key id that the button sends in the current keypad mode.
enum MouseButtonId : int {
    MOUSEBTN_LEFT = 1,
    MOUSEBTN_RIGHT = 2,
    MOUSEBTN_MIDDLE = 3,  // the scroll button
    MOUSEBTN_SIDE4 = 4,
    MOUSEBTN_SIDE5 = 5,
    MOUSEBTN_WHEEL_UP = 12,
    MOUSEBTN_WHEEL_DOWN = 13,
    MOUSEBTN_THUMB_FIRST = 14,
    MOUSEBTN_THUMB_LAST = 25,
};

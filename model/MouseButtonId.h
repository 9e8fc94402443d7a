#pragma once

// Button ids of the model. The thumb-keypad buttons send keys: their assignments live in a profile's key map under
// the key id that the button sends in the current keypad mode.
enum MouseButtonId : int {
    MB_LEFT = 1,
    MB_RIGHT = 2,
    MB_MIDDLE = 3,  // the scroll button
    MB_SIDE4 = 4,
    MB_SIDE5 = 5,
    MB_WHEEL_UP = 12,
    MB_WHEEL_DOWN = 13,
    MB_THUMB_FIRST = 14,
    MB_THUMB_LAST = 25,
};

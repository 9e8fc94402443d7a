// Messages of the colour palette and its colour button, all posted. From the palette to its window and on, unchanged,
// to the button: UM_COLOR_PICKED (wParam colour, lParam code), UM_COLOR_CANCEL (wParam colour, lParam code) and
// UM_COLOR_CUSTOM (wParam the highlighted colour, lParam 0). From the button to the window it notifies:
// UM_COLOR_PICKED (wParam code, lParam colour); UM_COLOR_CANCEL (wParam colour, lParam control id) is sent.
#pragma once

#include <windows.h>

constexpr UINT UM_COLOR_PICKED = WM_USER + 220;
constexpr UINT UM_COLOR_CANCEL = WM_USER + 221;
constexpr UINT UM_COLOR_CUSTOM = WM_USER + 222;

// The code of a UM_COLOR_PICKED that only previews the highlight; any other code is a final choice.
constexpr LPARAM COLOR_CODE_PREVIEW = 100;

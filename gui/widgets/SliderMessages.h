// The notifications of the slider family. Thumbs report to their track; the track passes the slider
// notifications on to its owner (its owner window, else its parent) with the same operands.
#pragma once

#include <windows.h>

// Posted. wParam: the thumb's value; lParam: the thumb's item id. The button was released on the thumb, or a
// click on the track moved the thumb there.
constexpr UINT UM_SLIDER_RELEASED = WM_USER + 70;
// Posted. wParam: the thumb's value; lParam: the thumb's item id. The position changed while dragging.
constexpr UINT UM_SLIDER_MOVING = WM_USER + 71;
// Posted by the track. wParam: the track's item id; lParam: MAKELPARAM(x, y) in the track's client area.
constexpr UINT UM_TRACK_CLICKED = WM_USER + 72;
// Sent by a thumb to its track when its window moved. lParam: the horizontal thumb's left x, the vertical
// thumb's bottom y, in the track's client area.
constexpr UINT UM_THUMB_MOVED_H = WM_USER + 73;
constexpr UINT UM_THUMB_MOVED_V = WM_USER + 74;

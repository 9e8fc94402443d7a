// Notifications of the drop-down lists and list panels. The box's are sent, the lists' posted.
#pragma once

#include <windows.h>

// To the box's parent before its popup opens (the receiver may refill the entries); wParam 0, lParam the box.
constexpr UINT UM_DROPDOWN_OPENING = WM_USER + 564;
// To the box's parent after a choice updated the box; wParam the chosen entry's index, lParam the box.
constexpr UINT UM_DROPDOWN_SELECTED = WM_USER + 532;
// From a popup list to its popup; wParam the choice in a nested sub-list (-1 none), lParam the chosen entry's
// index (-1 none).
constexpr UINT UM_LISTPANEL_END = WM_USER + 304;
// From an embedded list to its parent on a click on an enabled row; wParam the row's entry index, lParam the
// list panel's item id.
constexpr UINT UM_LISTPANEL_CLICK = WM_USER + 533;

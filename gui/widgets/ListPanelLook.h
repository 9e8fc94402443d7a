// How a popup or embedded list looks: what its opener hands it by value. Fonts and scroll-bar pictures are lent
// (not owned).
#pragma once

#include <windows.h>

#include "gui/LayoutRecords.h"

class CFont;

struct ListPanelLook {
    CFont* font = nullptr;
    COLORREF text = 0xFFFFFF;
    COLORREF textHi = 0;
    COLORREF textSel = 0;
    COLORREF textDisabled = 0xFFFFFF;
    COLORREF back = 0;
    COLORREF backHi = 0xFFFFFF;
    COLORREF backSel = 0xFFFFFF;
    COLORREF backDisabled = 0;
    COLORREF border = 0xFFFFFF;
    int borderWidth = 1;  // 0 is taken as 1
    int scrollWidth = 0;  // 0: no scroll bar
    int leftMargin = 0;
    int rightMargin = 0;
    VScrollSkin vscroll;

    int BorderWidth() const { return borderWidth != 0 ? borderWidth : 1; }
    int HalfDown() const { return BorderWidth() / 2; }
    int HalfUp() const { return (BorderWidth() + 1) / 2; }
};

// Rows of the popup and embedded lists.
constexpr int LIST_ROW_HEIGHT = 18;

// How a popup or embedded list looks: what its opener hands it by value. Fonts and scroll-bar pictures are lent
// (not owned).
#pragma once

#include <windows.h>

#include "gui/widgets/SkinRecords.h"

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

// The colours, border, margins, font and scroll bar a list item (a drop-down box or a list panel) reads from its
// layout element; Look() is what the lists it shows get. The two kinds of item differ only in their defaults.
struct ListLookSettings {
    ListLookSettings(COLORREF textHi, COLORREF textDisabled) : m_crTextHi(textHi), m_crTextDisabled(textDisabled) {}

    ListPanelLook Look() const
    {
        ListPanelLook look;
        look.font = m_pFont;
        look.text = m_crText;
        look.textHi = m_crTextHi;
        look.textSel = m_crTextSel;
        look.textDisabled = m_crTextDisabled;
        look.back = m_crBack;
        look.backHi = m_crBackHi;
        look.backSel = m_crBackSel;
        look.backDisabled = m_crBackDisabled;
        look.border = m_crBorder;
        look.borderWidth = m_nBorderWidth;
        look.scrollWidth = m_nScrollWidth;
        look.leftMargin = m_nLeftMargin;
        look.rightMargin = m_nRightMargin;
        look.vscroll = m_vscroll;
        return look;
    }

    CFont* m_pFont = nullptr;  // not owned
    COLORREF m_crText = 0xFFFFFF;
    COLORREF m_crTextHi;
    COLORREF m_crTextSel = 0;
    COLORREF m_crTextDisabled;
    COLORREF m_crBack = 0;
    COLORREF m_crBackHi = 0xFFFFFF;
    COLORREF m_crBackSel = 0xFFFFFF;
    COLORREF m_crBackDisabled = 0;
    COLORREF m_crBorder = 0xFFFFFF;
    int m_nBorderWidth = 1;
    int m_nScrollWidth = 0;
    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;
    VScrollSkin m_vscroll;
};

// Rows of the popup and embedded lists.
constexpr int LIST_ROW_HEIGHT = 18;

// CXListEdit: the report list's in-place edit, in the list's colours.
#pragma once

#include "platform/Brush.h"
#include "platform/Edit.h"

class CXListEdit : public CEdit {
public:
    CXListEdit() = default;
    ~CXListEdit() override = default;

    CFont* m_pFont = nullptr;  // not owned
    COLORREF m_crText = RGB(0xFF, 0xFF, 0xFF);
    COLORREF m_crBack = RGB(0, 0, 0);
    COLORREF m_crBorder = RGB(0xFF, 0xFF, 0xFF);
    CBrush m_brBack;

protected:
    int OnCreate(CREATESTRUCTW* cs) override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor) override;
    BOOL OnEraseBkgnd(CDC* /*dc*/) override { return FALSE; }
};

/*
 * Both creating methods pass a new GDI brush to the inherited Keep and return its result; the
 * colour constructor discards it.
 */
#pragma once
// CBrush: an owned HBRUSH.
#include "platform/GdiObject.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    bool CreateSolidBrush(COLORREF color) { return Keep(::CreateSolidBrush(color)); }
    bool CreatePatternBrush(HBITMAP pattern) { return Keep(::CreatePatternBrush(pattern)); }
};

/*
 * Passes a pen made by the GDI call to Keep of CGdiObject, and converts implicitly to HPEN for
 * drawing calls.
 */
#pragma once
// CPen: an owned HPEN.
#include "platform/GdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    bool CreatePen(int style, int width, COLORREF color) { return Keep(::CreatePen(style, width, color)); }
};

// CFOColorCellObj: one colour cell of the colour palette: a black cell with the colour inset and framed.
#pragma once

#include "platform/Brush.h"
#include "platform/DC.h"
#include "platform/Geometry.h"

class CFOColorCellObj {
public:
    bool HitTest(CPoint point) const { return m_rect.PtInRect(point) != FALSE; }
    // The cell filled black; inside it, inset by the margin, the colour with a 1-pixel frame.
    void Draw(CDC& dc);
    // The selection marks: a white frame 2 pixels wide inside the cell, a black one around it.
    void DrawSelected(CDC& dc) const;
    // Sets the colour; the brush is made again on the next draw.
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }

    CRect m_rect;
    int m_margin = 1;
    COLORREF m_frameColor = RGB(0x10, 0x4E, 0x8B);

private:
    COLORREF m_color = RGB(0xFF, 0xFF, 0xFF);
    CBrush m_brush;  // made on first use
};

// A frame of the given width inside rect, in one colour.
void DrawSolidFrame(CDC& dc, const CRect& rect, int width, COLORREF color);

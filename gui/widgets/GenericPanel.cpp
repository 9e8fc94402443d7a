/*
 * Create settles the window's rectangle and the inner rectangle for the owner's content, and loads
 * the frame picture if there is one. Draw later uses that picture, or the background colour when
 * it is empty, and puts the border on top.
 */
#include "gui/widgets/GenericPanel.h"

#include "gui/MemDC2.h"
#include "gui/widgets/WidgetPictures.h"
#include "platform/PaintDC.h"
#include "platform/Pen.h"
#include "platform/SelectGuard.h"

namespace {

constexpr UINT FRAME_CONTROL_ID = 0xFFFF;

}  // namespace

// A pen paints to both sides of its line, so the line is moved inward to keep the border inside
// the client area. A width of 3 gives 1 at the left and top and 2 at the right and bottom, where
// the edge itself lies outside.
CGenericPanel::CGenericPanel(int borderWidth)
    : m_borderWidth(borderWidth), m_halfBorderDown(borderWidth / 2), m_halfBorderUp((borderWidth + 1) / 2)
{
}

bool CGenericPanel::Create(const CRect& rect, CWnd* parent, const StateBitmaps* frame)
{
    DWORD style = WS_CHILD | WS_VISIBLE;
    bool framed = frame != nullptr && !(rect.Width() > frame->rect.Width() && rect.Height() > frame->rect.Height());
    if (!CStatic::Create(L"", style, framed ? frame->rect : rect, parent, FRAME_CONTROL_ID))
        return false;
    GetClientRect(&m_innerRect);
    if (framed) {
        m_innerRect = rect;
        // From the parent's coordinates to the frame's: a frame at (100, 50) and a rect at (110,
        // 58) give an inner corner of (10, 8).
        m_innerRect.OffsetRect(-frame->rect.left, -frame->rect.top);
    } else if (frame == nullptr) {
        m_innerRect.DeflateRect(m_borderWidth, m_borderWidth);
    }
    // A rect larger than the frame keeps its own size but still gets the mask and the picture.
    if (frame != nullptr) {
        const CRect part(0, 0, frame->rect.Width(), frame->rect.Height());
        CPicturePart mask;
        mask.Set(frame->mask, part);
        ShapeWindow(m_hWnd, mask);
        m_frameBitmap.Set(frame->normal, part);
    }
    return true;
}

void CGenericPanel::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC2 dc(&paint, &client);
    Draw(dc, client);
}

void CGenericPanel::Draw(CDC& dc, const CRect& client)
{
    dc.SetBkMode(TRANSPARENT);
    if (!m_frameBitmap.IsEmpty())
        m_frameBitmap.Draw(dc, 0, 0);
    else
        dc.FillSolidRect(&client, m_backColor);
    // A pen of width 0 would still draw a line one pixel wide.
    if (m_borderWidth == 0)
        return;
    CPen pen(PS_SOLID, m_borderWidth, m_borderColor);
    CSelectGuard select(dc, pen.GetSafeHandle());
    CRect line(client.left + m_halfBorderDown, client.top + m_halfBorderDown, client.right - m_halfBorderUp,
               client.bottom - m_halfBorderUp);
    dc.MoveTo(line.left, line.top);
    dc.LineTo(line.right, line.top);
    dc.LineTo(line.right, line.bottom);
    dc.LineTo(line.left, line.bottom);
    // LineTo leaves out its end point, so the last side goes one pixel further to close the
    // corner.
    dc.LineTo(line.left, line.top - 1);
}

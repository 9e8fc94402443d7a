/*
 * Turns a mouse drag into a number and shows it as the filled part of a picture. Button down takes
 * the capture, moves during the drag go through TakeValueAt, and button up takes a last value and
 * posts it to the parent. The rectangle saved at creation is in the parent's coordinates, so mouse
 * points are mapped there before ValueAt reads them.
 */
#include "gui/widgets/DMarker.h"

#include <algorithm>

#include "gui/widgets/BufferedPaint.h"
#include "gui/widgets/HoverCapture.h"
#include "gui/widgets/WidgetPictures.h"

bool CDMarker::Create(const CRect& rect, int id, CWnd* parent)
{
    m_rect = rect;
    m_valueMin = 0;
    m_valueMax = 10;
    m_value = 0;
    m_enabled = true;
    m_pParent = parent;
    m_controlId = id;
    return CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, static_cast<UINT>(id));
}

void CDMarker::SetBitmaps(CBitmap* back, CBitmap* mark, const CRect& source)
{
    m_bmpBack.Set(back, source);
    m_bmpMark.Set(mark, source);
}

int CDMarker::ValueAt(int parentX) const
{
    long long width = m_rect.Width();
    if (width <= 0)
        return m_value;
    long long x = std::max<long long>(parentX, m_rect.left) - m_rect.left;
    // The division rounds down. With left 100, width 200 and values 0..10, x = 150 gives 10 * 50 /
    // 200 = 2, and 10 is reached only at x = 300; the clamp holds points further right at 10.
    long long value = m_valueMin + (static_cast<long long>(m_valueMax) - m_valueMin) * x / width;
    return static_cast<int>(std::clamp<long long>(value, m_valueMin, m_valueMax));
}

int CDMarker::MarkWidth() const
{
    long long range = static_cast<long long>(m_valueMax) - m_valueMin;
    if (range <= 0)
        return 0;
    // The reverse of ValueAt: value 5 of 0..10 on a marker 200 wide gives 100 pixels.
    return static_cast<int>(m_rect.Width() * (static_cast<long long>(m_value) - m_valueMin) / range);
}

void CDMarker::Draw(CDC& dc) const
{
    m_bmpBack.Draw(dc, 0, 0);
    if (m_bmpMark.IsEmpty())
        return;
    // The mark's left part, as wide as the value.
    const CRect& source = m_bmpMark.Source();
    CPicturePart filled;
    filled.Set(m_bmpMark.Picture(), CRect(source.left, source.top, source.left + MarkWidth(), source.bottom));
    filled.Draw(dc, 0, 0);
}

void CDMarker::OnPaint()
{
    PaintBuffered(*this, [this](CDC& dc) { Draw(dc); });
}

BOOL CDMarker::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDMarker::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_enabled) {
        // With the capture, moves and the release still arrive when the pointer leaves the marker.
        SetCapture();
        m_dragging = true;
        m_pressPoint = point;
    }
    CWnd::OnLButtonDown(flags, point);
}

void CDMarker::OnMouseMove(UINT flags, CPoint point)
{
    if (m_dragging)
        TakeValueAt(point);
    CWnd::OnMouseMove(flags, point);
}

void CDMarker::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_enabled) {
        // A plain click sets the value too, as no move has to come first.
        TakeValueAt(point);
        // Cleared before the capture is released below, so that OnCaptureChanged finds no drag
        // left to end.
        m_dragging = false;
        if (m_pParent != nullptr)
            m_pParent->PostMessage(UM_MARKER_RELEASED, static_cast<WPARAM>(m_value), m_controlId);
    }
    CWnd::OnLButtonUp(flags, point);
    ReleaseCaptureIfHeld(*this);
}

// The capture went elsewhere (it is not taken back from its new holder): the drag ends here.
void CDMarker::OnCaptureChanged(CWnd*)
{
    if (m_dragging) {
        m_dragging = false;
        Invalidate(false);
    }
}

void CDMarker::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    m_dragging = false;
    Invalidate(false);
}

void CDMarker::TakeValueAt(CPoint point)
{
    if (m_pParent != nullptr)
        MapWindowPoints(m_pParent, &point, 1);
    m_value = ValueAt(point.x);
    Invalidate(false);
}

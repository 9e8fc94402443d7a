#include "gui/widgets/DMarker.h"

#include <algorithm>

#include "gui/DrawHelpers.h"
#include "gui/widgets/BufferedPaint.h"
#include "gui/widgets/HoverCapture.h"
#include "gui/widgets/WidgetPictures.h"
#include "platform/ClientDC.h"
#include "platform/SelectGuard.h"

namespace {

// The part of picture at source, cut to the picture.
void CopyPictureAt(CBitmap& target, HWND window, const CBitmap* picture, const CRect& source)
{
    if (picture == nullptr || picture->GetSafeHandle() == nullptr)
        return;
    CRect part;
    if (!part.IntersectRect(source, CRect(CPoint(0, 0), BitmapSize(*picture))))
        return;
    CClientDC dc(window);
    CopyBitmapRect(target, &dc, static_cast<HBITMAP>(picture->GetSafeHandle()), part.left, part.top, part.right,
                   part.bottom);
}

}  // namespace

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
    CopyPictureAt(m_bmpBack, m_hWnd, back, source);
    CopyPictureAt(m_bmpMark, m_hWnd, mark, source);
}

int CDMarker::ValueAt(int parentX) const
{
    long long width = m_rect.Width();
    if (width <= 0)
        return m_value;
    long long x = std::max<long long>(parentX, m_rect.left) - m_rect.left;
    long long value = m_valueMin + (static_cast<long long>(m_valueMax) - m_valueMin) * x / width;
    return static_cast<int>(std::clamp<long long>(value, m_valueMin, m_valueMax));
}

int CDMarker::MarkWidth() const
{
    long long range = static_cast<long long>(m_valueMax) - m_valueMin;
    if (range <= 0)
        return 0;
    return static_cast<int>(m_rect.Width() * (static_cast<long long>(m_value) - m_valueMin) / range);
}

void CDMarker::Draw(CDC& dc) const
{
    DrawBitmap(dc, m_bmpBack, 0, 0);
    CDC mark;
    if (m_bmpMark.GetSafeHandle() == nullptr || !mark.CreateCompatibleDC(&dc))
        return;
    CSelectGuard selectMark(mark, m_bmpMark.GetSafeHandle());
    dc.BitBlt(0, 0, MarkWidth(), BitmapSize(m_bmpMark).cy, &mark, 0, 0, SRCCOPY);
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
        TakeValueAt(point);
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

#include "gui/widgets/SliderBase.h"

#include <algorithm>
#include <climits>
#include <string>

#include "gui/BitmapRegion.h"
#include "gui/widgets/BufferedPaint.h"
#include "gui/widgets/HoverCapture.h"
#include "gui/widgets/SliderMessages.h"
#include "gui/widgets/SliderTrack.h"
#include "gui/widgets/WidgetPictures.h"
#include "gui/widgets/WidgetText.h"

namespace {

constexpr DWORD THUMB_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP;  // 0x50010000

}  // namespace

HBITMAP CopyThumbPicture(HBITMAP picture)
{
    if (picture == nullptr)
        return nullptr;
    // Width and height 0 keep the size of the source picture.
    return static_cast<HBITMAP>(::CopyImage(picture, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

CSliderBase::~CSliderBase()
{
    if (m_pTrack != nullptr && m_pTrack->m_pThumb == this)
        m_pTrack->m_pThumb = nullptr;
}

bool CSliderBase::Create(HBITMAP thumb, CSliderTrack* track, HBITMAP hot, HBITMAP mask, bool cornerColorShape,
                         const CRect& rect)
{
    m_pTrack = track;
    m_enabled = true;
    m_dragging = false;
    m_bmpThumb.Attach(thumb);
    m_bmpThumbHot.Attach(hot);
    m_bmpMask.Attach(mask);
    CSize size = m_bmpThumb.GetSize();
    m_thumbW = size.cx;
    m_thumbH = size.cy;
    m_createRect = rect;
    CRect window(rect.TopLeft(), size);
    if (!CWnd::Create(nullptr, L"", THUMB_STYLE, window, track, static_cast<UINT>(m_nItemId)))
        return false;
    if (m_bmpMask.GetSafeHandle() != nullptr)
        ShapeWindow(m_hWnd, m_bmpMask);
    ModifyStyleEx(0, WS_EX_TOPMOST);
    if (cornerColorShape)
        if (HRGN region = CreateRegionWithoutCornerColor(m_bmpThumb))
            SetWindowRgn(region, true);
    RecalcLayout();
    return true;
}

void CSliderBase::SetTooltipText(const wchar_t* label, int placement, const wchar_t* prefix)
{
    if (prefix != nullptr)
        m_captionPrefix = prefix;
    m_label = TranslateText(label);
    // The caption is built before CreateValueTip, which copies it into the new tip.
    SetCaptionValue(GetValue());
    // Offsets count from the thumb's top-left corner. For a 20 x 30 thumb, TIP_RIGHT gives (22,
    // 15) and TIP_ABOVE gives (10, -2); PlaceValueTip then allows for the tip's own size.
    m_tipOffsetX = placement == TIP_LEFT ? -2 : placement == TIP_RIGHT ? m_thumbW + 2 : m_thumbW / 2;
    m_tipOffsetY = placement == TIP_ABOVE ? -2 : placement == TIP_BELOW ? m_thumbH + 2 : m_thumbH / 2;
    if (m_pTrack != nullptr)
        m_pTrack->CreateValueTip(placement);
}

void CSliderBase::SetValueRange(int minValue, int maxValue)
{
    // Positions count from 0, so the span must fit an int.
    long long highest = std::clamp<long long>(maxValue, minValue, static_cast<long long>(minValue) + INT_MAX);
    // For -10..5 the positions are 0..15; for 5..2 the maximum becomes 5 and position 0 alone
    // remains. The scale and m_pos are not touched, so a layout pass has to follow, as in
    // CSliderHMulti::SetRange.
    m_minValue = minValue;
    m_maxValue = static_cast<int>(highest);
    m_posMin = 0;
    m_posMax = m_maxValue - m_minValue;
}

void CSliderBase::ClickTo(int x, int y)
{
    if (m_hWnd == nullptr || !IsWindowEnabled())
        return;
    // Taking off half the thumb centres it on the click: with a 20 pixel wide thumb, x = 50 asks
    // for a left edge at 40.
    SetPos(PosFromPixel(x - m_halfThumbW, y - m_halfThumbH), true);
    PostToTrack(UM_SLIDER_RELEASED);
}

void CSliderBase::SetScale(int length)
{
    m_halfThumbW = m_thumbW / 2;
    m_halfThumbH = m_thumbH / 2;
    m_posSpan = m_posMax - m_posMin;
    // A length of 200 over a span of 50 gives 4 pixels per unit. A span of 0 gives scale 0, which
    // avoids the division and makes every offset 0.
    m_pixelsPerUnit = m_posSpan > 0 ? static_cast<float>(length) / static_cast<float>(m_posSpan) : 0.0f;
}

int CSliderBase::ScaledOffset(int pos) const
{
    float offset = static_cast<float>(pos) * m_pixelsPerUnit;
    // INT_MAX as a float rounds up to 2^31, which no int can hold; INT_MAX / 2 rounds to 2^30,
    // which converts without overflow.
    return static_cast<int>(std::clamp(offset, static_cast<float>(INT_MIN), static_cast<float>(INT_MAX / 2)));
}

int CSliderBase::ClampPos(int pos) const
{
    // std::clamp needs its lower bound not to exceed the upper one, which the inner max ensures.
    return std::clamp(pos, m_posMin, std::max(m_posMin, m_posMax));
}

void CSliderBase::SetCaptionValue(int shownValue)
{
    m_caption = m_captionPrefix + CString(std::to_wstring(shownValue));
}

void CSliderBase::MoveThumb(int x, int y)
{
    if (m_hWnd != nullptr)
        MoveWindow(x, y, m_thumbW, m_thumbH, true);
}

void CSliderBase::PostToTrack(UINT msg) const
{
    if (m_pTrack != nullptr && m_pTrack->m_hWnd != nullptr)
        m_pTrack->PostMessage(msg, static_cast<WPARAM>(GetValue()), m_nItemId);
}

void CSliderBase::SendToTrack(UINT msg, int coordinate) const
{
    if (m_pTrack != nullptr && m_pTrack->m_hWnd != nullptr)
        m_pTrack->SendMessage(msg, 0, coordinate);
}

void CSliderBase::Draw(CDC& dc) const
{
    DrawBitmap(dc, m_dragging || m_hover ? m_bmpThumbHot : m_bmpThumb, 0, 0);
}

void CSliderBase::OnPaint()
{
    PaintBuffered(*this, [this](CDC& dc) { Draw(dc); });
}

BOOL CSliderBase::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the window from a buffer, so erasing first would only add flicker.
    return TRUE;
}

void CSliderBase::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_enabled) {
        // With the capture held, moves and the release still arrive when the cursor leaves the
        // small thumb.
        SetCapture();
        m_dragging = true;
        m_pressPoint = point;
    }
    CWnd::OnLButtonDown(flags, point);
}

void CSliderBase::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_enabled) {
        m_dragging = false;
        ReleaseCaptureIfHeld(*this);
        PostToTrack(UM_SLIDER_RELEASED);
        // The cursor may still be over the thumb; the next mouse move then turns the hot state on
        // again.
        m_hover = false;
        Invalidate(false);
    }
    CWnd::OnLButtonUp(flags, point);
}

void CSliderBase::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_enabled) {
        CWnd::OnMouseMove(flags, point);
        return;
    }
    // Every request names the leave too: a request replaces the one before (Wine's does), and a hover request
    // alone would leave the value tip up once the cursor goes.
    TrackMouse(m_trackingMouse ? TME_LEAVE | TME_HOVER : TME_LEAVE);
    m_trackingMouse = true;
    if (!m_hover) {
        m_hover = true;
        Invalidate(false);
    }
    if (m_dragging) {
        DragTo(flags, point.x, point.y);
        CWnd::OnMouseMove(flags, point);
    }
}

void CSliderBase::OnMouseHover(UINT flags, CPoint point)
{
    if (m_enabled && m_pTrack != nullptr)
        m_pTrack->ShowValueTip();
    else
        CWnd::OnMouseHover(flags, point);
}

void CSliderBase::OnMouseLeave()
{
    if (!m_enabled) {
        CWnd::OnMouseLeave();
        return;
    }
    if (m_pTrack != nullptr)
        m_pTrack->HideValueTip();
    // The leave request is used up by this message, so the next move has to make a new one.
    m_trackingMouse = false;
    m_hover = false;
    Invalidate(false);
}

void CSliderBase::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    m_hover = false;
    Invalidate(false);
}

void CSliderBase::TrackMouse(DWORD flags)
{
    TRACKMOUSEEVENT track{sizeof(track), flags, m_hWnd, HOVER_DEFAULT};
    ::TrackMouseEvent(&track);
}

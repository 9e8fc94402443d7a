#include "gui/widgets/SliderTrack.h"

#include "gui/widgets/BufferedPaint.h"
#include "gui/widgets/SliderBase.h"
#include "gui/widgets/SliderMessages.h"
#include "gui/widgets/WidgetPictures.h"
#include "platform/MessageTable.h"

namespace {

constexpr int TIP_TEXT_LIMIT = 119;  // characters of the value tip's text

}  // namespace

CSliderTrack::CSliderTrack(const std::optional<FillInfo>& fill)
{
    if (fill) {
        m_hasFill = true;
        m_fillColor = fill->fillColor;
        m_fillRect = fill->rect;
    }
}

bool CSliderTrack::Create(const CRect& rect, CWnd* parent)
{
    return CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, parent, static_cast<UINT>(m_nItemId));
}

void CSliderTrack::Show(bool bShow)
{
    if (bShow)
        m_dirty = true;
    else
        HideValueTip();  // the tip is a window of its own: it would stay over the page shown instead
    if (m_hWnd != nullptr)
        ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CSliderTrack::CreateValueTip(int placement)
{
    if (m_pThumb == nullptr || !m_pThumb->m_showValueTip || m_valueTip.m_hWnd != nullptr || m_hWnd == nullptr)
        return;
    if (!m_valueTip.Create(this, TTS_NOPREFIX))
        return;
    m_toolInfo = TTTOOLINFOW{};
    // The version-5 size: every comctl32 takes it, with or without a version-6 manifest.
    m_toolInfo.cbSize = TTTOOLINFOW_V2_SIZE;
    // With TTF_TRACK the tip appears and moves only on request, and TTF_ABSOLUTE puts it exactly
    // at the coordinates given. TTF_IDISHWND means that uId holds a window handle.
    m_toolInfo.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    m_toolInfo.hwnd = m_hWnd;
    m_toolInfo.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    GetClientRect(&m_toolInfo.rect);
    CString text = m_pThumb->m_caption.Left(TIP_TEXT_LIMIT);
    m_toolInfo.lpszText = const_cast<wchar_t*>(text.GetString());
    m_toolAdded = m_valueTip.SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_toolInfo)) != FALSE;
    // The pointer leads into the local text, which ends with this method, while m_toolInfo is used
    // again; the tooltip has made its own copy by now.
    m_toolInfo.lpszText = nullptr;
    ActivateTip(false);
    m_tipPlacement = placement;
}

void CSliderTrack::ShowValueTip()
{
    if (m_pThumb == nullptr || m_tipActive)
        return;
    // The text is set before placing, because PlaceValueTip measures the tip window and its size
    // depends on the text.
    SetTipText();
    ActivateTip(true);
    PlaceValueTip();
}

void CSliderTrack::HideValueTip()
{
    if (m_tipActive)
        ActivateTip(false);
}

void CSliderTrack::PlaceValueTip()
{
    if (!m_toolAdded || m_pThumb == nullptr || m_pThumb->m_hWnd == nullptr)
        return;
    CRect thumb, tip;
    m_pThumb->GetWindowRect(&thumb);
    m_valueTip.GetWindowRect(&tip);
    // All in screen coordinates. With a 20 x 30 thumb at (100, 200) and a 40 x 16 tip, TIP_RIGHT
    // gives x = 100 + 22 = 122 and y = 200 + 15 - 8 = 207, while TIP_ABOVE gives x = 100 + 10 - 20
    // = 90 and y = 200 - 2 - 16 = 182.
    int x = thumb.left + m_pThumb->m_tipOffsetX;
    int y = thumb.top + m_pThumb->m_tipOffsetY;
    if (m_tipPlacement == TIP_LEFT)
        x -= tip.Width();
    else if (m_tipPlacement != TIP_RIGHT)
        x -= tip.Width() / 2;
    if (m_tipPlacement == TIP_LEFT || m_tipPlacement == TIP_RIGHT)
        y -= tip.Height() / 2;
    else if (m_tipPlacement == TIP_ABOVE)
        y -= tip.Height();
    m_valueTip.SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
}

void CSliderTrack::EnableValueTip(bool enable)
{
    if (m_toolAdded == enable || m_valueTip.m_hWnd == nullptr)
        return;
    UINT msg = enable ? TTM_ADDTOOLW : TTM_DELTOOLW;
    LRESULT done = m_valueTip.SendMessage(msg, 0, reinterpret_cast<LPARAM>(&m_toolInfo));
    // TTM_DELTOOLW has no result to check, so removal is always recorded. A failed add leaves
    // m_toolAdded false, and a later call can try again.
    if (!enable || done != FALSE)
        m_toolAdded = enable;
}

HWND CSliderTrack::NotifyTarget() const
{
    return HwndOf(GetOwner());
}

CRect CSliderTrack::FillBar() const
{
    // With a fill rectangle from x = 0 to 200 and a horizontal thumb at 80, the bar covers 0 to
    // 80. A vertical bar runs from the thumb's bottom edge down to the rectangle's bottom.
    CRect bar = m_fillRect;
    if (m_lastThumbAxis == ThumbAxis::horizontal)
        bar.right = m_lastThumbX;
    else if (m_lastThumbAxis == ThumbAxis::vertical)
        bar.top = m_lastThumbY;
    return bar;
}

void CSliderTrack::Draw(CDC& dc) const
{
    m_bitmap.Draw(dc, 0, 0);
    if (m_hasFill) {
        CRect bar = FillBar();
        dc.FillSolidRect(&bar, m_fillColor);
    }
}

void CSliderTrack::PreSubclassWindow()
{
    CBitmapItem::PreSubclassWindow();
    EnableToolTips(true);
}

void CSliderTrack::OnPaint()
{
    PaintBuffered(*this, [this](CDC& dc) { Draw(dc); });
}

BOOL CSliderTrack::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CSliderTrack::OnMouseMove(UINT flags, CPoint point)
{
    if (m_pThumb != nullptr && m_pThumb->m_hWnd != nullptr)
        PlaceValueTip();
    CBitmapItem::OnMouseMove(flags, point);
}

void CSliderTrack::OnLButtonUp(UINT flags, CPoint point)
{
    CBitmapItem::OnLButtonUp(flags, point);
    // The thumb posts its release to this track, which relays it only when it handles that
    // message, so the owner's queue receives UM_TRACK_CLICKED first.
    if (m_pThumb != nullptr)
        m_pThumb->ClickTo(point.x, point.y);
    ::PostMessageW(NotifyTarget(), UM_TRACK_CLICKED, static_cast<WPARAM>(m_nItemId), MAKELPARAM(point.x, point.y));
}

bool CSliderTrack::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    static constexpr MessageEntry<CSliderTrack> kMessages[] = {
        {UM_SLIDER_MOVING, &CSliderTrack::OnSliderMoving},
        {UM_SLIDER_RELEASED, &CSliderTrack::OnSliderReleased},
        {UM_THUMB_MOVED_H, &CSliderTrack::OnThumbMovedH},
        {UM_THUMB_MOVED_V, &CSliderTrack::OnThumbMovedV},
    };
    return RouteUserMessage(this, kMessages, msg, wp, lp, result) || CBitmapItem::OnUserMessage(msg, wp, lp, result);
}

LRESULT CSliderTrack::OnSliderMoving(WPARAM wp, LPARAM lp)
{
    if (m_pThumb == nullptr)
        return 0;
    // A drag shows the tip at once, without waiting for a hover.
    if (!m_tipActive)
        ActivateTip(true);
    SetTipText();
    PlaceValueTip();
    ::PostMessageW(NotifyTarget(), UM_SLIDER_MOVING, wp, lp);
    Invalidate(false);
    return 0;
}

LRESULT CSliderTrack::OnSliderReleased(WPARAM wp, LPARAM lp)
{
    if (m_pThumb == nullptr)
        return 0;
    ActivateTip(false);
    ::PostMessageW(NotifyTarget(), UM_SLIDER_RELEASED, wp, lp);
    Invalidate(false);
    return 0;
}

LRESULT CSliderTrack::OnThumbMovedH(WPARAM, LPARAM lp)
{
    if (m_pThumb == nullptr)
        return 0;
    m_lastThumbX = static_cast<int>(lp);
    m_lastThumbAxis = ThumbAxis::horizontal;
    ThumbMoved();
    return 0;
}

LRESULT CSliderTrack::OnThumbMovedV(WPARAM, LPARAM lp)
{
    if (m_pThumb == nullptr)
        return 0;
    m_lastThumbY = static_cast<int>(lp);
    m_lastThumbAxis = ThumbAxis::vertical;
    ThumbMoved();
    return 0;
}

void CSliderTrack::ThumbMoved()
{
    PlaceValueTip();
    // A fill bar follows the thumb, so it is repainted on every move (a set moves no other part of the track).
    if (m_dirty || m_hasFill) {
        m_dirty = false;
        Invalidate(false);
    }
    // Paints now instead of when the queue is empty, so the track keeps up with the thumb during a
    // fast drag.
    UpdateWindow();
}

void CSliderTrack::SetTipText()
{
    if (m_valueTip.m_hWnd == nullptr || m_pThumb == nullptr)
        return;
    CString text = m_pThumb->m_caption.Left(TIP_TEXT_LIMIT);
    m_toolInfo.lpszText = const_cast<wchar_t*>(text.GetString());
    m_valueTip.SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&m_toolInfo));
    m_toolInfo.lpszText = nullptr;
}

void CSliderTrack::ActivateTip(bool active)
{
    if (m_valueTip.m_hWnd != nullptr)
        m_valueTip.SendMessage(TTM_TRACKACTIVATE, active, reinterpret_cast<LPARAM>(&m_toolInfo));
    // Recorded even without a tip window, so ShowValueTip returns early until the tip is
    // deactivated.
    m_tipActive = active;
}

/*
 * Places a horizontal slider thumb and converts between its left pixel and its position.
 * RecalcLayout must run first, as it sets the travel limits and the scale that the other methods
 * use. SetPos goes from position to pixel, DragTo from pixel to position, and both report the
 * thumb's move to the track.
 */
#include "gui/widgets/PHSlider.h"

#include <algorithm>
#include <cmath>

#include "gui/widgets/SliderMessages.h"
#include "gui/widgets/SliderTrack.h"

void CPHSlider::SetCapRange(int minimum, int maximum)
{
    m_capRangeMin = ClampPos(minimum);
    m_capRangeMax = ClampPos(maximum);
}

void CPHSlider::RecalcLayout()
{
    const CRect& r = m_createRect;
    // The travel reaches half a thumb past each end, so the thumb's centre covers the whole
    // rectangle: for 100 to 300 and a thumb of 20, its left edge runs from 90 to 290.
    int half = m_thumbW >> 1;
    m_travelRect = CRect(r.left - half, r.top, r.right + half, r.bottom);
    m_travelStart = m_travelRect.left;
    m_travelEnd = m_travelRect.right - m_thumbW;
    SetScale(r.Width());
}

int CPHSlider::PixelOfPos(int pos) const
{
    return std::min(m_travelStart + ScaledOffset(pos), m_travelEnd);
}

int CPHSlider::PosFromPixel(int x, int) const
{
    if (m_pixelsPerUnit <= 0.0f)
        return 0;
    int offset = std::max(x, m_travelStart) - m_travelStart;
    return static_cast<int>(std::floor(static_cast<float>(offset) / m_pixelsPerUnit + 0.5f));
}

void CPHSlider::SetPos(int pos, bool move)
{
    if (!move && pos == m_pos)
        return;
    m_pos = ClampPos(pos);
    if (move) {
        int x = PixelOfPos(m_pos);
        MoveThumb(x, m_createRect.top);
        SendToTrack(UM_THUMB_MOVED_H, x);
    }
    SetCaptionValue(GetValue() * m_multiplier);
}

void CPHSlider::DragTo(UINT, int x, int y)
{
    CPoint point(x, y);
    if (m_pTrack != nullptr)
        MapWindowPoints(m_pTrack, &point, 1);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    int left =
        std::clamp(static_cast<int>(point.x) - m_halfThumbW, m_travelStart, std::max(m_travelStart, m_travelEnd));
    MoveThumb(left, m_travelRect.top);
    SendToTrack(UM_THUMB_MOVED_H, left);
    int previous = m_pos;
    m_pos = PosFromPixel(left, point.y);
    if (m_pos != previous)
        PostToTrack(UM_SLIDER_MOVING);
    SetCaptionValue(GetValue() * m_multiplier);
}

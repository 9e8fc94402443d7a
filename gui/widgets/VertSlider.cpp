/*
 * Converts between slider positions, which grow upward, and thumb tops, whose y grows downward.
 * RecalcLayout must set the limits and scale before either conversion makes sense. SetPos goes
 * from position to pixel and DragTo from pixel to position.
 */
#include "gui/widgets/VertSlider.h"

#include <algorithm>

#include "gui/widgets/SliderMessages.h"
#include "gui/widgets/SliderTrack.h"

CVertSlider::CVertSlider()
{
    SetValueRange(1, 32);
}

void CVertSlider::RecalcLayout()
{
    const CRect& r = m_createRect;
    // Half a thumb is added at both ends so its centre can reach them: for 100 to 200 and a thumb
    // of 20, the top runs from 190 up to 90.
    int half = m_thumbH >> 1;
    m_travelRect = CRect(r.left, r.top - half, r.right, r.bottom + half);
    m_travelEnd = m_travelRect.top;
    m_travelStart = m_travelRect.bottom - m_thumbH;
    SetScale(r.Height());
}

int CVertSlider::PixelOfPos(int pos) const
{
    return std::max(m_travelStart - ScaledOffset(pos), m_travelEnd);
}

int CVertSlider::PosFromPixel(int, int y) const
{
    if (m_pixelsPerUnit <= 0.0f)
        return 0;
    int offset = m_travelStart - std::min(y, m_travelStart);
    return static_cast<int>(static_cast<float>(offset) / m_pixelsPerUnit);
}

void CVertSlider::SetPos(int pos, bool move)
{
    if (pos == m_pos)
        return;
    m_pos = ClampPos(pos);
    if (move) {
        int top = PixelOfPos(m_pos);
        MoveThumb(m_createRect.left, top);
        // The bottom edge, as a drag reports it, so that a fill bar stays put between a set and a drag.
        SendToTrack(UM_THUMB_MOVED_V, top + m_thumbH);
    }
    SetCaptionValue(GetValue());
}

void CVertSlider::DragTo(UINT, int x, int y)
{
    CPoint point(x, y);
    if (m_pTrack != nullptr)
        MapWindowPoints(m_pTrack, &point, 1);
    int top = std::clamp(static_cast<int>(point.y) - m_halfThumbH, std::min(m_travelEnd, m_travelStart), m_travelStart);
    MoveThumb(m_travelRect.left, top);
    SendToTrack(UM_THUMB_MOVED_V, top + m_thumbH);
    int previous = m_pos;
    m_pos = PosFromPixel(point.x, top);
    // The track hears of every drag step above, but of a new position only when it changes.
    if (m_pos != previous)
        PostToTrack(UM_SLIDER_MOVING);
    SetCaptionValue(GetValue());
}

/*
 * Groups several thumbs on one track: range and enabling go to all of them, while the value is
 * read from and written to the first.
 */
#include "gui/widgets/SliderHMulti.h"

#include <algorithm>

#include "gui/widgets/SliderTrack.h"
#include "gui/widgets/WidgetText.h"

// The count's initializer tests m_thumbs, so m_thumbs must stay declared before m_thumbCount.
CSliderHMulti::CSliderHMulti(std::unique_ptr<CPHSlider[]> thumbs, int count, CSliderTrack* track)
    : m_pTrack(track), m_thumbs(std::move(thumbs)), m_thumbCount(m_thumbs ? std::max(count, 0) : 0)
{
    SetRange(1, 32);
}

void CSliderHMulti::SetRange(int min, int max)
{
    for (int i = 0; i < m_thumbCount; ++i) {
        CPHSlider& thumb = m_thumbs[i];
        thumb.SetValueRange(min, max);
        thumb.RecalcLayout();
        thumb.SetCapRange(min, max);
    }
}

void CSliderHMulti::SetPos(int value)
{
    if (m_thumbCount == 0)
        return;
    CPHSlider& thumb = m_thumbs[0];
    value = std::clamp(value, thumb.m_minValue, thumb.m_maxValue);
    // Positions start at 0: in the range 1..32 a value of 40 is clamped to 32 and becomes position
    // 31.
    thumb.SetPos(value - thumb.m_minValue, true);
}

int CSliderHMulti::GetPos() const
{
    return m_thumbCount > 0 ? m_thumbs[0].GetValue() : 0;
}

void CSliderHMulti::SetStageLabel(int index, const wchar_t* text)
{
    // The text lasts until the thumb's next SetCaptionValue.
    if (CPHSlider* thumb = GetThumb(index))
        thumb->m_caption = thumb->m_captionPrefix + TranslateText(text);
}

void CSliderHMulti::EnableAll(bool enable)
{
    m_enabled = enable;
    for (int i = 0; i < m_thumbCount; ++i) {
        m_thumbs[i].m_enabled = enable;
        if (m_thumbs[i].m_hWnd != nullptr)
            m_thumbs[i].EnableWindow(enable);
    }
}

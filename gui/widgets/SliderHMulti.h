// CSliderHMulti: the windowless item of a horizontal slider with one thumb per stage (HSLIDERM). It owns the
// thumbs, all children of one track, and offers the value operations of its first thumb. Its item window is the
// track's.
#pragma once

#include <memory>

#include "gui/base/GUIItem.h"
#include "gui/widgets/PHSlider.h"

class CSliderTrack;

class CSliderHMulti : public CGUIItem {
public:
    // Takes the thumbs (count of them, possibly none); the range starts as 1..32.
    CSliderHMulti(std::unique_ptr<CPHSlider[]> thumbs, int count, CSliderTrack* track);
    // The thumbs go with the item (each leaves the track without its thumb); the item window is the track's.
    ~CSliderHMulti() override = default;

    // Every thumb gets the values min..max, its layout and cap range.
    void SetRange(int min, int max);
    // The first thumb takes the value, clamped into its range, and moves there.
    void SetPos(int value);
    // The first thumb's value; 0 without thumbs.
    int GetPos() const;
    // The value tip of thumb index shows its prefix and the translated text.
    void SetStageLabel(int index, const wchar_t* text);
    void EnableAll(bool enable);

    CPHSlider* GetThumb(int index) const { return index >= 0 && index < m_thumbCount ? &m_thumbs[index] : nullptr; }

    bool m_enabled = true;
    CSliderTrack* m_pTrack;  // not owned
    std::unique_ptr<CPHSlider[]> m_thumbs;
    int m_thumbCount;
};

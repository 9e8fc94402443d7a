// CPHSlider: a horizontal slider thumb (the stage thumbs of a CSliderHMulti and the tickers of a CAPMSlider).
// Position 0 is at the left; positions are read from x rounded to the nearest.
#pragma once

#include "gui/widgets/SliderBase.h"

class CPHSlider : public CSliderBase {
public:
    ~CPHSlider() override = default;

    // Each limit is clamped into the positions and stored; nothing consults them while dragging.
    void SetCapRange(int minimum, int maximum);

    void RecalcLayout() override;
    void DragTo(UINT flags, int x, int y) override;
    int PosFromPixel(int x, int y) const override;
    // With move false the same position does nothing; with move the thumb is moved and repainted again.
    void SetPos(int pos, bool move) override;

    // The thumb's x at a position: m_travelStart plus the scaled position, at most m_travelEnd.
    int PixelOfPos(int pos) const;

    int m_capRangeMin = 1;
    int m_capRangeMax = 32;
};

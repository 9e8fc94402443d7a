// CVertSlider: a vertical slider thumb (VSLIDER). Position 0 is at the bottom; positions are read from y
// truncated toward position 0. Its values start as 1..32.
#pragma once

#include "gui/widgets/SliderBase.h"

class CVertSlider : public CSliderBase {
public:
    CVertSlider();
    ~CVertSlider() override = default;

    void RecalcLayout() override;
    void DragTo(UINT flags, int x, int y) override;
    int PosFromPixel(int x, int y) const override;
    // The same position does nothing, with or without move.
    void SetPos(int pos, bool move) override;

    // The thumb's top y at a position: m_travelStart less the scaled position, at least m_travelEnd.
    int PixelOfPos(int pos) const;
};

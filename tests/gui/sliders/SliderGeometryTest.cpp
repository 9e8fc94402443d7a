// The value model of the slider thumbs without windows: where positions lie on the travel, which position a
// coordinate means, when SetPos acts, what the value tip says, the multi-stage group's value operations, cap
// ranges, and the marker's value scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "gui/widgets/DMarker.h"
#include "gui/widgets/PHSlider.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/VertSlider.h"

namespace {

// A thumb of the given picture size on a rectangle, with values min..max.
template <class Thumb>
void Lay(Thumb& thumb, int width, int height, const CRect& rect, int min, int max)
{
    // Writes the size and rectangle straight into the thumb's fields, so the value model can be
    // tested without loading a picture or making a window.
    thumb.m_thumbW = width;
    thumb.m_thumbH = height;
    thumb.m_createRect = rect;
    thumb.SetValueRange(min, max);
    // Comes last because the scale depends on everything set above: pixels per unit are the length
    // of the travel divided by the last position.
    thumb.RecalcLayout();
}

TEST(SliderGeometry, AHorizontalThumbTravelsFromHalfItsWidthBeforeTheRectangleToHalfAfterIt)
{
    CPHSlider thumb;
    Lay(thumb, 20, 20, CRect(10, 0, 110, 20), 1, 32);
    // Positions count from 0, so the values 1 to 32 give the last position 32 - 1 = 31.
    EXPECT_EQ(thumb.m_posMax, 31);
    // Half the width of 20 is 10, so the travel runs from 10 - 10 = 0 to 110 - 10 = 100.
    EXPECT_EQ(thumb.m_travelStart, 0);
    EXPECT_EQ(thumb.m_travelEnd, 100);
    EXPECT_FLOAT_EQ(thumb.m_pixelsPerUnit, 100.0f / 31.0f);
    EXPECT_EQ(thumb.m_halfThumbW, 10);
    struct Row {
        int pos, x;
    };
    // A step is 100 / 31, about 3.23 pixels, and the fraction is cut off, not rounded: position 30
    // lies at 96.77 and gives 96.
    for (Row row : {Row{0, 0}, Row{1, 3}, Row{15, 48}, Row{30, 96}, Row{31, 100}}) {
        SCOPED_TRACE(row.pos);
        EXPECT_EQ(thumb.PixelOfPos(row.pos), row.x);
    }
}

TEST(SliderGeometry, AHorizontalPixelRoundsToTheNearerPositionAndAVerticalOneTowardPositionZero)
{
    CPHSlider horizontal;
    Lay(horizontal, 20, 20, CRect(10, 0, 110, 20), 1, 32);
    CVertSlider vertical;  // 1..32 from construction; position 0 at the bottom (y 95)
    Lay(vertical, 10, 10, CRect(0, 0, 10, 100), 1, 32);
    // Half the height of 10 is 5, so the travel starts at 100 - 5 = 95 and ends at 0 - 5 = -5,
    // with y falling as the position rises.
    ASSERT_EQ(vertical.m_travelStart, 95);
    ASSERT_EQ(vertical.m_travelEnd, -5);
    EXPECT_EQ(vertical.PixelOfPos(0), 95);
    EXPECT_EQ(vertical.PixelOfPos(31), -5);
    struct Row {
        const char* name;
        int offset;  // from position 0 along the travel
        int horizontalPos, verticalPos;
    };
    // With steps of about 3.23 pixels, offset 2 is 0.62 of a step and offset 5 is 1.55 steps. The
    // horizontal thumb rounds these to 1 and 2, the vertical one cuts them to 0 and 1. An offset
    // before the start is clamped to 0.
    const std::array rows{
        Row{"at position 0", 0, 0, 0},        Row{"a third of a step", 1, 0, 0},
        Row{"two thirds of a step", 2, 1, 0}, Row{"past the middle of the second step", 5, 2, 1},
        Row{"the far end", 100, 31, 31},      Row{"before position 0", -30, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(horizontal.PosFromPixel(horizontal.m_travelStart + row.offset, 0), row.horizontalPos);
        EXPECT_EQ(vertical.PosFromPixel(0, vertical.m_travelStart - row.offset), row.verticalPos);
    }
}

TEST(SliderGeometry, ARangeOfOneValueOrNoWidthKeepsEveryPositionAtTheStart)
{
    struct Row {
        const char* name;
        int min, max, width, posMax;
    };
    // A maximum below the minimum gives the last position 0, not 3 - 9 = -6, while the minimum
    // stays as given. Without width the range stays whole and only the travel has no length.
    const std::array rows{Row{"min equals max", 7, 7, 100, 0}, Row{"max below min", 9, 3, 100, 0},
                          Row{"no width", 1, 32, 0, 31}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPHSlider thumb;
        Lay(thumb, 20, 20, CRect(10, 0, 10 + row.width, 20), row.min, row.max);
        EXPECT_EQ(thumb.m_minValue, row.min);
        EXPECT_EQ(thumb.m_posMax, row.posMax);
        EXPECT_EQ(thumb.PixelOfPos(thumb.m_posMax), thumb.m_travelStart);
        EXPECT_EQ(thumb.PosFromPixel(500, 0), 0);
        thumb.SetPos(5, false);
        // A travel without length doesn't limit the position: with 31 positions SetPos(5) still
        // gives 5, and only a last position of 0 clamps it to 0.
        EXPECT_EQ(thumb.m_pos, std::min(5, row.posMax));
    }
}

TEST(SliderGeometry, SetPosClampsAndSkipsOnlyWhatItsAxisSkips)
{
    CPHSlider horizontal;
    Lay(horizontal, 20, 20, CRect(10, 0, 110, 20), 1, 32);
    horizontal.m_multiplier = 10;
    // Position 3 over the minimum 1 is the value 4, and 4 x 10 gives the caption 40.
    horizontal.SetPos(3, false);
    EXPECT_EQ(horizontal.m_caption, L"40") << "a horizontal thumb shows its value times the multiplier";
    // The changed prefix serves as a probe: it reaches the caption only when SetPos really acts,
    // so the caption tells a skipped call from one that ran.
    horizontal.m_captionPrefix = L"x";
    horizontal.SetPos(3, false);
    EXPECT_EQ(horizontal.m_caption, L"40") << "the same position without move does nothing";
    horizontal.SetPos(3, true);
    EXPECT_EQ(horizontal.m_caption, L"x40") << "with move it acts again";
    horizontal.SetPos(99, true);
    EXPECT_EQ(horizontal.m_pos, 31);
    horizontal.SetPos(-4, false);
    EXPECT_EQ(horizontal.m_pos, 0);

    CVertSlider vertical;
    Lay(vertical, 10, 10, CRect(0, 0, 10, 100), 1, 32);
    vertical.SetPos(3, true);
    EXPECT_EQ(vertical.m_caption, L"4") << "no multiplier on a vertical thumb";
    vertical.m_captionPrefix = L"y";
    vertical.SetPos(3, true);
    EXPECT_EQ(vertical.m_caption, L"4") << "the same position does nothing even with move";
}

TEST(SliderGeometry, TheValueTipShowsThePlainValueUntilTheThumbIsSetAndStandsBesideTheThumb)
{
    struct Row {
        int placement, offsetX, offsetY;
    };
    // The offsets are measured from the corner of the 20 x 20 thumb: 10 is its middle, and the tip
    // keeps 2 pixels away, at -2 before it or 20 + 2 = 22 after it.
    for (Row row : {Row{TIP_LEFT, -2, 10}, Row{TIP_RIGHT, 22, 10}, Row{TIP_ABOVE, 10, -2}, Row{TIP_BELOW, 10, 22}}) {
        SCOPED_TRACE(row.placement);
        CPHSlider thumb;
        Lay(thumb, 20, 20, CRect(10, 0, 110, 20), 1, 32);
        thumb.m_multiplier = 100;
        thumb.SetPos(4, false);
        // Rebuilds the caption from the value alone, so position 4 reads 5 although the multiplier
        // is already 100. The next SetPos brings the multiplier in, and needs move because the
        // position is unchanged.
        thumb.SetTooltipText(L"Sensitivity", row.placement, L"DPI ");
        EXPECT_EQ(thumb.m_caption, L"DPI 5");
        EXPECT_EQ(thumb.m_label, L"Sensitivity");
        EXPECT_EQ(thumb.m_tipOffsetX, row.offsetX);
        EXPECT_EQ(thumb.m_tipOffsetY, row.offsetY);
        thumb.SetPos(4, true);
        EXPECT_EQ(thumb.m_caption, L"DPI 500");
        thumb.SetTooltipText(L"", row.placement, nullptr);
        EXPECT_EQ(thumb.m_captionPrefix, L"DPI ") << "no prefix keeps the one given before";
    }
}

TEST(SliderGeometry, TheMultiStageGroupWorksOnItsFirstThumb)
{
    auto thumbs = std::make_unique<CPHSlider[]>(3);
    for (int i = 0; i < 3; ++i)
        Lay(thumbs[i], 20, 20, CRect(10, 0, 110, 20), 1, 32);
    // The group takes over the array, so from here the thumbs are reached through GetThumb.
    CSliderHMulti group(std::move(thumbs), 3, nullptr);
    group.SetRange(4, 12);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CPHSlider& thumb = *group.GetThumb(i);
        EXPECT_EQ(thumb.m_minValue, 4);
        EXPECT_EQ(thumb.m_posMax, 8);
        EXPECT_FLOAT_EQ(thumb.m_pixelsPerUnit, 100.0f / 8.0f);
        // The limits are positions, not values: 4 fits into 0 to 8, but 12 is cut to 8.
        EXPECT_EQ(thumb.m_capRangeMin, 4) << "cap limits are clamped into the positions";
        EXPECT_EQ(thumb.m_capRangeMax, 8);
    }
    group.SetPos(100);
    EXPECT_EQ(group.GetThumb(0)->m_pos, 8) << "a value above the range puts the thumb at its last position";
    EXPECT_EQ(group.GetPos(), 12);
    // The group speaks in values: 6 is stored as position 6 - 4 = 2, and GetPos adds the minimum
    // again.
    group.SetPos(6);
    EXPECT_EQ(group.GetPos(), 6);
    EXPECT_EQ(group.GetThumb(1)->m_pos, -1) << "the other thumbs are not moved";
    group.GetThumb(2)->m_captionPrefix = L"Stage: ";
    group.SetStageLabel(2, L"three");
    EXPECT_EQ(group.GetThumb(2)->m_caption, L"Stage: three");
    group.SetStageLabel(3, L"none");  // no such thumb
    group.EnableAll(false);
    EXPECT_FALSE(group.m_enabled);
    EXPECT_FALSE(group.GetThumb(1)->m_enabled);

    // A group without thumbs has no first thumb to ask, so GetPos answers 0 and the setters must
    // return without touching one.
    CSliderHMulti empty(nullptr, 0, nullptr);
    EXPECT_EQ(empty.GetPos(), 0);
    empty.SetPos(5);
    empty.SetRange(1, 3);
}

TEST(SliderGeometry, CapRangesAreClampedIntoThePositions)
{
    CPHSlider ticker;
    Lay(ticker, 20, 20, CRect(10, 0, 110, 20), 1, 32);
    // Each limit is clamped by itself and the two are not put in order, so the lower limit may end
    // above the upper one.
    ticker.SetCapRange(40, 0);
    EXPECT_EQ(ticker.m_capRangeMin, 31);
    EXPECT_EQ(ticker.m_capRangeMax, 0);
    ticker.SetCapRange(-3, 12);
    EXPECT_EQ(ticker.m_capRangeMin, 0);
    EXPECT_EQ(ticker.m_capRangeMax, 12);
}

TEST(SliderGeometry, TheMarkerMapsItsWidthOntoZeroToTen)
{
    CDMarker marker;
    marker.m_rect = CRect(50, 0, 150, 10);
    struct Row {
        const char* name;
        int x, value, markWidth;
    };
    // The marker is 100 pixels wide and the fraction is dropped: x 84 is 34 pixels in, 3.4 tenths,
    // which gives 3 and a mark of 30 pixels.
    const std::array rows{
        Row{"left of the rectangle", 10, 0, 0}, Row{"its left edge", 50, 0, 0},
        Row{"a third in", 84, 3, 30},           Row{"just before its right edge", 149, 9, 90},
        Row{"its right edge", 150, 10, 100},    Row{"beyond it", 400, 10, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // ValueAt only computes the value. It has to be stored before MarkWidth, which works from
        // the stored value.
        marker.m_value = marker.ValueAt(row.x);
        EXPECT_EQ(marker.m_value, row.value);
        EXPECT_EQ(marker.MarkWidth(), row.markWidth);
    }
    marker.m_value = 4;
    marker.m_rect = CRect(50, 0, 50, 10);
    EXPECT_EQ(marker.ValueAt(300), 4) << "a marker without width keeps its value";
}

}  // namespace

/*
 * Tests the container of DPI stages: its size limits, how stage numbers resolve, and how values
 * are clamped. Stage numbers passed to the getters and setters are one-based, while At takes a
 * zero-based index. Range, size and values depend on one another, so FiveStages sets them up in
 * that order for most tests.
 */
#include "model/DpiStageSet.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The order matters: SetValue clamps into the range, and Resize zeroes the stages. With 100 to
// 5600 the stages hold 1000 to 5000; with 0 to 0 they all hold 0.
CDpiStageSet FiveStages(uint32_t min, uint32_t max)
{
    CDpiStageSet set;
    set.SetRange(min, max, 100);
    set.Resize(5);
    for (uint32_t stage = 1; stage <= 5; ++stage)
        set.SetValue(stage, &DpiStage::dpi, stage * 1000);
    return set;
}

TEST(DpiStageSet, ResizeClampsTheCountAndZeroesEveryStage)
{
    struct Case {
        uint32_t asked;
        uint32_t count;
    };
    // A request for 0 becomes 1 and one for 11 becomes 10, so after a resize there is at least one
    // stage.
    for (const Case c : {Case{0, 1}, Case{3, 3}, Case{11, 10}}) {
        SCOPED_TRACE(c.asked);
        CDpiStageSet set = FiveStages(0, 9000);
        set.Resize(c.asked);
        EXPECT_EQ(set.GetCount(), c.count);
        for (uint32_t i = 0; i < set.GetCount(); ++i)
            EXPECT_EQ(set.At(i).dpi, 0u);
    }
}

TEST(DpiStageSet, StageNumbersResolveToAnExistingStage)
{
    const CDpiStageSet set = FiveStages(0, 9000);
    struct Case {
        uint32_t stage;
        uint32_t dpi;
    };
    // Numbers outside 1 to 5 fall to the nearest end: 0 reads the first stage, 7 the last.
    for (const Case c : {Case{0, 1000}, Case{1, 1000}, Case{3, 3000}, Case{5, 5000}, Case{7, 5000}}) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(set.GetValue(c.stage, &DpiStage::dpi), c.dpi);
    }
}

TEST(DpiStageSet, ValuesAreClampedIntoTheRange)
{
    struct Case {
        const char* name;
        uint32_t min, max, written, stored;
    };
    const std::array cases = {
        Case{"below", 100, 5600, 50, 100},
        Case{"above", 100, 5600, 9000, 5600},
        Case{"inside", 100, 5600, 900, 900},
        Case{"no range yet", 0, 0, 900, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDpiStageSet set = FiveStages(c.min, c.max);
        set.SetValue(2, &DpiStage::dpiX, c.written);
        EXPECT_EQ(set.GetValue(2, &DpiStage::dpiX), c.stored);
    }
}

TEST(DpiStageSet, CurrentStageIsOneBasedWithZeroForNone)
{
    CDpiStageSet set = FiveStages(0, 9000);
    set.SetCurrent(0);
    EXPECT_EQ(set.GetCurrent(), 0u);
    set.SetCurrent(9);
    EXPECT_EQ(set.GetCurrent(), 5u);
    set.SetCurrent(2);
    EXPECT_EQ(set.GetCurrent(), 2u);
}

TEST(DpiStageSet, EnabledCountIsCappedButSurvivesAResize)
{
    CDpiStageSet set = FiveStages(0, 9000);
    // The cap of 5 is applied when the value is set, not again on Resize, so the enabled count can
    // exceed the stage count afterwards.
    set.SetEnabledCount(8);
    EXPECT_EQ(set.GetEnabledCount(), 5u);
    set.Resize(2);
    EXPECT_EQ(set.GetEnabledCount(), 5u);
}

TEST(DpiStageSet, WithoutStagesWritesAreIgnoredAndReadsAreZero)
{
    CDpiStageSet set;
    set.SetRange(100, 5600, 100);
    set.SetValue(1, &DpiStage::dpi, 800);
    set.SetSeparateXY(1, true);
    EXPECT_EQ(set.GetValue(1, &DpiStage::dpi), 0u);
    EXPECT_FALSE(set.GetSeparateXY(1));
    set.SetCurrent(3);
    EXPECT_EQ(set.GetCurrent(), 1u);  // stored 0 (0-based) with no stages
}

}  // namespace

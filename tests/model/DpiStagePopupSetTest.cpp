/*
 * Checks that FillDefaultDpiStages writes default DPI values into the unused entries among the
 * first five and leaves other entries alone.
 */
#include "model/DpiStagePopupSet.h"

#include <gtest/gtest.h>

namespace {

TEST(FillDefaultDpiStages, FillsTheUnusedOfTheFirstFiveEntries)
{
    DpiStagePopupSet set;
    // With two stages in use, indexes 2 to 4 get 1800, 4000 and 5600, while indexes 1 and 5 keep
    // 300.
    set.stageCount = 2;
    set.entries.assign(6, DpiStagePopupEntry{300, 400, 500, true, true, true});
    FillDefaultDpiStages(set);

    EXPECT_EQ(set.entries[1].dpi, 300);
    EXPECT_TRUE(set.entries[1].selected);
    for (size_t i = 2; i < 5; ++i) {
        SCOPED_TRACE(i);
        const DpiStagePopupEntry& e = set.entries[i];
        const int expected[] = {800, 1200, 1800, 4000, 5600};
        EXPECT_EQ(e.dpi, expected[i]);
        EXPECT_EQ(e.dpiX, expected[i]);
        EXPECT_EQ(e.dpiY, expected[i]);
        EXPECT_FALSE(e.selected || e.enabled || e.separateXY);
    }
    EXPECT_EQ(set.entries[5].dpi, 300);
}

TEST(FillDefaultDpiStages, ToleratesShortSets)
{
    DpiStagePopupSet set;
    // Only three entries exist, so filling must stop at the vector's end instead of at five.
    set.entries.resize(3);
    FillDefaultDpiStages(set);
    EXPECT_EQ(set.entries[2].dpi, 1800);
}

}  // namespace

// The cell arithmetic of the report list: check-box hits, the combo popup's place and size, its key moves,
// progress bars and their captions.
#include <gtest/gtest.h>

#include <array>

#include "gui/widgets/XListGeometry.h"

namespace {

TEST(ReportListGeometry, ACheckBoxTakesClicksWithinSixPixelsOfItsCentre)
{
    CRect cell(220, 17, 260, 33);  // centre x 240
    // 240 - 6 = 234 and 240 + 6 = 246, with the right edge exclusive. The full cell height is
    // kept, so only the x position can miss.
    CRect hit = CheckBoxHitRect(cell);
    EXPECT_EQ(hit, CRect(234, 17, 246, 33));
    EXPECT_FALSE(hit.PtInRect(CPoint(233, 20))) << "7 pixels left of the centre";
    EXPECT_TRUE(hit.PtInRect(CPoint(245, 20))) << "5 pixels right of it";
    // 41 / 2 truncates to 20, which gives 14 to 26.
    EXPECT_EQ(CheckBoxHitRect(CRect(0, 0, 41, 10)), CRect(14, 0, 26, 10)) << "an odd width truncates";
}

TEST(ReportListGeometry, TheComboPopupHangsBelowTheCellWithRowsOfTheCellHeightLessTwo)
{
    CRect cell(100, 200, 220, 218);  // 18 high after the drawing adjustment
    // Ten rows of 18 - 2 = 16 pixels make the height of 160. The popup overlaps the cell's last
    // pixel line (218 - 1 = 217) and ends one pixel short of its right edge.
    CRect popup = ComboPopupRect(cell, 10);
    EXPECT_EQ(popup.top, 217);
    EXPECT_EQ(popup.Height(), 160);
    EXPECT_EQ(popup.left, 100);
    EXPECT_EQ(popup.right, 219);
    EXPECT_EQ(ComboPopupTrimmedHeight(13, 160), 160) << "12 whole rows of 13 plus 4";
    // Whole rows plus 4: 160 / 16 = 10 rows, and 160 + 4 = 164. With rows of 13 it is 12 * 13 + 4
    // = 160.
    EXPECT_EQ(ComboPopupTrimmedHeight(16, 160), 164);
    // The clickable button is as wide as the cell is high: it begins at 220 - 18 = 202.
    EXPECT_TRUE(IsOnComboButton(cell, 202));
    EXPECT_FALSE(IsOnComboButton(cell, 201));
    EXPECT_EQ(ComboDropButton(cell), CRect(205, 202, 219, 216));
}

TEST(ReportListGeometry, NavigationKeysMoveTheComboSelectionWithinItsRange)
{
    struct Case {
        const char* name;
        UINT key;
        int selection;
        int expected;
    };
    const std::array<Case, 9> cases{{
        {"page up", VK_PRIOR, 8, 4},
        {"page up at the top", VK_PRIOR, 2, 0},
        {"page down", VK_NEXT, 3, 7},
        {"page down past the end", VK_NEXT, 18, 20},
        {"end", VK_END, 3, 20},
        {"home", VK_HOME, 9, 0},
        {"up without a selection", VK_UP, -1, 0},
        {"down without a selection", VK_DOWN, -1, 1},
        {"another key", 'Q', 3, -1},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a page of 5 a page key moves by 4, and the result is clamped to 0 and 20: 2 - 4
        // becomes 0, and 18 + 4 becomes 20. Without a selection (-1) the arrows count from entry
        // 0. A result of -1 means the key does not move the selection.
        EXPECT_EQ(ComboKeyPosition(c.key, c.selection, 5, 20), c.expected);
    }
}

TEST(ReportListGeometry, ProgressCaptionsUseOnlyAFormatWithOneNumber)
{
    CRect cell(10, 0, 112, 16);
    EXPECT_EQ(ProgressBarRight(cell, 0), 12);
    // The bar starts 2 pixels inside the cell, at 12, which leaves 100 pixels up to 112, so here
    // one percent is one pixel.
    EXPECT_EQ(ProgressBarRight(cell, 50), 12 + 50);
    EXPECT_EQ(ProgressBarRight(cell, 100), 112);
    struct Case {
        const wchar_t* format;
        const wchar_t* expected;
    };
    // A format is used only if it holds exactly one %d, besides escaped %% signs. Anything else,
    // including an empty format, a second number or a lone percent sign, falls back to the plain
    // "50%".
    const std::array<Case, 6> cases{{
        {L"", L"50%"},
        {L"%d done", L"50 done"},
        {L"%d%% loaded", L"50% loaded"},
        {L"%s", L"50%"},
        {L"%d of %d", L"50%"},
        {L"100%", L"50%"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << CString(c.format).ToUtf8());
        EXPECT_EQ(ProgressCaption(c.format, 50), CString(c.expected));
    }
}

}  // namespace

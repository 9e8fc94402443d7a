// The sensitivity-stage tile: selecting by a click (once, and only when enabled), and what it draws in single
// and separate mode, selected or not.
#include <gtest/gtest.h>

#include "SlidersTestSupport.h"
#include "gui/SkinResources.h"
#include "gui/widgets/DPIStageWindow.h"
#include "gui/widgets/WidgetText.h"
#include "platform/SelectGuard.h"

namespace {

using Note = CNotifyLog::Note;

// The frame, the selected frame and the value window each get their own colour, so a pixel shows
// which picture was drawn there.
constexpr COLORREF FRAME = RGB(20, 30, 40);
constexpr COLORREF FRAME_SELECTED = RGB(40, 30, 20);
constexpr COLORREF WINDOW = RGB(0, 90, 110);

class StageTiles : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WriteTestPicture(L"t_tile.bmp", 60, 90, [](int, int) { return FRAME; });
        WriteTestPicture(L"t_tile_sel.bmp", 60, 90, [](int, int) { return FRAME_SELECTED; });
        WriteTestPicture(L"t_tile_win.bmp", 40, 20, [](int, int) { return WINDOW; });
    }
    // A tile at (10, 10) of the parent: single window at (10, 30), the X and Y windows at (10, 30) and (10, 60).
    std::unique_ptr<CDPIStageWindow> MakeTile(int stage = 2)
    {
        auto tile = std::make_unique<CDPIStageWindow>(stage);
        tile->m_nItemId = 298;
        // The names decide the role of each picture: plain frame, selected frame, single value, X
        // value and Y value. The rectangles are relative to the tile, and the single and X windows
        // share a place because only one mode is drawn at a time.
        std::vector<DpiStagePictureRecord> pictures{
            {L"DPIFRAME", GetSkinPicture("t_tile.bmp"), nullptr, CRect(0, 0, 60, 90)},
            {L"DPIFRAMESELECTED", GetSkinPicture("t_tile_sel.bmp"), nullptr, CRect(0, 0, 60, 90)},
            {L"DPIWIN", GetSkinPicture("t_tile_win.bmp"), nullptr, CRect(10, 30, 50, 50)},
            {L"DPIWINX", GetSkinPicture("t_tile_win.bmp"), nullptr, CRect(10, 30, 50, 50)},
            {L"DPIWINY", GetSkinPicture("t_tile_win.bmp"), nullptr, CRect(10, 60, 50, 80)},
        };
        std::vector<DpiStageTextRecord> texts{{L"HEADING", L"Stage", CRect(0, 0, 60, 20)}};
        EXPECT_TRUE(tile->CreateFromXml(&m_parent, texts, pictures, CRect(10, 10, 70, 100)));
        tile->m_active = true;
        return tile;
    }
    // What the tile draws at (x, y) of its frame.
    // The program's own picture of a selected value window, at (x, y).
    static COLORREF SelectedWindowAt(int x, int y)
    {
        // This picture is not one the suite writes, so its colours are read from it at run time
        // rather than fixed in the tests.
        CBitmap* picture = GetSkinPicture("stageSelected.bmp");
        EXPECT_NE(picture, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CSelectGuard select(dc, picture->GetSafeHandle());
        return ::GetPixel(dc, x, y);
    }
    // Drawing also refreshes the tile's m_valueTexts, so a test may check those strings only after
    // a call of this.
    static COLORREF DrawnAt(CDPIStageWindow& tile, int x, int y)
    {
        CCanvasDC canvas(60, 90);
        tile.Draw(canvas.Dc());
        return canvas.Pixel(x, y);
    }

    CNotifyLog m_parent;
};

TEST_F(StageTiles, AClickSelectsAnEnabledTileOnceAndTellsTheParent)
{
    std::unique_ptr<CDPIStageWindow> tile = MakeTile(4);
    // The press alone is not what counts: the later clicks in this test send only the release,
    // which is where the selection happens.
    SendMouse(*tile, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    SendMouse(*tile, WM_LBUTTONUP, 5, 5);
    // m_notes is read directly, without Take, because a sent message has arrived by the time the
    // click returns.
    EXPECT_EQ(m_parent.m_notes, (std::vector<Note>{{UM_STAGE_SELECTED, 4, 298}})) << "sent, not posted";
    EXPECT_TRUE(tile->m_selected);
    // Emptied by hand, so the second release starts with no notes and a repeated report would show
    // up.
    m_parent.m_notes.clear();
    SendMouse(*tile, WM_LBUTTONUP, 5, 5);
    EXPECT_TRUE(m_parent.Take().empty()) << "a selected tile";
    std::unique_ptr<CDPIStageWindow> disabled = MakeTile();
    disabled->m_enabled = false;
    SendMouse(*disabled, WM_LBUTTONUP, 5, 5);
    EXPECT_TRUE(m_parent.Take().empty()) << "a disabled tile";
    EXPECT_FALSE(disabled->m_selected);
}

TEST_F(StageTiles, ASingleValueIsDrawnOverItsPictureAndSeparateValuesInBlackFields)
{
    std::unique_ptr<CDPIStageWindow> tile = MakeTile();
    tile->m_dpi = 800;
    // A point of the value field left of the centred number.
    EXPECT_EQ(DrawnAt(*tile, 14, 40), WINDOW) << "single mode: no black field";
    EXPECT_EQ(DrawnAt(*tile, 5, 5), FRAME);
    // Entry 0 holds the single value; entries 1 and 2 hold X and Y, filled in separate mode.
    EXPECT_EQ(tile->m_valueTexts[0], L"800");
    tile->m_separateXY = true;
    tile->m_dpiX = 400;
    tile->m_dpiY = 1600;
    // The same point as in single mode, now covered by the black field of the X value. The point
    // at y = 70 is its counterpart in the Y window, which starts at y = 60.
    EXPECT_EQ(DrawnAt(*tile, 14, 40), RGB(0, 0, 0));
    EXPECT_EQ(DrawnAt(*tile, 14, 70), RGB(0, 0, 0));
    // One pixel inside the picture's corner at (10, 30), so the black field leaves at least this
    // rim uncovered.
    EXPECT_EQ(DrawnAt(*tile, 11, 31), WINDOW) << "the picture's border around the field";
    EXPECT_EQ(tile->m_valueTexts[1], L"400");
    EXPECT_EQ(tile->m_valueTexts[2], L"1600");
}

TEST_F(StageTiles, ASelectedTileUsesTheSelectedPicturesAndKeepsItsBackground)
{
    std::unique_ptr<CDPIStageWindow> tile = MakeTile();
    tile->m_selected = true;
    EXPECT_EQ(DrawnAt(*tile, 5, 5), FRAME_SELECTED);
    // (14, 40) on the tile is (4, 10) within the value window, whose corner is at (10, 30), so the
    // two pixels correspond.
    EXPECT_EQ(DrawnAt(*tile, 14, 40), SelectedWindowAt(4, 10));
    // Without this the comparison above would prove nothing: the selected picture must differ from
    // the normal one at that point.
    EXPECT_NE(SelectedWindowAt(4, 10), WINDOW);
    CCanvasDC canvas(60, 90);
    // A marker colour, neither black nor any of the tile's own, so that erasing would be noticed.
    canvas.Dc().FillSolidRect(0, 0, 60, 90, RGB(9, 9, 9));
    // WM_ERASEBKGND carries the device context in WPARAM, so the tile can be made to erase a
    // canvas instead of the screen.
    tile->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc().GetSafeHdc()));
    EXPECT_EQ(canvas.Pixel(30, 45), RGB(9, 9, 9)) << "not blacked out";
    tile->m_selected = false;
    // The same canvas and message, with only m_selected changed: an unselected tile does fill its
    // background with black.
    tile->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc().GetSafeHdc()));
    EXPECT_EQ(canvas.Pixel(30, 45), RGB(0, 0, 0));
}

TEST_F(StageTiles, TheHeadingIsTranslatedCasedAndBrokenAtItsFirstEscape)
{
    std::unique_ptr<CDPIStageWindow> tile = MakeTile();
    EXPECT_EQ(tile->m_heading, L"Stage");
    // Set before the heading, because the casing is applied when SetHeading stores the text.
    tile->m_capsMode = CAPS_UPPER;
    // Only the first escape becomes a real line break. The second stays as the two characters
    // backslash and n, and upper-casing turns them into \N.
    tile->SetHeading(L"stage\\ntwo\\nthree");
    EXPECT_EQ(tile->m_heading, L"STAGE\r\nTWO\\NTHREE");
}

}  // namespace

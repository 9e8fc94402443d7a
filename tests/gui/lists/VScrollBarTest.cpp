// The skinned scroll bar: its geometry from the pictures, the thumb placed from the target's scroll position,
// what real clicks and drags post to the target (and when), and what it draws.
#include <gtest/gtest.h>

#include <array>

#include "../LayoutTestSupport.h"
#include "ListsTestSupport.h"
#include "gui/widgets/VScrollBar.h"
#include "gui/widgets/VScrollBarMyMy.h"

namespace {

using Scroll = CScrollTarget::Scroll;

// The same as the width of the test skin's pictures.
constexpr int BAR_WIDTH = 14;

class ScrollBars : public testing::Test {
protected:
    // A bar of the given height beside the target; nMax 99 is a list of 100 rows, 20 to a page.
    template <class Bar = CVScrollBar>
    std::unique_ptr<Bar> MakeBar(int height = 200)
    {
        auto bar = std::make_unique<Bar>(BAR_WIDTH, &m_target);
        // The pictures come before Create, which works out the geometry from them.
        bar->SetBitmaps(m_skin.skin);
        // Create can fail and still leave a window, so its result is kept apart from the returned
        // bar. Each call of MakeBar overwrites it.
        m_created = bar->Create(L"", VSCROLL_STYLE, CRect(100, 0, 100 + BAR_WIDTH, height), &m_parent, 0xFFFF);
        bar->m_crBack = RGB(1, 2, 3);
        return bar;
    }
    // The steps end on timers: waits (up to a second, for a loaded machine) until count messages arrived.
    void PumpUntilScrolls(size_t count)
    {
        // 50 rounds of 20 milliseconds make the second; the loop ends early once enough messages
        // are there.
        for (int i = 0; i < 50 && m_target.m_scrolls.size() < count; ++i)
            PumpMessages(20);
    }
    void Press(CWnd& bar, int y) { bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y)); }
    void Release(CWnd& bar, int y) { bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, y)); }

    // The target is a child of this window and is declared after it, so it is destroyed first. The
    // bars are locals of the tests and go before both.
    CTestParent m_parent;
    CScrollTarget m_target{&m_parent};
    TestScrollSkin m_skin;
    bool m_created = false;
};

TEST_F(ScrollBars, GeometryComesFromThePicturesAndTheBarsHeight)
{
    auto bar = MakeBar();
    ASSERT_TRUE(m_created);
    // The top piece and the up arrow take 10 + 12 = 22 rows. From below, 200 - 22 = 178. The thumb
    // of 20 can then move 178 - 22 - 20 = 136 rows.
    EXPECT_EQ(bar->m_thumbLimitTop, 22);
    EXPECT_EQ(bar->m_thumbLimitBottom, 178);
    EXPECT_EQ(bar->m_travel, 136);
    EXPECT_EQ(bar->m_halfThumb, 10);
    EXPECT_EQ(bar->m_rcUp, CRect(0, 10, BAR_WIDTH, 22));
    EXPECT_EQ(bar->m_rcDown, CRect(0, 178, BAR_WIDTH, 190));
    EXPECT_EQ(bar->m_thumbTop, 22);
}

TEST_F(ScrollBars, ABarTooShortOrWithoutPicturesFailsAndKeepsItsLimitsAtZero)
{
    // The five pieces are 64 rows high together.
    for (int height : {64, 40}) {
        SCOPED_TRACE(height);
        auto bar = MakeBar(height);
        EXPECT_FALSE(m_created);
        EXPECT_NE(bar->m_hWnd, nullptr) << "the window exists all the same";
        EXPECT_EQ(bar->m_thumbLimitBottom, 0);
        EXPECT_EQ(bar->m_travel, 0);
    }
    // The left side runs first, so m_created is the result of this very call.
    EXPECT_TRUE(MakeBar(65) != nullptr && m_created);

    CVScrollBar bare(BAR_WIDTH, &m_target);
    EXPECT_FALSE(bare.Create(L"", VSCROLL_STYLE, CRect(0, 0, BAR_WIDTH, 200), &m_parent, 0xFFFF));
    // Pictures that arrive after Create do not bring the geometry back: the limits stay at zero.
    bare.SetBitmaps(m_skin.skin);
    EXPECT_EQ(bare.m_thumbLimitTop, 0);
    EXPECT_EQ(bare.m_rcUp, CRect());
    EXPECT_EQ(bare.m_travel, 0);
}

TEST_F(ScrollBars, TheThumbFollowsTheTargetsPosition)
{
    struct Row {
        const char* name;
        int max, page, pos;
        int thumbTop;
    };
    // The number of positions is max - page + 1, here 80, so one position is 136 / 80 = 1.7 rows
    // and the last puts the thumb at 22 + 136 = 158. With max 19 the count is 0, and the thumb
    // must stay at the top.
    constexpr std::array rows{
        Row{"middle", 99, 20, 40, 90},  // 22 + trunc(136 / 80 * 40)
        Row{"top", 99, 20, 0, 22},
        Row{"last position", 99, 20, 80, 158},
        Row{"nothing to scroll", 19, 20, 0, 22},
        Row{"position beyond the end is clamped", 99, 20, 200, 158},
    };
    auto bar = MakeBar();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_target.SetScroll(row.max, row.page, row.pos);
        bar->UpdateThumb();
        EXPECT_EQ(bar->m_thumbTop, row.thumbTop);
    }
}

// These take the mouse capture (and the popups the focus), which belong to the whole display.
using ScrollBarsDesktop = ScrollBars;

TEST_F(ScrollBarsDesktop, DraggingTheThumbPostsEachNewPositionOnce)
{
    auto bar = MakeBar();
    m_target.SetScroll(99, 20, 0);
    bar->UpdateThumb();
    // The thumb covers rows 22 to 41, so this press takes hold of it.
    Press(*bar, 30);
    ASSERT_TRUE(bar->m_dragging);
    EXPECT_EQ(::GetCapture(), bar->m_hWnd);
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 100));  // thumb top 90
    // The second move to the same place must post nothing, as the position has not changed.
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 100));
    // The thumb is centred on the mouse: 100 less half a thumb is 90. That is 68 rows below the
    // limit, and 68 / 1.7 gives position 40.
    EXPECT_EQ(bar->m_thumbTop, 90);
    PumpMessages();
    EXPECT_EQ(m_target.m_scrolls, (std::vector<Scroll>{{SB_THUMBTRACK, 40}}));

    m_target.m_scrolls.clear();
    Release(*bar, 100);
    EXPECT_EQ(::GetCapture(), m_target.m_hWnd) << "the capture goes back to the target";
    // The end of scrolling comes from a timer, so emptying the queue once may be too early.
    PumpUntilScrolls(1);
    EXPECT_EQ(m_target.m_scrolls, (std::vector<Scroll>{{SB_ENDSCROLL, 0}}));
}

TEST_F(ScrollBarsDesktop, TheReportListsTwinMapsADragByItsOwnRule)
{
    struct Row {
        const char* name;
        int max, page;
        int y;
        int posted;
    };
    // The plain bar posts 40 for the same mouse row and range 80, so the first row tells the two
    // rules apart. In the second, dividing by the range of 3 itself would give trunc(90 / 48.7) =
    // 1; the extra step makes it 2.
    constexpr std::array rows{
        Row{"range 80", 99, 20, 100, 49},                           // trunc(90 / (146 / 80))
        Row{"a small range counts one more step", 22, 20, 100, 2},  // range 3: trunc(90 / (146 / 4))
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto bar = MakeBar<CVScrollBarMyMy>();
        m_target.SetScroll(row.max, row.page, 0);
        m_target.m_scrolls.clear();
        Press(*bar, 30);
        bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, row.y));
        PumpMessages();
        ASSERT_FALSE(m_target.m_scrolls.empty());
        // Only the first message is compared; the press and the move may lead to others.
        EXPECT_EQ(m_target.m_scrolls.front(), (Scroll{SB_THUMBTRACK, row.posted}));
        Release(*bar, row.y);
    }
}

TEST_F(ScrollBarsDesktop, ATwinWithoutTravelPostsNoPosition)
{
    // 60 rows are fewer than the 64 the pieces need, so Create fails and the travel stays zero.
    auto bar = MakeBar<CVScrollBarMyMy>(60);
    ASSERT_FALSE(m_created);
    m_target.SetScroll(99, 20, 0);
    Press(*bar, 0);
    // Set by hand, so that the move is treated as a drag even though this bar has no thumb to take
    // hold of. The case that matters is a drag that would have to divide by a travel of zero.
    bar->m_dragging = true;
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 30));
    PumpMessages();
    for (const Scroll& scroll : m_target.m_scrolls)
        EXPECT_NE(scroll.code, static_cast<UINT>(SB_THUMBTRACK));
}

TEST_F(ScrollBars, AReleaseInTheTrackPagesAndTheLastPageJumpsToTheEnd)
{
    auto bar = MakeBar();
    m_target.SetScroll(99, 20, 0);
    bar->UpdateThumb();
    // The release alone pages; no press came before it. The thumb covers 22 to 41, so row 150 is
    // below it.
    Release(*bar, 150);
    PumpUntilScrolls(2);
    EXPECT_EQ(m_target.m_scrolls, (std::vector<Scroll>{{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));

    m_target.m_scrolls.clear();
    // At position 60 the thumb covers 124 to 143. One more page of 20 would reach 80, the last
    // position, so the bar posts that position and no page step.
    m_target.SetScroll(99, 20, 60);
    bar->UpdateThumb();
    Release(*bar, 170);
    PumpUntilScrolls(2);
    EXPECT_EQ(m_target.m_scrolls, (std::vector<Scroll>{{SB_THUMBPOSITION, 80}, {SB_ENDSCROLL, 0}}));
    // The target only records what it is sent, so the new position can have been set by the bar
    // alone.
    EXPECT_EQ(::GetScrollPos(m_target, SB_VERT), 80) << "the jump timer set the position";
    EXPECT_EQ(bar->m_thumbTop, 158);

    m_target.m_scrolls.clear();
    // Row 25 is just inside the track, which begins at 22, and the thumb now stands at 158.
    Release(*bar, 25);  // above the thumb
    PumpUntilScrolls(2);
    EXPECT_EQ(m_target.m_scrolls, (std::vector<Scroll>{{SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}));
}

TEST_F(ScrollBars, ArrowsStepOnTheReleaseOfAPressOnThem)
{
    struct Row {
        const char* name;
        int pressY, releaseY;
        std::vector<Scroll> expected;
    };
    // The up arrow covers rows 10 to 21 and the down arrow 178 to 189. Press and release may be on
    // different rows of one arrow, but both must be on it. Row 5 is the top piece, so that press
    // does not arm an arrow.
    const std::array rows{
        Row{"up arrow", 15, 15, {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}},
        Row{"down arrow", 180, 185, {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}},
        Row{"pressed elsewhere", 5, 185, {}},
        Row{"pressed on the other arrow", 15, 185, {}},
    };
    auto bar = MakeBar();
    // The target does not move when a step is posted, so each row starts from the same position.
    m_target.SetScroll(99, 20, 40);
    bar->UpdateThumb();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_target.m_scrolls.clear();
        Press(*bar, row.pressY);
        Release(*bar, row.releaseY);
        // Where nothing is expected this returns at once; the pump after it gives an unwanted
        // message the chance to show up.
        PumpUntilScrolls(row.expected.size());
        PumpMessages();
        EXPECT_EQ(m_target.m_scrolls, row.expected);
    }
}

TEST_F(ScrollBars, TheBarDrawsItsPiecesAndTheThumb)
{
    auto bar = MakeBar();
    m_target.SetScroll(99, 20, 40);
    bar->UpdateThumb();
    CCanvas canvas(BAR_WIDTH, 200);
    bar->Paint(canvas.Dc());
    struct Row {
        int y;
        COLORREF color;
    };
    // The rows sit on both sides of the joints, so a piece that is one pixel off is noticed. At
    // position 40 the thumb covers 90 to 109.
    for (Row row : {Row{0, SKIN_TOP}, Row{9, SKIN_TOP}, Row{10, SKIN_AUP}, Row{30, SKIN_SPN}, Row{90, SKIN_TMB},
                    Row{109, SKIN_TMB}, Row{110, SKIN_SPN}, Row{178, SKIN_ADN}, Row{189, SKIN_ADN}, Row{190, SKIN_BOT},
                    Row{199, SKIN_BOT}}) {
        SCOPED_TRACE(row.y);
        EXPECT_EQ(canvas.Pixel(7, row.y), row.color);
    }
}

TEST_F(ScrollBars, WithNothingToScrollOnlyTheTwinDrawsItsPictures)
{
    // Max 19 with a page of 20 leaves no position to scroll to.
    m_target.SetScroll(19, 20, 0);
    auto bar = MakeBar();
    auto twin = MakeBar<CVScrollBarMyMy>();
    // Two canvases, so that what one bar draws cannot hide what the other leaves out.
    CCanvas plain(BAR_WIDTH, 200), drawn(BAR_WIDTH, 200);
    bar->Paint(plain.Dc());
    twin->Paint(drawn.Dc());
    EXPECT_EQ(plain.Pixel(7, 0), RGB(1, 2, 3)) << "the background only";
    EXPECT_EQ(plain.Pixel(7, 30), RGB(1, 2, 3));
    EXPECT_EQ(drawn.Pixel(7, 0), SKIN_TOP);
    EXPECT_EQ(drawn.Pixel(7, 30), SKIN_TMB) << "the thumb at the top";
}

TEST_F(ScrollBars, ABorderLineIsDrawnAtTheLeftAndThePiecesMoveRight)
{
    // Changed before MakeBar, which hands the skin to the bar.
    m_skin.skin.borderWidth = 3;
    auto bar = MakeBar();
    bar->m_crLine = RGB(9, 8, 7);
    m_target.SetScroll(99, 20, 0);
    CCanvas canvas(BAR_WIDTH, 200);
    bar->Paint(canvas.Dc());
    // Half of 3, rounded down.
    EXPECT_EQ(bar->m_nBorderHalfDown, 1);
    for (int x : {0, 1, 2})
        EXPECT_EQ(canvas.Pixel(x, 100), RGB(9, 8, 7)) << x;
    // The line takes columns 0 to 2, so the first column of the top piece is 3.
    EXPECT_EQ(canvas.Pixel(3, 0), SKIN_TOP);
}

}  // namespace

// The colour palette: its colours, layout, keyboard moves and placement, and the popup window driven by real mouse
// and key messages, with what it reports to the window it notifies.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "LayoutTestSupport.h"
#include "gui/widgets/ColorMessages.h"
#include "gui/widgets/FODropColorPaletteControl.h"
#include "gui/widgets/FOPopupColorPaletteWnd.h"
#include "platform/SelectGuard.h"

namespace {

using Palette = CFODropColorPaletteControl;

// One message as the palette itself sends it. For UM_COLOR_PICKED the colour is in wp and the code
// in lp, the reverse of what the colour button passes on to its page; code 0 marks a final choice
// and COLOR_CODE_PREVIEW a passing one.
struct Posted {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    friend bool operator==(const Posted&, const Posted&) = default;
};

std::ostream& operator<<(std::ostream& out, const Posted& p)
{
    return out << "{" << p.msg - WM_USER << ", 0x" << std::hex << p.wp << ", " << std::dec << p.lp << "}";
}

// The window the palette notifies: it records the palette's messages.
class CColorLog : public CTestParent {
public:
    std::vector<Posted> m_posted;

protected:
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        // Keeps just the colour messages, which must be numbered consecutively for this test to
        // hold. The window's other traffic is left to the default handling, so tests can compare
        // exact counts.
        if (msg < UM_COLOR_PICKED || msg > UM_COLOR_CUSTOM)
            return false;
        m_posted.push_back({msg, wp, lp});
        result = 0;
        return true;
    }
};

// Cells are numbered along the rows, 8 to a row, while the shades run down the columns: cells 0, 8
// and 40 are the top, second and last of column 0 and go from white through light grey to black.
TEST(ColorPalette, CellsTakeTheTableColumnByColumn)
{
    struct Row {
        int cell;
        COLORREF color;
    };
    constexpr std::array rows{Row{0, 0xFFFFFF},  Row{8, 0xE0E0E0},  Row{1, 0xC0C0FF}, Row{23, 0xB469FF},
                              Row{40, 0x000000}, Row{47, 0x400040}, Row{2, 0xC0E0FF}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cell);
        EXPECT_EQ(Palette::CellColor(row.cell), row.color);
    }
    // The palette is opened with a colour and finds the highlighted cell from it, so two cells of
    // the same colour would make that ambiguous.
    std::set<COLORREF> all;
    for (int cell = 0; cell < Palette::CELLS; ++cell)
        all.insert(Palette::CellColor(cell));
    EXPECT_EQ(all.size(), 48u) << "a colour names its cell";
}

TEST(ColorPalette, ArrowKeysWrapExceptLeftAtTheFirstCell)
{
    struct Row {
        const char* name;
        int from;
        UINT vk;
        int to;
    };
    // Left and right run through the cells as one sequence, so 7 goes to 8 across the row end. Up
    // and down move by 8 and wrap within the column: 3 - 8 + 48 = 43, and 43 + 8 - 48 = 3.
    constexpr std::array rows{Row{"right on the last cell", 47, VK_RIGHT, 0},
                              Row{"right at a row's end", 7, VK_RIGHT, 8},
                              Row{"left on cell 0", 0, VK_LEFT, 0},
                              Row{"left at a row's start", 8, VK_LEFT, 7},
                              Row{"up from the top row", 3, VK_UP, 43},
                              Row{"down from the bottom", 43, VK_DOWN, 3},
                              Row{"down", 10, VK_DOWN, 18},
                              Row{"another key", 10, VK_HOME, 10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Palette::MoveCell(row.from, row.vk), row.to);
    }
}

TEST(ColorPalette, LaysOutTheButtonsClientAreaIntoCellsAndTheCustomButton)
{
    Palette palette(RGB(1, 2, 3));
    // No parent window is needed, since the layout depends on the rectangle alone.
    palette.Create(nullptr, RGB(0xFF, 0, 0), CRect(0, 0, 200, 150));
    EXPECT_EQ(palette.GetCustomRect(), CRect(4, 121, 196, 146));
    // Six rows share the 118 pixels from 4 to 122, which does not divide evenly. Each edge is 4 +
    // row * 118 / 6 rounded down, for example 4 + 236 / 6 = 43 for row 2, so rows are 19 or 20
    // high and meet without gaps.
    const int rowEdges[] = {4, 23, 43, 63, 82, 102, 122};
    for (int row = 0; row < Palette::ROWS; ++row) {
        SCOPED_TRACE(row);
        // Column 3 in each row: the width of 192 gives 24 per column, so it runs from 4 + 3 * 24 =
        // 76 to 100.
        const CRect& cell = palette.GetCell(row * 8 + 3).m_rect;
        EXPECT_EQ(cell, CRect(76, rowEdges[row], 100, rowEdges[row + 1]));
    }
    EXPECT_EQ(palette.GetCell(0).m_frameColor, RGB(1, 2, 3));
    EXPECT_EQ(palette.CurrentCell(), 2 * 8 + 1);
    EXPECT_EQ(palette.GetCaption(), L"$Custom") << "no language knows the key here";
}

TEST(ColorPalette, APopupOpensBelowItsAnchorUnlessItWouldLeaveTheWorkArea)
{
    const CRect work(0, 0, 1000, 700);
    const CSize size(200, 150);
    struct Row {
        const char* name;
        DWORD style;
        CRect anchor;
        CPoint place;
    };
    // The popup is 200 by 150 in a work area of 1000 by 700. Below the second anchor it would end
    // at 580 + 150 = 730, so it moves above, to 560 - 150 = 410. The third would reach 1100, so
    // its right edge is aligned with the anchor's: 980 - 200 = 780. Without bit 0 the popup starts
    // at the anchor's right edge, and the last row flips it to the left side: 850 - 200 = 650.
    const std::array rows{
        Row{"below, from the left edge", 1, CRect(100, 100, 180, 120), CPoint(100, 120)},
        Row{"above near the bottom", 1, CRect(100, 560, 180, 580), CPoint(100, 410)},
        Row{"right edges aligned near the right", 1, CRect(900, 100, 980, 120), CPoint(780, 120)},
        Row{"without bit 0: from the right edge", 0, CRect(100, 100, 180, 120), CPoint(180, 120)},
        Row{"without bit 0, near the right", 0, CRect(850, 100, 930, 120), CPoint(650, 120)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CFOPopupColorPaletteWnd::PlacePopup(row.style, row.anchor, size, work), row.place);
    }
}

// The palette window is activated and closes when it loses activation, and a click takes the capture: they belong to
// the whole display.
class ColorPaletteDesktop : public testing::Test {
protected:
    // May be called repeatedly in a test; each call replaces the palette and refreshes m_control,
    // which points into it and is invalid once the old palette is gone. Pumping and then clearing
    // the log removes whatever opening caused, so tests count just their own messages.
    void Open(COLORREF color)
    {
        m_palette = std::make_unique<CFOPopupColorPaletteWnd>(RGB(0x80, 0x80, 0x80));
        // The style is WS_POPUP and WS_VISIBLE plus bit 0, which places the popup from the
        // anchor's left edge.
        ASSERT_TRUE(m_palette->CreatePopup(0x90000001, CRect(50, 50, 120, 70), &m_log, color, 200, 150));
        m_control = m_palette->GetControl();
        PumpMessages();
        m_log.m_posted.clear();
    }
    void Key(UINT vk)
    {
        m_palette->SendMessage(WM_KEYDOWN, vk, 1);
        PumpMessages();
    }
    // Press and release go to the same point, and the log is filled only by the pump that follows.
    void Click(CPoint point)
    {
        m_palette->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        m_palette->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        PumpMessages();
    }
    // Reads the window's own style bit, so the state of other windows does not matter.
    bool Visible() const { return (m_palette->GetStyle() & WS_VISIBLE) != 0; }
    // Draws the control into a canvas of the 200 by 150 client size that Open asks for, so canvas
    // and cell coordinates match.
    COLORREF PixelAt(int x, int y)
    {
        CBitmap canvas = MakeCanvas(200, 150);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CSelectGuard select(dc, canvas.GetSafeHandle());
        m_control->Draw(dc);
        return ::GetPixel(dc, x, y);
    }

    CColorLog m_log;
    std::unique_ptr<CFOPopupColorPaletteWnd> m_palette;
    Palette* m_control = nullptr;
};

TEST_F(ColorPaletteDesktop, OpensWithItsClientSizeBelowTheAnchor)
{
    Open(0xFFFFFF);
    CRect window;
    m_palette->GetWindowRect(&window);
    // Client and window size are equal, so the popup has no border of its own. Its top is the
    // anchor's bottom, 70.
    EXPECT_EQ(window, CRect(50, 70, 250, 220));
    EXPECT_TRUE(Visible());
    // Asks for arrow keys (1), Tab (2) and characters (0x80), which a dialog would otherwise use
    // for its own navigation.
    EXPECT_EQ(m_palette->SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(0x83));
}

TEST_F(ColorPaletteDesktop, ArrowsPreviewAndEnterChoosesOnce)
{
    Open(Palette::CellColor(47));
    Key(VK_RIGHT);
    EXPECT_EQ(m_control->CurrentCell(), 0);
    Key(VK_LEFT);
    EXPECT_EQ(m_control->CurrentCell(), 0);
    const Posted white{UM_COLOR_PICKED, 0xFFFFFF, COLOR_CODE_PREVIEW};
    // The second key leaves the highlight on cell 0 but still reports a preview, hence two equal
    // entries.
    std::vector<Posted> previews{white, white};
    EXPECT_EQ(m_log.m_posted, previews);
    EXPECT_TRUE(Visible()) << "a preview keeps the palette open";

    // Down moves from cell 0 to cell 8 and adds the third message; Enter adds the fourth, with
    // code 0.
    Key(VK_DOWN);
    Key(VK_RETURN);
    m_palette->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);  // hiding deactivates it
    PumpMessages();
    ASSERT_EQ(m_log.m_posted.size(), 4u) << "no second choice on deactivation";
    EXPECT_EQ(m_log.m_posted[3], (Posted{UM_COLOR_PICKED, 0xE0E0E0, 0}));
    EXPECT_FALSE(Visible());
}

TEST_F(ColorPaletteDesktop, ClicksChooseACellOrAskForACustomColour)
{
    struct Row {
        const char* name;
        CPoint point;
        Posted posted;
    };
    // The point (80, 30) lies in column 3, x from 76 to 100, and row 1, y from 23 to 43, which is
    // cell 11. The custom button reports the current colour, so that the receiver can offer it as
    // a starting point.
    const std::array rows{Row{"a cell", CPoint(80, 30), {UM_COLOR_PICKED, Palette::CellColor(8 + 3), 0}},
                          Row{"the custom button", CPoint(100, 130), {UM_COLOR_CUSTOM, 0x00FF00, 0}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open(0x00FF00);
        Click(row.point);
        ASSERT_EQ(m_log.m_posted.size(), 1u);
        EXPECT_EQ(m_log.m_posted[0], row.posted);
        EXPECT_FALSE(Visible());
        EXPECT_FALSE(m_control->IsCustomHot()) << "the button is released";
    }
}

TEST_F(ColorPaletteDesktop, DeactivationChoosesTheHighlightAndEscapeCancels)
{
    Open(0x808080);
    m_palette->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    PumpMessages();
    EXPECT_EQ(m_log.m_posted, (std::vector<Posted>{{UM_COLOR_PICKED, 0x808080, 0}}));

    Open(0x808080);
    Key(VK_UP);
    Key(VK_ESCAPE);
    ASSERT_EQ(m_log.m_posted.size(), 2u);
    // A cancel carries the highlighted colour, not the opening one: Up moved from cell 24 to cell
    // 16, 0xC0C0C0. A receiver that wants the old colour back must have kept it.
    EXPECT_EQ(m_log.m_posted[1], (Posted{UM_COLOR_CANCEL, 0xC0C0C0, 0}));
    EXPECT_FALSE(Visible());
}

TEST_F(ColorPaletteDesktop, ACustomColourShowsInTheCustomButtonAndArrowsStartAtCellZero)
{
    const COLORREF custom = RGB(12, 34, 56);
    Open(custom);
    // No cell has this colour, so there is no highlight.
    EXPECT_EQ(m_control->CurrentCell(), -1);
    EXPECT_EQ(PixelAt(185, 133), custom) << "the swatch at the custom button's right end";
    EXPECT_EQ(PixelAt(196 - 23, 130), RGB(0x80, 0x80, 0x80)) << "the swatch frame";
    EXPECT_EQ(PixelAt(150, 123), RGB(0, 0, 0)) << "the caption area";
    // With no highlight the move counts from cell 0, so Right lands on 1.
    Key(VK_RIGHT);
    EXPECT_EQ(m_control->CurrentCell(), 1);
}

TEST_F(ColorPaletteDesktop, DrawsCellsFramesAndTheSelection)
{
    Open(Palette::CellColor(9));
    const CRect cell = m_control->GetCell(9).m_rect;  // {28, 23, 52, 43}
    EXPECT_EQ(PixelAt(cell.left + 12, cell.top + 10), Palette::CellColor(9));
    // The selected cell has white where an ordinary cell has its grey frame, one pixel in from the
    // left edge; the check on cell 20 below reads the same column.
    EXPECT_EQ(PixelAt(cell.left + 1, cell.top + 5), RGB(0xFF, 0xFF, 0xFF)) << "the selection's white frame";
    const CRect other = m_control->GetCell(20).m_rect;
    EXPECT_EQ(PixelAt(other.left, other.top + 5), RGB(0, 0, 0)) << "the black cell edge";
    EXPECT_EQ(PixelAt(other.left + 1, other.top + 5), RGB(0x80, 0x80, 0x80)) << "the cell frame";
    EXPECT_EQ(PixelAt(0, 75), RGB(0x80, 0x80, 0x80)) << "the palette frame";
}

}  // namespace

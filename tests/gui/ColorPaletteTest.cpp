// The colour palette: its colours, layout (with and without the custom button), frame styles, system colours,
// keyboard moves and placement; the popup window driven by mouse and key messages and a palette on a page driven
// by the real pointer and keys, with what each reports to the window it notifies; both saved as
// build/artifacts/palettes.bmp for people to look at.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "LayoutTestSupport.h"
#include "ScreenshotPage.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/SkinResources.h"
#include "gui/widgets/ColorMessages.h"
#include "gui/widgets/FODropColorPaletteControl.h"
#include "gui/widgets/FOPopupColorPaletteWnd.h"
#include "gui/widgets/PaletteSysColors.h"
#include "platform/SelectGuard.h"
#include "tests/support/RealInput.h"

namespace {

using Palette = CFODropColorPaletteControl;

// One recorded notification. The defaulted comparison lets a test match a whole vector of them at
// once, so order, count and both parameters are checked together.
struct Posted {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    friend bool operator==(const Posted&, const Posted&) = default;
};

// Failure messages show the message as its distance from WM_USER and the colour in hex. The stream
// is set back to decimal before lp, so a -1 there prints as -1 and later output isn't left in hex.
std::ostream& operator<<(std::ostream& out, const Posted& p)
{
    return out << "{" << p.msg - WM_USER << ", 0x" << std::hex << p.wp << ", " << std::dec << p.lp << "}";
}

// The window the palette notifies: it records the palette's messages.
class CColorLog : public CTestParent {
public:
    // Grows in order of arrival. Nothing here empties it, so a test clears it between steps or
    // counts the earlier messages in.
    std::vector<Posted> m_posted;

protected:
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        // The range check relies on the palette's message numbers lying together, with
        // UM_COLOR_CANCEL between the two ends. A new palette message outside the range would go
        // unrecorded, and a test expecting silence would still pass.
        if (msg < UM_COLOR_PICKED || msg > UM_COLOR_CUSTOM)
            return false;
        m_posted.push_back({msg, wp, lp});
        result = 0;
        return true;
    }
};

TEST(ColorPalette, CellsTakeTheTableColumnByColumn)
{
    struct Row {
        int cell;
        COLORREF color;
    };
    // The literals are COLORREFs, so the lowest byte is red: 0xC0C0FF is a light red and 0xB469FF
    // is red 0xFF, green 0x69, blue 0xB4. Cells count along the rows, eight to a row, so cell 8 is
    // the first of the second row and cell 23 the last of the third.
    constexpr std::array rows{Row{0, 0xFFFFFF},  Row{8, 0xE0E0E0},  Row{1, 0xC0C0FF}, Row{23, 0xB469FF},
                              Row{40, 0x000000}, Row{47, 0x400040}, Row{2, 0xC0E0FF}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cell);
        EXPECT_EQ(Palette::CellColor(row.cell), row.color);
    }
    // A set drops duplicates, so 48 entries (6 rows of 8) prove that no two cells share a colour.
    // The palette is opened with a colour and reports a current cell for it, which is only
    // unambiguous while this holds.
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
    // The moves step by 1 or by 8 within 48 cells: right from 47 gives 48, which wraps to 0; up
    // from 3 gives -5, which wraps to 43; down from 43 gives 51, which wraps to 3. Left on cell 0
    // is the exception and stays put, and a key that is no arrow returns the cell it was given.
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
    palette.Create(nullptr, RGB(0xFF, 0, 0), CRect(0, 0, 200, 150), true);
    // A margin of 4 is left at the sides and the bottom of the 200 by 150 area, which gives the
    // button x 4 to 196 and a bottom edge at 146.
    EXPECT_EQ(palette.GetCustomRect(), CRect(4, 121, 196, 146));
    // The cells share the 118 pixels from 4 to 122, and 118 does not divide by six. Each edge is 4
    // + row * 118 / 6 rounded down, so row 1 starts at 4 + 19 = 23 and row 2 at 4 + 39 = 43. Rows
    // are therefore 19 or 20 pixels high, but they meet without gaps. Adding up one fixed row
    // height would drift away from these numbers.
    const int rowEdges[] = {4, 23, 43, 63, 82, 102, 122};
    for (int row = 0; row < Palette::ROWS; ++row) {
        SCOPED_TRACE(row);
        // Column 3 of each row. The width of 192 divides evenly into eight columns of 24, so its
        // left edge is 4 + 3 * 24 = 76 in every row.
        const CRect& cell = palette.GetCell(row * 8 + 3).m_rect;
        EXPECT_EQ(cell, CRect(76, rowEdges[row], 100, rowEdges[row + 1]));
    }
    EXPECT_EQ(palette.GetCell(0).m_frameColor, RGB(1, 2, 3));
    // Pure red is in the table at row 2, column 1, so creating the palette with that colour also
    // selects its cell, 17.
    EXPECT_EQ(palette.CurrentCell(), 2 * 8 + 1);
    EXPECT_EQ(palette.GetCaption(), L"$Custom") << "no language knows the key here";
}

TEST(ColorPalette, WithoutTheCustomButtonTheCellsTakeItsPlace)
{
    Palette palette(RGB(1, 2, 3));
    palette.Create(nullptr, 0x123456, CRect(0, 0, 200, 150), false);
    // Called after Create on purpose: the switch has to lay the cells out again for the area the
    // palette already has, not just set a flag for later.
    palette.SetHasCustom(false);
    EXPECT_TRUE(palette.GetCustomRect().IsRectEmpty());
    const int rowEdges[] = {4, 27, 51, 75, 98, 122, 146};  // 142 rows in six
    for (int row = 0; row < Palette::ROWS; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(palette.GetCell(row * 8).m_rect, CRect(4, rowEdges[row], 28, rowEdges[row + 1]));
    }
    // Column (100 - 4) / 24 = 4, and y 135 falls in the last row, 122 to 146, so the answer is
    // cell 44. With the button present the same point lies inside its rectangle, which is why the
    // hot state is checked as well.
    EXPECT_EQ(palette.TrackPoint(CPoint(100, 135)), 5 * 8 + 4) << "where the button was: a cell";
    EXPECT_FALSE(palette.IsCustomHot());
    palette.SetHasCustom(true);
    EXPECT_EQ(palette.GetCustomRect(), CRect(4, 121, 196, 146)) << "and back";
}

// The four 3D colours in the palette's record, set to colours of the test's own while it lives.
class CTestSysColors {
public:
    // The whole record is saved, though only four fields are replaced. It is global and shared by
    // every palette in the process, so the destructor puts it back even when a test leaves early.
    // Each replacement has its own red value, so a pixel tells which field it was drawn from.
    CTestSysColors() : m_saved(g_paletteSysColors)
    {
        g_paletteSysColors.light3D = RGB(10, 0, 0);
        g_paletteSysColors.darkShadow3D = RGB(20, 0, 0);
        g_paletteSysColors.btnHighlight = RGB(30, 0, 0);
        g_paletteSysColors.btnShadow = RGB(40, 0, 0);
    }
    ~CTestSysColors() { g_paletteSysColors = m_saved; }

private:
    PaletteSysColors m_saved;
};

// FrameStyle takes the outer edge first and the inner edge second, and an omitted inner edge draws
// nothing. Raised and sunken edges take their two colours from the system record, while a flat
// edge uses the palette's own frame colour on all four sides.
TEST(ColorPalette, AFrameStyleIsTwoEdgesInTheFrameOrTheSystemsColours)
{
    CTestSysColors sys;
    constexpr COLORREF BACK = RGB(1, 1, 1), FRAME = RGB(0, 99, 0);
    constexpr COLORREF LIGHT = RGB(10, 0, 0), DARK = RGB(20, 0, 0), HIGH = RGB(30, 0, 0), SHADOW = RGB(40, 0, 0);
    struct Row {
        const char* name;
        int style;
        COLORREF outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    };
    // Raised and sunken swap light and dark, and the outer and inner edges use different pairs:
    // raised is LIGHT over DARK outside but HIGH over SHADOW inside. In the last row 18 acts as 18
    // - 16 = 2, which draws the same as the flat outer edge.
    const std::array rows{
        Row{"none", 0, BACK, BACK, BACK, BACK},
        Row{"the palette's own: flat outside", Palette::DEFAULT_FRAME_STYLE, FRAME, FRAME, BACK, BACK},
        Row{"raised outside", Palette::FrameStyle(Palette::FRAMEEDGE_RAISED), LIGHT, DARK, BACK, BACK},
        Row{"sunken outside", Palette::FrameStyle(Palette::FRAMEEDGE_SUNKEN), SHADOW, HIGH, BACK, BACK},
        Row{"raised both", Palette::FrameStyle(Palette::FRAMEEDGE_RAISED, Palette::FRAMEEDGE_RAISED), LIGHT, DARK, HIGH,
            SHADOW},
        Row{"sunken both", Palette::FrameStyle(Palette::FRAMEEDGE_SUNKEN, Palette::FRAMEEDGE_SUNKEN), SHADOW, HIGH,
            DARK, LIGHT},
        Row{"flat inside a sunken edge", Palette::FrameStyle(Palette::FRAMEEDGE_SUNKEN, Palette::FRAMEEDGE_FLAT),
            SHADOW, HIGH, FRAME, FRAME},
        Row{"a style past 15 wraps", 16 + 2, FRAME, FRAME, BACK, BACK},
    };
    Palette palette(FRAME);
    palette.Create(nullptr, 0, CRect(0, 0, 200, 150), false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        palette.SetFrameStyle(row.style);
        // A new canvas for each row, so an edge left by the row before can't pass for one this
        // style should have drawn.
        CBitmap canvas = MakeCanvas(40, 30);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // Declared after the DC and the bitmap, so it is destroyed before either of them.
        CSelectGuard select(dc, canvas.GetSafeHandle());
        CRect all(0, 0, 40, 30);
        // The background differs from every edge colour, so an edge that was not drawn reads as
        // BACK.
        dc.FillSolidRect(&all, BACK);
        palette.DrawFrame(dc, all, palette.GetFrameStyle());
        // The canvas is 40 by 30, so the outer edge lies on row 0, column 0, row 29 and column 39,
        // and the inner edge one pixel further in. The samples are taken 10 pixels along a side,
        // clear of the corners where two colours meet.
        EXPECT_EQ(::GetPixel(dc, 10, 0), row.outerTopLeft);
        EXPECT_EQ(::GetPixel(dc, 0, 10), row.outerTopLeft);
        EXPECT_EQ(::GetPixel(dc, 10, 29), row.outerBottomRight);
        EXPECT_EQ(::GetPixel(dc, 39, 10), row.outerBottomRight);
        EXPECT_EQ(::GetPixel(dc, 10, 1), row.innerTopLeft);
        EXPECT_EQ(::GetPixel(dc, 38, 10), row.innerBottomRight);
        EXPECT_EQ(::GetPixel(dc, 10, 10), BACK) << "nothing inside the frame";
    }
}

TEST(ColorPalette, TheSystemColoursAreReadAgainWhenTheyChange)
{
    HDC screen = ::GetDC(nullptr);
    // Read while the DC is still held; after ReleaseDC the handle must not be used.
    const int bits = ::GetDeviceCaps(screen, BITSPIXEL);
    ::ReleaseDC(nullptr, screen);
    // A reference, not a copy, so the rows built after the notice see the values it loaded.
    const PaletteSysColors& sys = g_paletteSysColors;
    struct Row {
        const char* name;
        DWORD cached;
        DWORD system;
    };
    // A lambda because each Row copies its values when it is built. The second pass has to call it
    // again; a table kept from the first pass would compare old numbers with old numbers.
    auto rows = [&] {
        return std::array{
            Row{"button face", sys.btnFace, ::GetSysColor(COLOR_BTNFACE)},
            Row{"button shadow", sys.btnShadow, ::GetSysColor(COLOR_3DSHADOW)},
            Row{"3D dark shadow", sys.darkShadow3D, ::GetSysColor(COLOR_3DDKSHADOW)},
            Row{"3D light", sys.light3D, ::GetSysColor(COLOR_3DLIGHT)},
            Row{"button highlight", sys.btnHighlight, ::GetSysColor(COLOR_3DHILIGHT)},
            Row{"button text", sys.btnText, ::GetSysColor(COLOR_BTNTEXT)},
            Row{"grey text", sys.grayText, ::GetSysColor(COLOR_GRAYTEXT)},
            Row{"window frame", sys.windowFrame, ::GetSysColor(COLOR_WINDOWFRAME)},
            Row{"highlight", sys.highlight, ::GetSysColor(COLOR_HIGHLIGHT)},
            Row{"highlight text", sys.highlightText, ::GetSysColor(COLOR_HIGHLIGHTTEXT)},
            Row{"window text", sys.windowText, ::GetSysColor(COLOR_WINDOWTEXT)},
            Row{"active caption", sys.activeCaption, ::GetSysColor(COLOR_ACTIVECAPTION)},
            Row{"inactive caption", sys.inactiveCaption, ::GetSysColor(COLOR_INACTIVECAPTION)},
            Row{"inactive caption text", sys.inactiveCaptionText, ::GetSysColor(COLOR_INACTIVECAPTIONTEXT)},
            Row{"desktop", sys.background, ::GetSysColor(COLOR_BACKGROUND)},
            Row{"hot light", sys.hotLight, ::GetSysColor(COLOR_HOTLIGHT)},
            Row{"bits per pixel", static_cast<DWORD>(sys.bitsPerPixel), static_cast<DWORD>(bits)},
            Row{"edge x", static_cast<DWORD>(sys.cxEdge), static_cast<DWORD>(::GetSystemMetrics(SM_CXEDGE))},
            Row{"edge y", static_cast<DWORD>(sys.cyEdge), static_cast<DWORD>(::GetSystemMetrics(SM_CYEDGE))},
            Row{"border", static_cast<DWORD>(sys.cxBorder), static_cast<DWORD>(::GetSystemMetrics(SM_CXBORDER))},
            Row{"screen x", static_cast<DWORD>(sys.cxScreen), static_cast<DWORD>(::GetSystemMetrics(SM_CXSCREEN))},
            Row{"screen y", static_cast<DWORD>(sys.cyScreen), static_cast<DWORD>(::GetSystemMetrics(SM_CYSCREEN))},
            Row{"scroll bar", static_cast<DWORD>(sys.cxVScroll), static_cast<DWORD>(::GetSystemMetrics(SM_CXVSCROLL))},
            Row{"frame x", static_cast<DWORD>(sys.cxFrame), static_cast<DWORD>(::GetSystemMetrics(SM_CXFRAME))},
            Row{"frame y", static_cast<DWORD>(sys.cyFrame), static_cast<DWORD>(::GetSystemMetrics(SM_CYFRAME))},
            Row{"dialog frame", static_cast<DWORD>(sys.cxDlgFrame),
                static_cast<DWORD>(::GetSystemMetrics(SM_CXDLGFRAME))},
        };
    };
    // The first pass checks what the record holds before this test has created a window, so the
    // values must already have been loaded by then.
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.cached, row.system);
    }

    // Stale values, as after the user changed the system's colours: a palette window's notice reads them again.
    CColorLog page;
    CFODropColorPaletteWnd palette(0);
    ASSERT_TRUE(palette.Create(WS_CHILD, CRect(0, 0, 200, 150), &page, 0, false));
    // Everything is zeroed, and one field gets a marker, so that the second pass can't succeed on
    // values left over from the first.
    g_paletteSysColors = PaletteSysColors{};
    g_paletteSysColors.btnShadow = RGB(1, 2, 3);
    // SendMessage returns only once the window has handled the notice, so the record can be
    // compared straight away. The reload also leaves real values behind for the tests that follow.
    palette.SendMessage(WM_SYSCOLORCHANGE);
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.cached, row.system);
    }
}

// PlacePopup works only on the numbers passed in, so the work area can be made up and no window or
// particular screen size is needed.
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
    // Below the second anchor the popup would end at 580 + 150 = 730, past 700, so it goes above:
    // 560 - 150 = 410. In the third, 900 + 200 passes 1000, so the right edges meet: 980 - 200 =
    // 780. Without bit 0 the popup starts at the anchor's right edge, 180; in the last row 930 +
    // 200 doesn't fit either, so it ends at the anchor's left edge: 850 - 200 = 650.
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
    // May be called several times in one test: each call replaces the previous palette, so
    // m_control must be fetched again, since the old pointer belonged to the old window. The log
    // is cleared after pumping, so whatever opening or replacing a palette produced is not counted
    // as the test's own.
    void Open(COLORREF color)
    {
        m_palette = std::make_unique<CFOPopupColorPaletteWnd>(RGB(0x80, 0x80, 0x80));
        ASSERT_TRUE(m_palette->CreatePopup(0x90000001, CRect(50, 50, 120, 70), &m_log, color, 200, 150));
        m_control = m_palette->GetControl();
        PumpMessages();
        m_log.m_posted.clear();
    }
    // Sends the key straight to the window, so the test doesn't depend on keyboard focus. Pumping
    // then delivers anything the palette has queued for the log.
    void Key(UINT vk)
    {
        m_palette->SendMessage(WM_KEYDOWN, vk, 1);
        PumpMessages();
    }
    // Takes client coordinates. Both halves are sent before any pumping, so nothing queued is
    // handled between press and release.
    void Click(CPoint point)
    {
        m_palette->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        m_palette->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        PumpMessages();
    }
    bool Visible() const { return (m_palette->GetStyle() & WS_VISIBLE) != 0; }
    // Draws the control into a bitmap of its client size instead of reading the screen, so a
    // window lying over the palette can't change the result. Each call draws afresh and shows the
    // state of that moment.
    COLORREF PixelAt(int x, int y)
    {
        CBitmap canvas = MakeCanvas(200, 150);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CSelectGuard select(dc, canvas.GetSafeHandle());
        m_control->Draw(dc);
        return ::GetPixel(dc, x, y);
    }

    // Declared before the palette that notifies it. Members are destroyed in reverse order, so the
    // log window is still there while the palette goes away.
    CColorLog m_log;
    std::unique_ptr<CFOPopupColorPaletteWnd> m_palette;
    Palette* m_control = nullptr;
};

TEST_F(ColorPaletteDesktop, OpensWithItsClientSizeBelowTheAnchor)
{
    Open(0xFFFFFF);
    CRect window;
    m_palette->GetWindowRect(&window);
    // The anchor is 50, 50 to 120, 70, so the popup starts at its left and bottom edges, 50, 70,
    // and extends 200 by 150 from there.
    EXPECT_EQ(window, CRect(50, 70, 250, 220));
    EXPECT_TRUE(Visible());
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
    // Two equal previews: the first for wrapping from 47 to 0, the second for the Left that
    // doesn't move. An arrow reports its cell even if the highlight stays where it was.
    std::vector<Posted> previews{white, white};
    EXPECT_EQ(m_log.m_posted, previews);
    EXPECT_TRUE(Visible()) << "a preview keeps the palette open";

    Key(VK_DOWN);
    Key(VK_RETURN);
    m_palette->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);  // hiding deactivates it
    PumpMessages();
    // The log was not cleared, so it holds three previews (cells 0, 0 and 8) and the choice made
    // by Enter. Losing activation normally chooses the highlight too, so without a guard for an
    // already closed palette there would be a fifth message.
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
    // The first point is in column (80 - 4) / 24 = 3 of the second row, hence cell 11. The custom
    // button reports the colour the palette was opened with, so the receiver can start its own
    // colour choice from there.
    const std::array rows{Row{"a cell", CPoint(80, 30), {UM_COLOR_PICKED, Palette::CellColor(8 + 3), 0}},
                          Row{"the custom button", CPoint(100, 130), {UM_COLOR_CUSTOM, 0x00FF00, 0}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Opened anew for each row, because the click before it has hidden the palette.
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
    // Closing by losing activation is a choice and not a cancel: the highlighted colour is
    // reported with lp 0 although no key or click was made.
    EXPECT_EQ(m_log.m_posted, (std::vector<Posted>{{UM_COLOR_PICKED, 0x808080, 0}}));

    Open(0x808080);
    Key(VK_UP);
    Key(VK_ESCAPE);
    ASSERT_EQ(m_log.m_posted.size(), 2u);
    // Cancel carries the cell highlighted last, 0xC0C0C0, and not the opening colour 0x808080. A
    // receiver that has shown previews must therefore keep the earlier colour itself.
    EXPECT_EQ(m_log.m_posted[1], (Posted{UM_COLOR_CANCEL, 0xC0C0C0, 0}));
    EXPECT_FALSE(Visible());
}

TEST_F(ColorPaletteDesktop, ACustomColourShowsInTheCustomButtonAndArrowsStartAtCellZero)
{
    const COLORREF custom = RGB(12, 34, 56);
    Open(custom);
    // The colour is in no cell, so no cell is current and -1 is reported. Code that uses
    // CurrentCell as an index has to allow for that.
    EXPECT_EQ(m_control->CurrentCell(), -1);
    EXPECT_EQ(PixelAt(185, 133), custom) << "the swatch at the custom button's right end";
    EXPECT_EQ(PixelAt(196 - 23, 130), RGB(0x80, 0x80, 0x80)) << "the swatch frame";
    EXPECT_EQ(PixelAt(150, 123), RGB(0, 0, 0)) << "the caption area";
    // With no current cell the arrows count from cell 0, so Right gives 1 and not 0.
    Key(VK_RIGHT);
    EXPECT_EQ(m_control->CurrentCell(), 1);
}

TEST_F(ColorPaletteDesktop, DrawsCellsFramesAndTheSelection)
{
    Open(Palette::CellColor(9));
    const CRect cell = m_control->GetCell(9).m_rect;  // {28, 23, 52, 43}
    EXPECT_EQ(PixelAt(cell.left + 12, cell.top + 10), Palette::CellColor(9));
    // The pixel one in from the cell's left edge tells the states apart: white for the selected
    // cell here, the palette's grey frame colour for cell 20 below.
    EXPECT_EQ(PixelAt(cell.left + 1, cell.top + 5), RGB(0xFF, 0xFF, 0xFF)) << "the selection's white frame";
    const CRect other = m_control->GetCell(20).m_rect;
    EXPECT_EQ(PixelAt(other.left, other.top + 5), RGB(0, 0, 0)) << "the black cell edge";
    EXPECT_EQ(PixelAt(other.left + 1, other.top + 5), RGB(0x80, 0x80, 0x80)) << "the cell frame";
    EXPECT_EQ(PixelAt(0, 75), RGB(0x80, 0x80, 0x80)) << "the palette frame";
}

// A page (topmost, at the screen's origin) holding palettes that are not popups, driven with the real pointer and
// keys; it records what its palettes tell it.
class CPalettePage : public CScreenshotPage<CColorLog> {
public:
    CPalettePage() : CScreenshotPage(L"palettes", 700, 190, RGB(0x10, 0x16, 0x1b)) {}
};

// The page is declared before the palettes, so the child windows are destroyed before their
// parent.
class PaletteOnAPageDesktop : public testing::Test {
protected:
    // The reference stays valid when more palettes are added: the vector holds pointers, and
    // growing it moves those and not the windows. The two settings come after Create and have to
    // take effect on a palette that is already laid out.
    CFODropColorPaletteWnd& Add(CPoint at, COLORREF color, bool hasCustom, int frameStyle)
    {
        auto palette = std::make_unique<CFODropColorPaletteWnd>(RGB(0x80, 0x80, 0x80));
        EXPECT_TRUE(palette->Create(WS_CHILD | WS_VISIBLE, CRect(at, CSize(200, 150)), &m_page, color, false));
        palette->GetControl()->SetHasCustom(hasCustom);
        palette->GetControl()->SetFrameStyle(frameStyle);
        m_palettes.push_back(std::move(palette));
        return *m_palettes.back();
    }
    // A real click in a palette, then its messages are handled.
    void Click(CWnd& palette, CPoint point)
    {
        ASSERT_TRUE(ClickAtPoint(palette, point));
        PumpMessagesFor(200);
    }
    // Takes xdotool's key names, such as Return. A real key goes to whichever window has the
    // focus, so a test clicks a palette before it types.
    void Key(const wchar_t* name)
    {
        ASSERT_TRUE(RunXdotool(std::wstring(L"key ") + name));
        PumpMessagesFor(200);
    }
    static CPoint CellCentre(CFODropColorPaletteWnd& palette, int cell)
    {
        return palette.GetControl()->GetCell(cell).m_rect.CenterPoint();
    }

    CPalettePage m_page;
    std::vector<std::unique_ptr<CFODropColorPaletteWnd>> m_palettes;
};

TEST_F(PaletteOnAPageDesktop, APaletteThatIsNoPopupStaysAndReportsEveryChoice)
{
    CFODropColorPaletteWnd& palette = Add(CPoint(20, 20), 0xFFFFFF, true, Palette::DEFAULT_FRAME_STYLE);
    ASSERT_TRUE(FocusWindow(m_page));
    PumpMessagesFor(200);
    Click(palette, CellCentre(palette, 11));
    Click(palette, CellCentre(palette, 20));
    const std::vector<Posted> choices{{UM_COLOR_PICKED, Palette::CellColor(11), 0},
                                      {UM_COLOR_PICKED, Palette::CellColor(20), 0}};
    EXPECT_EQ(m_page.m_posted, choices);
    EXPECT_TRUE(palette.GetStyle() & WS_VISIBLE) << "a choice does not close it";

    m_page.m_posted.clear();
    Key(L"Return");
    Key(L"Escape");
    EXPECT_TRUE(m_page.m_posted.empty()) << "no popup: Enter and Esc have nothing to end";
    Key(L"Right");
    // Right moves on from the clicked cell 20 to 21 and is reported as a preview, as in a popup;
    // only Enter and Esc differ here.
    EXPECT_EQ(m_page.m_posted, (std::vector<Posted>{{UM_COLOR_PICKED, Palette::CellColor(21), COLOR_CODE_PREVIEW}}));

    m_page.m_posted.clear();
    Click(palette, palette.GetControl()->GetCustomRect().CenterPoint());
    // The colour sent is that of cell 21, which was only previewed and never chosen: the button
    // reports the current highlight.
    EXPECT_EQ(m_page.m_posted, (std::vector<Posted>{{UM_COLOR_CUSTOM, Palette::CellColor(21), 0}}));
    EXPECT_TRUE(palette.GetStyle() & WS_VISIBLE);
}

TEST_F(PaletteOnAPageDesktop, WithoutTheCustomButtonTabAndTheLowerRowAskForNoCustomColour)
{
    CFODropColorPaletteWnd& palette = Add(CPoint(20, 20), 0xFFFFFF, false, Palette::DEFAULT_FRAME_STYLE);
    ASSERT_TRUE(FocusWindow(m_page));
    PumpMessagesFor(200);
    // The same point as in the layout test: it would be on the custom button if there were one,
    // and here it is cell 44. The click also gives the palette the focus that the Tab below needs.
    Click(palette, CPoint(100, 135));
    EXPECT_EQ(m_page.m_posted, (std::vector<Posted>{{UM_COLOR_PICKED, Palette::CellColor(5 * 8 + 4), 0}}));
    m_page.m_posted.clear();
    Key(L"Tab");
    EXPECT_TRUE(m_page.m_posted.empty());
}

// The three looks side by side: the popup's, one on a page with a sunken frame, one without the custom button.
TEST_F(PaletteOnAPageDesktop, PaletteLooksScreenshot)
{
    CLangTable english;
    std::span<const uint8_t> text = GetSkinLangText("English.lang");
    ASSERT_TRUE(english.ParseText(text.data(), text.size()));
    CLangTable* previous = std::exchange(g_pLangTable, &english);
    Add(CPoint(240, 20), Palette::CellColor(13), true,
        Palette::FrameStyle(Palette::FRAMEEDGE_SUNKEN, Palette::FRAMEEDGE_SUNKEN));
    Add(CPoint(470, 20), RGB(12, 34, 56), false,
        Palette::FrameStyle(Palette::FRAMEEDGE_RAISED, Palette::FRAMEEDGE_FLAT));
    CFOPopupColorPaletteWnd popup(RGB(0x80, 0x80, 0x80));
    // The popup opens at the anchor's left and bottom edges, 10, 10, and ends at x 210, left of
    // the page's own palettes at 240 and 470. The page lies at the screen's origin, so the popup's
    // screen position is also its place on the page.
    CRect anchor(10, 0, 80, 10);
    ASSERT_TRUE(popup.CreatePopup(0x90000001, anchor, &m_page, 0x00FF00, 200, 150));
    ::SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PumpMessagesFor(200);
    // Paints at once and includes the child palettes. The popup is a window of its own and no
    // child of the page, so it needs the separate call that follows.
    m_page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    popup.RedrawWindow();
    PumpMessagesFor(200);
    EXPECT_TRUE(SaveWindowScreenshot(m_page, std::wstring(VESK_DIST_DIR) + L"\\..\\artifacts\\palettes.bmp"));
    g_pLangTable = previous;
}

}  // namespace

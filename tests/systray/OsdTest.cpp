// The on-screen displays: their geometry, the bar drawing, and the real windows showing and hiding.
#include "SysTray/OnScreenDisplay.h"

#include "SysTrayTestSupport.h"
#include "SysTray/TrayMessages.h"
#include "platform/Bitmap.h"
#include "platform/DC.h"

#include <array>
#include <vector>

// The rows fit a factor of dpi / 72 with fractions cut off: at 96 the text height is 20 * 96 / 72
// = 26.7, so 26, and the numbers' height is 10 * 96 / 72 = 13.3, so 13. The bar height is 252 plus
// the numbers' height: 262, 265 and 267.
TEST(OsdLayoutTest, SizesAndPlacesByTheDpiFactor)
{
    struct Row {
        int dpi;
        int textHeight, numbers, label, barHeight;
    };
    const std::array rows = {Row{72, 20, 10, -20, 262}, Row{96, 26, 13, -26, 265}, Row{108, 30, 15, -30, 267}};
    const RECT monitor{0, 0, 1280, 1024};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dpi);
        const float f = Osd::DpiFactor(row.dpi);
        EXPECT_EQ(Osd::TextFontHeight(f), row.textHeight);
        const RECT text = Osd::PlaceText(monitor, f);
        EXPECT_EQ(text.left, 0);
        // The text ends 10 pixels short of the monitor's right edge and 50 above its bottom: at 96
        // dpi its top is 1024 - 26 - 50 = 948.
        EXPECT_EQ(text.right, 1270);
        EXPECT_EQ(text.bottom - text.top, row.textHeight);
        EXPECT_EQ(text.top, 1024 - row.textHeight - 50);

        const Osd::BarMetrics m = Osd::MakeBarMetrics(f, 20);
        EXPECT_EQ(m.numbersHeight, row.numbers);
        EXPECT_EQ(m.labelHeight, row.label);
        EXPECT_EQ(m.height, row.barHeight);
        // Widths do not grow with the factor: 57 for the left bar, a gap of 5 up to 62, and 57
        // more make 119.
        EXPECT_EQ(m.width, 119);
        EXPECT_EQ(m.left.right, 57);
        EXPECT_EQ(m.right.left, 62);
        const RECT bars = Osd::PlaceBars(monitor, f, m);
        // 129 is the width of 119 plus a margin of 10. At 96 dpi the top is 1024 - 26 - 265 - 60 =
        // 673.
        EXPECT_EQ(bars.left, 1280 - 129);
        EXPECT_EQ(bars.top, 1024 - static_cast<int>(f * 20) - row.barHeight - 60);
    }
    const RECT second{1280, 100, 2560, 1124};
    EXPECT_EQ(Osd::PlaceText(second, 1.0f).left, 1280) << "from the monitor's own corner";
}

TEST(OsdLayoutTest, BarPixels)
{
    const Osd::BarMetrics m = Osd::MakeBarMetrics(Osd::DpiFactor(96), 20);
    struct Row {
        unsigned level;
        int lit;
    };
    // Level 25 is more than the 20 segments there are and must light just those 20.
    for (const Row& row : {Row{0, 0}, Row{5, 5}, Row{20, 20}, Row{25, 20}}) {
        SCOPED_TRACE(row.level);
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        // The negative height makes row 0 the top one, so pixel() finds row y at y * width. At 32
        // bits a pixel the rows need no padding.
        BITMAPINFO info{{sizeof(BITMAPINFOHEADER), m.width, -m.height, 1, 32, BI_RGB}};
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_TRUE(dib);
        HGDIOBJ old = SelectObject(dc, dib);
        Osd::DrawBar(dc, m, m.right, row.level, L"", nullptr);
        // GDI may still hold drawing calls back; they must be finished before the bitmap's memory
        // is read directly.
        GdiFlush();
        auto pixel = [&](int x, int y) {
            const auto* p = static_cast<const BYTE*>(bits) + (y * m.width + x) * 4;
            // The bytes are stored blue, green, red, while RGB takes red first.
            return RGB(p[2], p[1], p[0]);
        };
        EXPECT_EQ(pixel(62, 0), Osd::kBarColour) << "frame";
        EXPECT_EQ(pixel(63, 100), Osd::kBarColour) << "frame, left side";
        EXPECT_EQ(pixel(65, 3), Osd::kBarInside) << "inside";
        for (int k = 0; k < 20; ++k) {
            const RECT s = Osd::SegmentRect(m.right, m, k);
            EXPECT_EQ(pixel((s.left + s.right) / 2, (s.top + s.bottom) / 2),
                      k < row.lit ? Osd::kBarColour : Osd::kBarInside)
                << "segment " << k;
        }
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(dib);
    }
}

class OsdWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(m_osd.CreateOsdWindows(GetModuleHandleW(nullptr), 20, nullptr), S_OK); }
    COnScreenDisplay m_osd;
};

TEST_F(OsdWindowTest, LayeredTopMostClickThroughAndNeverActive)
{
    for (CWnd* window : {static_cast<CWnd*>(&m_osd.TextWindow()), static_cast<CWnd*>(&m_osd.BarWindow())}) {
        const DWORD ex = window->GetExStyle();
        // Together these keep the display out of the user's way: clicks pass through to what lies
        // below, a click does not activate it, and it gets no taskbar button.
        for (DWORD style : {DWORD(WS_EX_LAYERED), DWORD(WS_EX_TOPMOST), DWORD(WS_EX_TRANSPARENT),
                            DWORD(WS_EX_NOACTIVATE), DWORD(WS_EX_TOOLWINDOW)})
            EXPECT_TRUE(ex & style) << std::hex << style;
        EXPECT_FALSE(window->IsWindowVisible());
    }
    wchar_t name[32] = {};
    GetClassNameW(m_osd.TextWindow(), name, 32);
    EXPECT_STREQ(name, L"mvs_osd");
    GetClassNameW(m_osd.BarWindow(), name, 32);
    EXPECT_STREQ(name, L"mvs_osdslider");
    RECT bars;
    m_osd.BarWindow().GetWindowRect(&bars);
    EXPECT_EQ(bars.right - bars.left, 119);
    EXPECT_EQ(bars.bottom - bars.top, m_osd.BarWindow().GetMetrics().height);

    m_osd.ShowText(L"Profile 2");
    ASSERT_TRUE(PumpUntil([&] { return m_osd.TextWindow().IsWindowVisible(); }, 1000));
    // Checked once the window is visible, since it is the showing that could take the focus.
    EXPECT_NE(GetActiveWindow(), m_osd.TextWindow().m_hWnd);
    EXPECT_NE(GetForegroundWindow(), m_osd.TextWindow().m_hWnd);
}

TEST_F(OsdWindowTest, HidesTwoSecondsAfterTheLastShowWithTheLatestContent)
{
    CTextOsdWindow& text = m_osd.TextWindow();
    m_osd.ShowText(L"First");
    ASSERT_TRUE(PumpUntil([&] { return text.IsWindowVisible(); }, 1000));
    PumpMessagesFor(1200);
    m_osd.ShowText(L"Second");
    PumpMessagesFor(1200);
    EXPECT_TRUE(text.IsWindowVisible()) << "the second show restarted the time";
    EXPECT_STREQ(text.GetText(), L"Second");
    ASSERT_TRUE(PumpUntil([&] { return !text.IsWindowVisible(); }, 2500));
    EXPECT_STREQ(text.GetText(), L"") << "the content goes with the window";

    const std::wstring longText(300, L'x');
    m_osd.ShowText(longText.c_str());
    EXPECT_EQ(wcslen(text.GetText()), static_cast<size_t>(Osd::kTextChars));
}

TEST_F(OsdWindowTest, BarModesAndRefusedTexts)
{
    CBarOsdWindow& bars = m_osd.BarWindow();
    // The level is already limited when it is stored: 25 is kept as 20, the number of segments.
    m_osd.ShowDpiOsd(25, L"6000");
    EXPECT_EQ(bars.GetMode(), CBarOsdWindow::Mode::One);
    EXPECT_EQ(bars.GetRight().level, 20u);
    // The Y text is short enough, but one refused text is enough to drop the whole call, so the
    // single bar stays.
    m_osd.ShowDpiOsdXY(3, L"12345", 4, L"800");
    EXPECT_EQ(bars.GetMode(), CBarOsdWindow::Mode::One) << "an X text of 5 characters changes nothing";
    m_osd.ShowDpiOsdXY(3, L"400", 4, L"800");
    EXPECT_EQ(bars.GetMode(), CBarOsdWindow::Mode::Two);
    EXPECT_STREQ(bars.GetLeft().text, L"400");
    EXPECT_STREQ(bars.GetRight().text, L"800");
    ASSERT_TRUE(PumpUntil([&] { return bars.IsWindowVisible(); }, 1000));
    // Hiding also resets the mode, so the next show starts from None.
    ASSERT_TRUE(PumpUntil([&] { return !bars.IsWindowVisible(); }, 3000));
    EXPECT_EQ(bars.GetMode(), CBarOsdWindow::Mode::None);
}

TEST_F(OsdWindowTest, DisplayChangePlacesBothAgain)
{
    CWnd& text = m_osd.TextWindow();
    // Gives the window a place and size the layout would not choose, so the checks can tell that
    // it was placed again. The message is then sent by hand; the real display mode does not
    // change.
    text.MoveWindow(5, 5, 10, 10, false);
    text.SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 1024));
    RECT r;
    text.GetWindowRect(&r);
    EXPECT_GT(r.right - r.left, 10);
    EXPECT_GT(r.top, 5);
}

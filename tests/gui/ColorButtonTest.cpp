// The colour button: how it draws, and what its palette's previews, choices, cancels and custom colours do to
// it and tell the window it notifies; with real clicks and keys on the button and its palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "LayoutTestSupport.h"
#include "gui/SkinResources.h"
#include "gui/widgets/ColorMessages.h"
#include "gui/widgets/DropdownColorButton.h"
#include "gui/widgets/FOPopupColorPaletteWnd.h"
#include "gui/widgets/ItemChangedMessage.h"
#include "platform/SelectGuard.h"

namespace {

// Drives a real colour button on a recording parent page and checks both its pixels and its
// messages. A click opens the palette, keys sent to the palette make it post its choice, and the
// button then updates its colour and informs the page. Because part of this travels through the
// message queue, the tests call PumpMessages before they look at the results. The system colour
// dialog is replaced by a scripted answer, so no test waits for a user.
constexpr int BUTTON_ID = 310;
constexpr COLORREF WHITE = RGB(0xFF, 0xFF, 0xFF);

struct Told {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    friend bool operator==(const Told&, const Told&) = default;
};

// Lets a failed comparison print readable messages. It switches back to decimal at the end because
// std::hex stays in force on the stream.
std::ostream& operator<<(std::ostream& out, const Told& t)
{
    return out << "{WM_USER+" << t.msg - WM_USER << ", 0x" << std::hex << t.wp << ", 0x" << t.lp << std::dec << "}";
}

// The page the button notifies.
class CColorPage : public CTestParent {
public:
    std::vector<Told> m_told;
    // Ignores order and repeats; tests that care about either compare m_told as a whole.
    bool Received(const Told& told) const { return std::find(m_told.begin(), m_told.end(), told) != m_told.end(); }

protected:
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        // The range test relies on the colour messages having consecutive numbers, with
        // UM_COLOR_CANCEL inside the range. Other messages are declined and stay out of the
        // record.
        if (msg != UM_ITEM_CHANGED && (msg < UM_COLOR_PICKED || msg > UM_COLOR_CUSTOM))
            return false;
        m_told.push_back({msg, wp, lp});
        result = 0;
        return true;
    }
};

// A button whose custom colour comes from the test instead of the system dialog.
class CScriptedColorButton : public CDropdownColorButton {
public:
    // Empty means the user cancels the dialog.
    std::optional<COLORREF> m_custom;
    COLORREF m_offered = 0;

protected:
    bool ChooseCustomColor(COLORREF initial, COLORREF& chosen) override
    {
        // Recorded before the answer is looked at, so the offered colour can be checked after a
        // cancel too. On a cancel, chosen is left untouched.
        m_offered = initial;
        if (m_custom)
            chosen = *m_custom;
        return m_custom.has_value();
    }
};

class ColorButtonTest : public testing::Test {
protected:
    // Can be called again within a test: the assignment frees the previous button before the new
    // one's window is created under the same id. The creation check is an EXPECT because ASSERT
    // returns void and cannot be used in a function that returns a reference.
    CScriptedColorButton& Make(COLORREF colour, int width = 60, int height = 20)
    {
        m_button = std::make_unique<CScriptedColorButton>();
        EXPECT_TRUE(m_button->Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(20, 40, 20 + width, 40 + height),
                                     &m_page, BUTTON_ID));
        m_button->m_crBorder = RGB(0x80, 0x80, 0x80);
        m_button->SetColor(colour);
        return *m_button;
    }
    // Paints into an off-screen canvas of the client's size instead of reading the screen, so
    // other windows cannot affect the result. Each call paints anew, which is why tests may change
    // the button's fields directly between calls. The guard is declared last so that it ends
    // before the device context and the bitmap it uses.
    COLORREF PixelAt(int x, int y)
    {
        CRect client;
        m_button->GetClientRect(&client);
        CBitmap canvas = MakeCanvas(client.Width(), client.Height());
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CSelectGuard select(dc, canvas.GetSafeHandle());
        m_button->Paint(dc);
        return ::GetPixel(dc, x, y);
    }

    CColorPage m_page;
    std::unique_ptr<CScriptedColorButton> m_button;
};

TEST_F(ColorButtonTest, DrawsTheSwatchTheFrameAndTheArrowBox)
{
    CScriptedColorButton& button = Make(RGB(0, 0, 0xFF));
    struct Row {
        const char* name;
        int x, y;
        COLORREF colour;
    };
    // Positions are for the default 60 by 20 button: the bottom frame is y = 19, and the separator
    // at x = 42 leaves 18 pixels for the arrow box. The arrow narrows downwards, from the line at
    // y = 7 to its tip at y = 11.
    const std::array rows{Row{"swatch", 10, 10, RGB(0, 0, 0xFF)},
                          Row{"left frame", 0, 10, RGB(0x80, 0x80, 0x80)},
                          Row{"bottom frame", 30, 19, RGB(0x80, 0x80, 0x80)},
                          Row{"arrow box separator", 42, 5, RGB(0x80, 0x80, 0x80)},
                          Row{"arrow top line", 46, 7, WHITE},
                          Row{"arrow tip", 50, 11, WHITE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PixelAt(row.x, row.y), row.colour);
    }
    button.m_bHasArrow = false;
    EXPECT_EQ(PixelAt(50, 11), RGB(0, 0, 0xFF)) << "without the arrow the swatch fills the button";
    // The arrow is still off here, so this shows that the disabled background replaces the blue
    // swatch.
    button.m_bDisabled = true;
    button.m_crBackDisabled = RGB(30, 30, 30);
    EXPECT_EQ(PixelAt(10, 10), RGB(30, 30, 30));
}

TEST_F(ColorButtonTest, TheOverlayCoversTheSwatchExceptWhereItIsRed)
{
    // As large as the button, so picture and button coordinates agree: x = 10 falls in the green
    // part and x = 30 in the red. The file has to exist before GetSkinPicture asks for it.
    WriteTestPicture(L"cb_overlay.bmp", 60, 20, [](int x, int) { return x < 20 ? RGB(0, 0xFF, 0) : RGB(0xFF, 0, 0); });
    Make(RGB(0, 0, 0xFF)).m_hMaskBitmap = *GetSkinPicture("cb_overlay.bmp");
    EXPECT_EQ(PixelAt(10, 10), RGB(0, 0xFF, 0));
    EXPECT_EQ(PixelAt(30, 10), RGB(0, 0, 0xFF)) << "red is transparent";
}

TEST_F(ColorButtonTest, SetColorShowsTheColourWithoutTellingAnyone)
{
    CScriptedColorButton& button = Make(RGB(1, 2, 3));
    button.SetColor(RGB(4, 5, 6));
    // A posted notification would still be in the queue, so the empty record proves something only
    // after pumping.
    PumpMessages();
    EXPECT_EQ(button.GetColor(), RGB(4, 5, 6));
    EXPECT_TRUE(m_page.m_told.empty());
}

// The palette is a popup that closes when it loses activation, and clicks take the capture.
using ColorButtonDesktop = ColorButtonTest;

TEST_F(ColorButtonDesktop, AClickOpensThePaletteBelowTheButton)
{
    CScriptedColorButton& button = Make(0x808080);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ASSERT_TRUE(button.m_bPaletteOpen);
    // Make sets no notify window; the button ends up with its parent.
    EXPECT_EQ(button.m_pNotifyWnd, &m_page);
    CRect anchor, palette;
    button.GetWindowRect(&anchor);
    button.GetPalette()->GetWindowRect(&palette);
    EXPECT_EQ(palette.TopLeft(), CPoint(anchor.left, anchor.bottom));
    EXPECT_EQ(button.GetPalette()->GetControl()->GetCurrentColor(), 0x808080u);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.m_bPaletteOpen) << "a second click opens a new palette in place of the old";
}

TEST_F(ColorButtonDesktop, PreviewsShowAndTheFinalChoiceIsReportedOnce)
{
    CScriptedColorButton& button = Make(0x808080);  // row 3, column 0
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The palette handles the key and posts the preview, which reaches the button only when the
    // queue is pumped.
    button.GetPalette()->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);  // row 3, column 1: 0x0000C0
    PumpMessages();
    EXPECT_EQ(button.GetColor(), 0x0000C0u) << "the preview shows";
    EXPECT_EQ(m_page.m_told, (std::vector<Told>{{UM_COLOR_PICKED, COLOR_CODE_PREVIEW, 0x0000C0}}));
    // The change is judged against the colour from before the palette opened, 0x808080. Compared
    // with the preview already showing, 0x0000C0, the choice would look like no change and
    // UM_ITEM_CHANGED would be missing.
    button.GetPalette()->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    PumpMessages();
    EXPECT_FALSE(button.m_bPaletteOpen);
    EXPECT_EQ(button.GetPalette(), nullptr);
    // UM_ITEM_CHANGED is sent, UM_COLOR_PICKED posted: it arrives later.
    const std::vector<Told> expected{{UM_COLOR_PICKED, COLOR_CODE_PREVIEW, 0x0000C0},
                                     {UM_ITEM_CHANGED, 0x0000C0, BUTTON_ID},
                                     {UM_COLOR_PICKED, 0, 0x0000C0}};
    EXPECT_EQ(m_page.m_told, expected) << "a previewed colour is still a change";
}

TEST_F(ColorButtonDesktop, CancelBringsBackTheColourTheButtonHad)
{
    CScriptedColorButton& button = Make(0x808080);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    button.GetPalette()->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    // Both keys are handled before the pump, so the preview and the cancel wait in the queue
    // together and must be processed in that order. The button returns to its own saved colour,
    // not to the one highlighted at the time.
    button.GetPalette()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    PumpMessages();
    EXPECT_EQ(button.GetColor(), 0x808080u);
    EXPECT_FALSE(button.m_bPaletteOpen);
    EXPECT_TRUE(m_page.Received({UM_COLOR_CANCEL, 0x808080, BUTTON_ID}));
    for (const Told& told : m_page.m_told)
        EXPECT_NE(told.msg, UM_ITEM_CHANGED);
}

TEST_F(ColorButtonDesktop, ChoosingTheShownColourOrClickingElsewhereChangesNothing)
{
    CScriptedColorButton& button = Make(0x808080);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Losing activation counts as choosing the highlighted cell. That is still 0x808080, so the
    // page gets the final UM_COLOR_PICKED with code 0 but no UM_ITEM_CHANGED.
    button.GetPalette()->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);  // a click elsewhere
    PumpMessages();
    EXPECT_FALSE(button.m_bPaletteOpen);
    EXPECT_EQ(m_page.m_told, (std::vector<Told>{{UM_COLOR_PICKED, 0, 0x808080}}));

    button.m_bClickable = false;
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(button.m_bPaletteOpen) << "a button that only shows a colour";
}

TEST_F(ColorButtonDesktop, TheCustomButtonAsksForAColourAndTakesItOrCancels)
{
    struct Row {
        const char* name;
        std::optional<COLORREF> custom;
        COLORREF shown;
        Told last;
    };
    const std::array rows{Row{"OK", RGB(12, 34, 56), RGB(12, 34, 56), {UM_ITEM_CHANGED, RGB(12, 34, 56), BUTTON_ID}},
                          Row{"Cancel", std::nullopt, 0x808080, {UM_COLOR_CANCEL, 0x808080, BUTTON_ID}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_page.m_told.clear();
        CScriptedColorButton& button = Make(0x808080);
        // Has to be set before the Tab key, which leads to the colour question.
        button.m_custom = row.custom;
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        button.GetPalette()->SendMessage(WM_KEYDOWN, VK_TAB, 1);
        PumpMessages();
        EXPECT_EQ(button.m_offered, 0x808080u);
        EXPECT_FALSE(button.m_bPaletteOpen);
        EXPECT_EQ(button.GetColor(), row.shown);
        EXPECT_TRUE(m_page.Received(row.last));
    }
}

}  // namespace

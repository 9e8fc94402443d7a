// The basic widgets in real windows: picture choice, mask composition, clicks and check boxes, linked texts,
// tooltips, blinking and command forwarding.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

#include "LayoutTestSupport.h"
#include "gui/GUIItems.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/SkinResources.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/layout/ItemReaders.h"
#include "gui/widgets/AVIButton.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/BitmapItem.h"
#include "gui/widgets/BitmapWindow.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/TextItem.h"
#include "gui/widgets/WidgetPictures.h"
#include "gui/widgets/WidgetText.h"
#include "platform/SelectGuard.h"

namespace {

// A parent that records the WM_COMMAND messages its children send.
class CCommandLog : public CTestParent {
public:
    // Kept in order of arrival: the WPARAM (control id in the low word, notification code in the
    // high word) and the handle of the control concerned. Tests compare both, and clear the list
    // between steps when they need a fresh count.
    std::vector<std::pair<WPARAM, HWND>> m_commands;

protected:
    // For a control notification lp holds the control's window handle, hence the cast. Returning
    // TRUE marks the command as handled.
    BOOL OnCommand(WPARAM wp, LPARAM lp) override
    {
        m_commands.emplace_back(wp, reinterpret_cast<HWND>(lp));
        return TRUE;
    }
};

// Fixture that gives each test a fresh logging parent and an item list that owns the widgets.
// Tests drive the widgets by sending window messages or calling their methods, then read widget
// fields, drawn pixels or the parent's log.
class Widgets : public testing::Test {
protected:
    // Runs once per test suite, not per test, so it runs again for the WidgetsDesktop suite, which
    // uses this same class under another name.
    static void SetUpTestSuite()
    {
        // Each state picture is one flat grey, so a single pixel tells which picture was chosen:
        // 10 normal, 20 hover, 30 down, 40 disabled. The shade column of the state table relies on
        // these values.
        WriteTestPicture(L"w_normal.bmp", 30, 20, [](int, int) { return RGB(10, 10, 10); });
        WriteTestPicture(L"w_over.bmp", 30, 20, [](int, int) { return RGB(20, 20, 20); });
        WriteTestPicture(L"w_down.bmp", 30, 20, [](int, int) { return RGB(30, 30, 30); });
        WriteTestPicture(L"w_disabled.bmp", 30, 20, [](int, int) { return RGB(40, 40, 40); });
        // Inside is the left half.
        WriteTestPicture(L"w_mask.bmp", 30, 20, [](int x, int) { return x < 15 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
    }
    // Hands ownership to m_items and returns a plain pointer for the test to use. The pointer must
    // be taken before the move, because the unique_ptr is empty afterwards.
    template <class Item>
    Item* Add(std::unique_ptr<Item> item)
    {
        Item* raw = item.get();
        m_items.Add(std::move(item));
        return raw;
    }
    // Builds a push button with all four state pictures and no mask. The extra text is pasted into
    // the opening tag, so it has to be well-formed attributes, or empty. In RECT, right and bottom
    // act as width and height, which is why a check box further down can have left 50 and right
    // 20.
    CBitmapBtn* Button(const char* extra)
    {
        std::string text =
            std::string(R"(<BUTTON name="BUTTON_OK" )") + extra + R"(><RECT left="10" top="10" right="30" bottom="20"/>
            <SBMN>w_normal.bmp</SBMN><SBMO>w_over.bmp</SBMO><SBMD>w_down.bmp</SBMD><SBMDS>w_disabled.bmp</SBMDS></BUTTON>)";
        XmlFragment xml(text.c_str());
        return Add(CreateBitmapBtn(xml.Root(), &m_parent, &m_items));
    }
    // Identifies a picture part by the top-left pixel of its source rectangle, which is enough
    // because the state pictures are flat. The guard is declared after the DC and so is destroyed
    // before it.
    static COLORREF Shade(const CPicturePart& part)
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CSelectGuard select(dc, part.Picture()->GetSafeHandle());
        return ::GetPixel(dc, part.Source().left, part.Source().top);
    }
    // Declared before m_items on purpose of order: members are destroyed in reverse, so the
    // widgets go while their parent window still exists.
    CCommandLog m_parent;
    CGUIItems m_items;
};

TEST_F(Widgets, ButtonPictureFollowsItsState)
{
    CBitmapBtn* button = Button("");
    struct Row {
        const char* name;
        int checkBox, checked, hover, highlighted;
        bool selected, disabled;
        int shade;
    };
    // The rows fix the precedence. For a push button disabled beats pressed or checked, which beat
    // hover or highlight. A check box differs: checked shows the down picture even when disabled,
    // and pressing an unchecked one changes nothing, so hovered and pressed gives 20, not 30.
    const std::array<Row, 10> rows{{
        {"normal", 0, 0, 0, 0, false, false, 10},
        {"hovered", 0, 0, 1, 0, false, false, 20},
        {"highlighted by its text", 0, 0, 0, 1, false, false, 20},
        {"pressed", 0, 0, 1, 0, true, false, 30},
        {"checked push button", 0, 1, 0, 0, false, false, 30},
        {"disabled", 0, 1, 1, 0, true, true, 40},
        {"check box checked, even disabled", 1, 1, 0, 0, false, true, 30},
        {"check box unchecked hovered", 1, 0, 1, 0, true, false, 20},
        {"check box unchecked pressed", 1, 0, 0, 0, true, false, 10},
        {"check box unchecked disabled", 1, 0, 1, 0, false, true, 40},
    }};
    // One button serves all rows, so every row sets all four fields; a field left out would carry
    // over from the row before.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        button->m_isCheckBox = row.checkBox;
        button->m_checked = row.checked;
        button->m_hover = row.hover;
        button->m_highlighted = row.highlighted;
        EXPECT_EQ(Shade(button->ChoosePicture(row.selected, row.disabled)), RGB(row.shade, row.shade, row.shade));
    }
    button->m_isCheckBox = 0;
    button->m_checked = 0;
    // With disabled passed as true and the check box state cleared, the choice would otherwise be
    // the disabled picture (40). The address is compared, so ChoosePicture must return the
    // button's own part and not a copy.
    button->m_pBlinkBitmap = &button->m_bmpDown;
    EXPECT_EQ(&button->ChoosePicture(false, true), &button->m_bmpDown) << "blinking wins";
}

TEST_F(Widgets, CaptionColourFollowsTheState)
{
    CBitmapBtn* button = Button("");
    // Index 0 is normal, 1 hover and 3 disabled. Index 2, the down colour, stays unset, and the
    // pressed case below depends on that.
    button->m_textColors[0] = RGB(1, 0, 0);
    button->m_textColors[1] = RGB(2, 0, 0);
    button->m_textColors[3] = RGB(4, 0, 0);
    EXPECT_EQ(button->ChooseCaptionColor(false, false), RGB(1, 0, 0));
    button->m_hover = 1;
    EXPECT_EQ(button->ChooseCaptionColor(false, true), RGB(2, 0, 0)) << "hover comes before disabled";
    // Hover is still 1 here, so pressed comes before hover. An unset down colour gives the default
    // colour and does not fall back to the hover or normal one.
    EXPECT_EQ(button->ChooseCaptionColor(true, false), DEFAULT_CAPTION_COLOR) << "an unset down colour";
    button->m_hover = 0;
    EXPECT_EQ(button->ChooseCaptionColor(false, true), RGB(4, 0, 0));
}

TEST_F(Widgets, AMaskKeepsTheBackgroundOutsideTheShape)
{
    CBitmapBtn* button = Button(R"(caption="Go")");
    XmlFragment masked(R"(<BUTTON name="BUTTON_CANCEL"><RECT right="30" bottom="20"/><SBMN>w_over.bmp</SBMN>
        <SBMM>w_mask.bmp</SBMM></BUTTON>)");
    CBitmapBtn* shaped = Add(CreateBitmapBtn(masked.Root(), &m_parent, &m_items));
    for (CBitmapBtn* target : {button, shaped}) {
        CDC dc;
        CBitmap canvas = MakeCanvas(30, 20);
        dc.CreateCompatibleDC(nullptr);
        CSelectGuard select(dc, canvas.GetSafeHandle());
        CRect all(0, 0, 30, 20);
        // The blue occurs in none of the pictures, so a pixel that is still blue was not painted
        // by the button.
        dc.FillSolidRect(&all, RGB(0, 0, 200));
        // Zeroed, so itemState says neither selected nor disabled and the normal picture is drawn.
        // For the masked button that is w_over.bmp, hence shade 20.
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.hwndItem = *target;
        item.hDC = dc;
        item.rcItem = all;
        target->DrawItem(&item);
        // The mask is black for x below 15 and white from there on, so x = 3 lies inside the shape
        // and x = 25 outside it.
        if (target == shaped) {
            EXPECT_EQ(::GetPixel(dc, 3, 10), RGB(20, 20, 20)) << "inside: the picture";
            EXPECT_EQ(::GetPixel(dc, 25, 10), RGB(0, 0, 200)) << "outside: what was there";
        } else {
            EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(10, 10, 10)) << "no mask: the picture everywhere";
        }
    }
}

TEST_F(Widgets, PushButtonReportsOnReleaseAndCheckBoxOnPress)
{
    CBitmapBtn* push = Button("");
    // The temporary XmlFragment lives until the end of the full statement, so its root stays valid
    // throughout the call that creates the button.
    CBitmapBtn* box = Add(CreateBitmapBtn(XmlFragment(R"(<BUTTON name="BUTTON_CHKBOX_SLCT_ALT" ischeckbox="1">
        <RECT left="50" top="10" right="20" bottom="20"/></BUTTON>)")
                                              .Root(),
                                          &m_parent, &m_items));
    LPARAM inside = MAKELPARAM(5, 5);

    push->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    EXPECT_TRUE(m_parent.m_commands.empty());
    push->SendMessage(WM_LBUTTONUP, 0, inside);
    ASSERT_EQ(m_parent.m_commands.size(), 1u);
    // BN_CLICKED is 0, so this WPARAM equals the one expected from the check box below; the window
    // handle is what tells the two senders apart.
    EXPECT_EQ(m_parent.m_commands[0], std::make_pair(MAKEWPARAM(0, BN_CLICKED), push->m_hWnd));

    m_parent.m_commands.clear();
    box->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    ASSERT_EQ(m_parent.m_commands.size(), 1u);
    EXPECT_EQ(m_parent.m_commands[0], std::make_pair(MAKEWPARAM(0, 0), box->m_hWnd));
    EXPECT_EQ(box->GetCheck(), 1);
    box->SendMessage(WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(m_parent.m_commands.size(), 1u) << "the release is ignored";

    // With toggling off a press still sends the command, so the count goes to 2, but the check
    // stays at 1 instead of flipping to 0.
    box->SetToggleOnClick(false);
    box->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    EXPECT_EQ(m_parent.m_commands.size(), 2u);
    EXPECT_EQ(box->GetCheck(), 1) << "the page sets the check itself";
    box->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
    EXPECT_EQ(m_parent.m_commands.size(), 2u) << "the second press of a double click does nothing";
}

// Capture and the window under the cursor belong to the whole display.
using WidgetsDesktop = Widgets;

TEST_F(WidgetsDesktop, HoverFollowsTheCursorByCapture)
{
    CBitmapBtn* button = Button("");
    LPARAM inside = MAKELPARAM(5, 5);
    button->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, inside);
    EXPECT_EQ(button->m_hover, 0) << "dragging onto a button does not highlight it";

    m_parent.ShowWindow(SW_SHOW);
    m_parent.SetActiveWindow();
    button->SendMessage(WM_MOUSEMOVE, 0, inside);
    EXPECT_EQ(button->m_hover, 1);
    EXPECT_EQ(::GetCapture(), button->m_hWnd);

    // The cursor is now over the parent, beside the button.
    button->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 200));
    // The point (200, 200) is in client coordinates, far outside the 30 by 20 button. In real use
    // such moves reach the button only while it holds the capture, so the capture is what lets it
    // notice that the cursor has left.
    EXPECT_EQ(button->m_hover, 0);
    EXPECT_EQ(::GetCapture(), button->m_hWnd) << "kept while the button is held";
    // Moving back in without a mouse button restores the hover state, so the next move tests a
    // plain leave, which also gives up the capture.
    button->SendMessage(WM_MOUSEMOVE, 0, inside);
    button->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(200, 200));
    EXPECT_EQ(::GetCapture(), nullptr) << "released once the cursor has left";
}

TEST_F(Widgets, CaptionBreaksOnlyAtTheFirstEscape)
{
    // Inside the raw string the escape is two characters, a backslash and an n. The first pair
    // becomes CR LF and the later pair stays as it is.
    CBitmapBtn* button = Button(R"(caption="One\nTwo\nThree")");
    EXPECT_EQ(button->m_caption, L"One\r\nTwo\\nThree");
    CTextItem text(L"Left\\nRight\\nEnd", CAPS_UPPER);
    EXPECT_EQ(text.m_text, L"Left\r\nRight\\nEnd") << "no table: no caps either";
}

// How many separate bands of rows hold a bright pixel: the lines of text drawn on a dark picture.
int CountTextLines(CDC& dc, int width, int height)
{
    // A line is counted where a lit row follows an unlit one: rows dark, lit, lit, dark, lit give
    // 2. Lines that touch without a dark row between them count as one. Width and height must stay
    // within the bitmap, since GetPixel returns CLR_INVALID outside it, which would read as
    // bright.
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < height; ++y) {
        bool lit = false;
        for (int x = 0; x < width && !lit; ++x)
            lit = GetRValue(::GetPixel(dc, x, y)) > 128;
        lines += lit && !inLine ? 1 : 0;
        inLine = lit;
    }
    return lines;
}

TEST_F(Widgets, AnUpperCaseCaptionStillBreaksAtItsEscape)
{
    XmlFragment xml(R"(<BUTTON name="BUTTON_OK" caption="one\ntwo\nthree" caps="U" multiline="1">
        <RECT right="200" bottom="50"/><SBMN>w_normal.bmp</SBMN></BUTTON>)");
    CBitmapBtn* button = Add(CreateBitmapBtn(xml.Root(), &m_parent, &m_items));
    // The break has to be made before upper-casing, because caps turn the escape into a backslash
    // and N, which is no longer recognised. The second escape shows this: it ends up as \N in the
    // caption.
    EXPECT_EQ(button->m_caption, L"ONE\r\nTWO\\NTHREE") << "later escapes are shown as written";

    CDC dc;
    CBitmap canvas = MakeCanvas(200, 50);
    dc.CreateCompatibleDC(nullptr);
    CSelectGuard select(dc, canvas.GetSafeHandle());
    CRect all(0, 0, 200, 50);
    // Both the black fill and the button picture (grey 10) are below the threshold of 128, so only
    // the text counts as lit.
    dc.FillSolidRect(&all, RGB(0, 0, 0));
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = *button;
    item.hDC = dc;
    item.rcItem = all;
    button->DrawItem(&item);
    EXPECT_EQ(CountTextLines(dc, 200, 50), 2) << "the whole caption fits on one line";

    CLangTable language;
    WriteLanguageFile(L"Widgets.lang", L"W\r\nx\r\nGreeting\r\nhello\\nthere\r\n");
    std::span<const uint8_t> text = GetSkinLangText("Widgets.lang");
    ASSERT_TRUE(language.ParseText(text.data(), text.size()));
    // The global points at a local table, so it is set just around the constructor and cleared
    // before the table goes out of scope. The text is looked up during construction, and $greeting
    // finds the key Greeting despite the different case.
    g_pLangTable = &language;
    CTextItem translated(L"$greeting", CAPS_UPPER);
    g_pLangTable = nullptr;
    EXPECT_EQ(translated.m_text, L"HELLO\r\nTHERE") << "a text item breaks before its caps too";
}

TEST_F(Widgets, BlinkingAlternatesNormalAndDown)
{
    CBitmapBtn* button = Button("");
    button->StartBlink();
    EXPECT_EQ(button->m_pBlinkBitmap, &button->m_bmpNormal);
    EXPECT_EQ(button->m_blinkInterval, 500u);
    // The timer message is sent directly, so the test does not wait for the 500 ms interval. Each
    // blink tick swaps the pointer between the two pictures.
    button->SendMessage(WM_TIMER, TIMER_BLINK);
    EXPECT_EQ(button->m_pBlinkBitmap, &button->m_bmpDown);
    button->SendMessage(WM_TIMER, 99);
    EXPECT_EQ(button->m_pBlinkBitmap, &button->m_bmpDown) << "other timers are ignored";
    button->SendMessage(WM_TIMER, TIMER_BLINK);
    EXPECT_EQ(button->m_pBlinkBitmap, &button->m_bmpNormal);
    button->StopBlink();
    // A null pointer ends the override, so ChoosePicture goes by the button's state again.
    EXPECT_EQ(button->m_pBlinkBitmap, nullptr);
    EXPECT_EQ(button->m_blinkInterval, 0u);
}

TEST_F(Widgets, LinkedTextHighlightsAndTogglesItsCheckBox)
{
    CBitmapBtn* box = Add(CreateBitmapBtn(XmlFragment(R"(<BUTTON name="BUTTON_CHKBOX_SLCT_SHIFT" ischeckbox="1">
        <RECT left="10" top="40" right="20" bottom="20"/></BUTTON>)")
                                              .Root(),
                                          &m_parent, &m_items));
    CTextItem* text = Add(CreateTextItem(XmlFragment(R"(<TEXTITEM name="TEXT_SLCT_SHIFT" interactive="1"
        checkboxid="BUTTON_CHKBOX_SLCT_SHIFT" textkey="Shift"><RECT left="40" top="40" right="80" bottom="20"/></TEXTITEM>)")
                                             .Root(),
                                         &m_parent, &m_items));
    // Hovering the text sets the box's m_highlighted and not its m_hover; ChoosePicture shows the
    // hover picture for either.
    text->SetHover(true);
    EXPECT_EQ(box->m_highlighted, 1);
    text->SetHover(false);
    EXPECT_EQ(box->m_highlighted, 0);

    text->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    ASSERT_EQ(m_parent.m_commands.size(), 1u);
    // The command mixes two sources: the low word is the text's control id, while the handle is
    // the check box's. A parent that looks at the handle sees it as coming from the box.
    EXPECT_EQ(m_parent.m_commands[0], std::make_pair(MAKEWPARAM(::GetDlgCtrlID(*text), 0), box->m_hWnd));
    EXPECT_EQ(box->GetCheck(), 1);

    text->m_disabled = true;
    text->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(m_parent.m_commands.size(), 1u) << "a disabled text ignores the mouse";
}

TEST_F(Widgets, TextColourFollowsItsState)
{
    // Built directly, without a parent or a window, since choosing a colour needs only the fields.
    CTextItem text(L"x", CAPS_NONE);
    EXPECT_EQ(text.ChooseTextColor(), DEFAULT_CAPTION_COLOR);
    text.m_textColor = RGB(1, 0, 0);
    text.m_hover = true;
    EXPECT_EQ(text.ChooseTextColor(), RGB(1, 0, 0)) << "no hover colour set";
    text.m_hoverColor = RGB(2, 0, 0);
    EXPECT_EQ(text.ChooseTextColor(), RGB(2, 0, 0));
    text.m_disabled = true;
    // An unset colour leaves the earlier choice in place, so a disabled text that is hovered keeps
    // the hover colour. Once a disabled colour is set, it wins over hover.
    EXPECT_EQ(text.ChooseTextColor(), RGB(2, 0, 0)) << "no disabled colour set";
    text.m_disabledColor = RGB(3, 0, 0);
    EXPECT_EQ(text.ChooseTextColor(), RGB(3, 0, 0));
}

TEST_F(Widgets, PlainTextIsDrawnFivePixelsFromTheLeft)
{
    CTextItem* text = Add(CreateTextItem(XmlFragment(R"(<TEXTITEM name="TEXT_LOGO" textkey="IIIIIIII" fontclr="WHITE">
        <RECT left="0" top="100" right="120" bottom="30"/></TEXTITEM>)")
                                             .Root(),
                                         &m_parent, &m_items));
    CDC dc;
    CBitmap canvas = MakeCanvas(120, 30);
    dc.CreateCompatibleDC(nullptr);
    CSelectGuard select(dc, canvas.GetSafeHandle());
    CRect all(0, 0, 120, 30);
    dc.FillSolidRect(&all, RGB(0, 0, 0));
    DRAWITEMSTRUCT item{};
    item.hwndItem = *text;
    item.hDC = dc;
    item.rcItem = all;
    text->DrawItem(&item);
    // Scans column by column from the left and stops at the first column with a pixel that is not
    // black. If nothing was drawn it stays -1, which fails the lower bound below.
    int firstLit = -1;
    for (int x = 0; x < 120 && firstLit < 0; ++x)
        for (int y = 0; y < 30; ++y)
            if (::GetPixel(dc, x, y) != RGB(0, 0, 0)) {
                firstLit = x;
                break;
            }
    EXPECT_GE(firstLit, 5);
    // The upper bound leaves up to three pixels for the blank space a font may put before the
    // first glyph.
    EXPECT_LE(firstLit, 8);
}

TEST_F(Widgets, TooltipShowsTheTextWithEscapesAsSpaces)
{
    CBitmapBtn* button = Button(R"(tooltip="Apply\nall\nchanges")");
    RelayMouseMove(*button);
    // Every escape becomes a space here, unlike a caption, where the first one breaks the line and
    // the rest stay.
    EXPECT_EQ(button->m_tooltip.GetText(button, 1), L"Apply all changes");
    EXPECT_EQ(button->m_tooltip.GetToolCount(), 1);
    // Setting a tooltip again replaces the text of tool 1 instead of adding a second tool.
    SetItemTooltip(L"Second", button->m_tooltip, *button);
    EXPECT_EQ(button->m_tooltip.GetToolCount(), 1) << "one tool only";
    EXPECT_EQ(button->m_tooltip.GetText(button, 1), L"Second");
}

TEST_F(Widgets, BitmapsPassCommandsOnToTheirParent)
{
    CBitmapItem* host = Add(CreateBitmapItem(XmlFragment(R"(<BITMAPITEM name="BITMAP_BACKGROUND_RECT" moveable="false">
        <RECT right="200" bottom="100"/></BITMAPITEM>)")
                                                 .Root(),
                                             &m_parent));
    // The host is created and added first, because windowid makes this button a child of it and
    // not of m_parent. The click therefore reaches the host, which passes it on.
    CBitmapBtn* inside = Button(R"(windowid="BITMAP_BACKGROUND_RECT")");
    inside->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    inside->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(m_parent.m_commands.empty()) << "posted, not sent";
    // The forwarded command waits in the message queue until messages are pumped. It still carries
    // the inner button's handle, not the host's.
    PumpMessages(20);
    ASSERT_EQ(m_parent.m_commands.size(), 1u);
    EXPECT_EQ(m_parent.m_commands[0].second, inside->m_hWnd);
    EXPECT_EQ(::GetParent(*inside), host->m_hWnd);
}

TEST_F(Widgets, AviButtonPlaysOnDoubleClickAndTellsNoOne)
{
    CAVIButton* button = Add(CreateAVIButton(XmlFragment(R"(<AVIBUTTON name="BUTTON_HELP"><VIDEO>none.avi</VIDEO>
        <RECT right="40" bottom="30"/></AVIBUTTON>)")
                                                 .Root(),
                                             &m_parent));
    button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(m_parent.m_commands.empty());
    // The animation control does not exist until the first double click.
    EXPECT_EQ(button->m_animate.m_hWnd, nullptr);
    // Sends the parent the notification a double click would cause. The button acts on it and the
    // log stays empty, so it is dealt with before the parent's OnCommand records anything.
    m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(0, BN_DOUBLECLICKED), reinterpret_cast<LPARAM>(button->m_hWnd));
    HWND clip = button->m_animate.m_hWnd;
    // This must stop the test on failure: with a null handle the later comparison could pass by
    // matching null with null.
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(button->m_playing);
    m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(0, BN_DOUBLECLICKED), reinterpret_cast<LPARAM>(button->m_hWnd));
    EXPECT_EQ(button->m_animate.m_hWnd, clip) << "the same control plays again";
    EXPECT_TRUE(m_parent.m_commands.empty());
}

}  // namespace

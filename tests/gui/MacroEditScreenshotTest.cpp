// A sample page of the macro editor, the colour button with its palette open and the progress panel, loaded
// from a layout file: saved as build/artifacts/macroedit.bmp for people to look at.
#include <gtest/gtest.h>

#include <span>
#include <utility>

#include "LayoutTestSupport.h"
#include "ScreenshotPage.h"
#include "gui/GUIItems.h"
#include "gui/KeyStroke.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/SkinResources.h"
#include "gui/widgets/DropdownColorButton.h"
#include "gui/widgets/FOPopupColorPaletteWnd.h"
#include "gui/widgets/MacroDisplayItem.h"
#include "gui/widgets/ProgressPanelItem.h"
#include "gui/widgets/ProgressPanelThread.h"

namespace {

// These ids must agree with the ones the loader gives to the same names in the layout below, as
// the items are looked up by number after loading.
constexpr int MACRO_DISPLAY = 321;
constexpr int DROPDOWN_MOUSE_COLOR = 310;
constexpr int PROG_PANEL_ITEM_MAINPAGE = 323;

// The xml delimiter lets the text hold quotes and brackets freely. Each RECT is left, top, width,
// height: the display ends at 42 + 192 = 234, above the progress panel at 250, and that panel ends
// at 20 + 520 = 540 and 250 + 58 = 308, inside the 560 by 326 page. Anything moved or enlarged
// here has to be checked against that size too.
constexpr char kSampleLayout[] = R"xml(<?xml version="1.0" encoding="utf-8"?>
<ITEMLIST>
  <FONTLIST>
    <FONT name="FONT_ARIAL13" typeface="DejaVu Sans" pitch="15">DejaVuSans.ttf</FONT>
    <FONT name="FONT_ARIAL16B" typeface="DejaVu Sans" pitch="17" boldlevel="700">DejaVuSans-Bold.ttf</FONT>
  </FONTLIST>
  <TEXTLIST>
    <TEXTITEM name="TEXT_ASSIGNBUTTONS_HEADING" textkey="Recorded macro" fontid="FONT_ARIAL16B" fontclr="WHITE">
      <RECT left="20" top="14" right="260" bottom="22"/></TEXTITEM>
    <TEXTITEM name="TEXT_INSERT_BASIC_COMMAND" textkey="Light colour" fontid="FONT_ARIAL16B" fontclr="WHITE">
      <RECT left="310" top="14" right="220" bottom="22"/></TEXTITEM>
  </TEXTLIST>
  <MACRODISPLAYLIST>
    <MACRODISPLAY name="MACRO_DISPLAY" max="300" bdrwidth="1" lmargin="4" fontid="FONT_ARIAL13" fontclr="GREY_QZ_HEADING"
                  fontclrhi="WHITE" backclr="VORN_COMBO_BK" backclrhi="VORN_PANEL_HIGHLIGHT" bdrclr="VORN_PANEL_BORDER">
      <RECT left="20" top="42" right="264" bottom="192"/>
      <VSCROLL bdrwidth="1"><VSBMP_TOP>vscroll_top.bmp</VSBMP_TOP><VSBMP_BOT>vscroll_bottom.bmp</VSBMP_BOT>
        <VSBMP_AUP>vscroll_up.bmp</VSBMP_AUP><VSBMP_ADN>vscroll_down.bmp</VSBMP_ADN>
        <VSBMP_SPN>vscroll_span.bmp</VSBMP_SPN><VSBMP_TMB>vscroll_thumb.bmp</VSBMP_TMB></VSCROLL>
      <MDBMP_KEYDN>md_keydn.bmp</MDBMP_KEYDN><MDBMP_KEYUP>md_keyup.bmp</MDBMP_KEYUP>
      <MDBMP_CLK>md_pause.bmp</MDBMP_CLK><MDBMP_CLKH>md_pause_hi.bmp</MDBMP_CLKH>
      <MDBMP_MSE>md_mouse.bmp</MDBMP_MSE><MDBMP_MSEH>md_mouse_hi.bmp</MDBMP_MSEH>
      <LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="ICON" width="32"/>
      <LISTCOLUMN name="LCITEM_MCREVENT_DESCRIP" type="STATIC" width="210"/>
    </MACRODISPLAY>
  </MACRODISPLAYLIST>
  <LISTLIST>
    <COMBOCOLOR name="DROPDOWN_MOUSE_COLOR" fontclr="VORN_TAB_SELECT" bdrclr="VORN_PANEL_BORDER" bdrwidth="1">
      <CLIST/><CBOX><RECT left="310" top="42" right="96" bottom="24"/></CBOX>
    </COMBOCOLOR>
  </LISTLIST>
  <PROGRESSPANELLIST>
    <PROGRESSPANELITEM name="PROG_PANEL_ITEM_MAINPAGE" backclr="VORN_COMBO_BK">
      <RECT left="20" top="250" right="520" bottom="58"/>
      <FILLINFO fillclr="VORN_TAB_SELECT" backclr="VORN_PANEL_BACKGROUND"><RECT left="10" top="28" right="500" bottom="8"/></FILLINFO>
      <TEXTINFOLIST>
        <TEXTINFO name="PP_HEADING" fontid="FONT_ARIAL16B" fontclr="WHITE" backclr="VORN_COMBO_BK">
          <RECT left="10" top="5" right="380" bottom="20"/></TEXTINFO>
        <TEXTINFO name="PP_PERCENT" fontid="FONT_ARIAL13" fontclr="VORN_TAB_SELECT" backclr="VORN_COMBO_BK">
          <RECT left="460" top="5" right="50" bottom="20"/></TEXTINFO>
        <TEXTINFO name="PP_STATUS" fontid="FONT_ARIAL13" fontclr="GREY_QZ_HEADING" backclr="VORN_COMBO_BK">
          <RECT left="10" top="38" right="500" bottom="18"/></TEXTINFO>
      </TEXTINFOLIST>
    </PROGRESSPANELITEM>
  </PROGRESSPANELLIST>
</ITEMLIST>)xml";

class CSamplePage : public CScreenshotPage<> {
public:
    CSamplePage() : CScreenshotPage(L"macroedit", 560, 326) {}
};

// Goes through KeyStroke rather than filling a MacroEvent by hand, so the sample events are
// encoded just as the program's own conversion does it.
MacroEvent Key(uint16_t vk, uint16_t scan, bool up)
{
    KeyStroke key;
    key.virtualKey = vk;
    key.scanCode = scan;
    key.state = up ? KEYSTATE_UP : KEYSTATE_DOWN;
    return key.ToMacroEvent();
}

TEST(MacroEditScreenshotDesktop, SamplePageWithAnOpenPaletteAndAWrite)
{
    CLangTable english;
    std::span<const uint8_t> text = GetSkinLangText("English.lang");
    // Parsed before the global is touched, so a failure here leaves the previous table in place.
    ASSERT_TRUE(english.ParseText(text.data(), text.size()));
    // Must precede the loading of the page, so that text keys are looked up in this table.
    CLangTable* previous = std::exchange(g_pLangTable, &english);
    WriteProgramFile(L"xml\\MacroEditSample.xml", kSampleLayout);
    CSamplePage page;
    ASSERT_TRUE(LoadLayoutXml(&page.m_items, L"MacroEditSample.xml", &page, false));
    // The type passed to the lookup is what justifies the downcast. A null result stays null
    // through static_cast, so the ASSERTs below catch an item that did not load.
    auto* display = static_cast<CMacroDisplayItem*>(page.m_items.FindTypedItem(MACRO_DISPLAY, GUITYPE_MACRODISPLAY));
    auto* colour =
        static_cast<CDropdownColorButton*>(page.m_items.FindTypedItem(DROPDOWN_MOUSE_COLOR, GUITYPE_COMBOCOLOR));
    auto* progress = static_cast<CProgressPanelItem*>(
        page.m_items.FindTypedItem(PROG_PANEL_ITEM_MAINPAGE, GUITYPE_PROGRESSPANELITEM));
    ASSERT_NE(display, nullptr);
    ASSERT_NE(colour, nullptr);
    ASSERT_NE(progress, nullptr);

    display->SetEvents({Key(VK_LCONTROL, 0x1D, false), MakeDelayEvent(120), Key('R', 0x13, false), MakeDelayEvent(45),
                        Key('R', 0x13, true), Key(VK_LCONTROL, 0x1D, true), MakeDelayEvent(300),
                        MakeMouseEvent(1, 0xFF), MakeDelayEvent(80), MakeMouseEvent(1, 0x01), MakeDelayEvent(1001),
                        Key(VK_SPACE, 0x39, false), Key(VK_SPACE, 0x39, true)});
    // Indexes start at 0, so this selects the second item. Passing the same bits as state and mask
    // sets both and leaves the item's other states alone.
    display->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    display->EnsureVisible(0, false);
    colour->SetColor(RGB(0xFF, 0xC0, 0x00));

    progress->StartPanelThread();
    CProgressPanelThread* thread = progress->GetThread();
    ASSERT_NE(thread, nullptr);
    // Posting returns before the panel's thread has read the message, so the pointer must stay
    // valid after this line; a string literal does. A local buffer would need to outlive the
    // handling.
    thread->PostThreadMessage(UM_PP_SETHEADING, reinterpret_cast<WPARAM>(L"Writing to device ..."), 0);
    thread->PostThreadMessage(UM_PP_SETPERCENT, 64, 0);
    thread->PostProgressStatus(L"Button assignments");
    progress->ShowPanel();

    // SendMessage returns only after the click has been handled, so the palette can be asked for
    // on the next line. The point 5, 5 is in the button's client coordinates, well inside its 96
    // by 24 box.
    colour->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ASSERT_NE(colour->GetPalette(), nullptr);
    colour->GetPalette()->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    // Gives the panel's thread time to take in the posted heading, percentage and status before
    // the picture is made.
    PumpMessages(200);
    // RDW_UPDATENOW paints the page and its children before the call returns. RDW_ALLCHILDREN does
    // not reach popup windows, so the palette is redrawn by a call of its own.
    page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    colour->GetPalette()->RedrawWindow();
    PumpMessages(200);

    std::wstring path = std::wstring(VESK_DIST_DIR) + L"\\..\\artifacts\\macroedit.bmp";
    // EXPECT rather than ASSERT, so that the language table is still restored when saving fails.
    EXPECT_TRUE(SaveWindowScreenshot(page, path));
    g_pLangTable = previous;
}

}  // namespace

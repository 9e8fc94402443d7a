// A sample page of the list widgets, loaded from a layout file, with a drop-down's popup open: saved as
// build/artifacts/lists.bmp for people to look at.
#include <gtest/gtest.h>

#include "../LayoutTestSupport.h"
#include "../ScreenshotPage.h"
#include "ModalScript.h"
#include "gui/layout/EmptyPopupTemplate.h"
#include "gui/GUIItems.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/ListPanel.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/ListPanelStatic.h"

namespace {

// The layout below names its items in text, while the test looks them up by number. Each constant
// must therefore equal the id the loader gives the item of the same name, or FindTypedItem finds
// nothing and the ASSERT_NE checks end the test.
constexpr int LIST_GLOBAL_BASIC_COMMANDS = 283;
constexpr int LIST_GLOBAL_ADDITIONAL_COMMANDS = 284;
constexpr int LISTPANEL_MACROOPTIONS_KEYSTROKE = 292;

// In a RECT, right and bottom hold a width and a height: left 300 with right 220 ends at x = 520.
// The first drop-down has nine entries, which at 18 pixels a row need 162 pixels against a list
// height of 128, so its popup has something to scroll. The selections made in the test count these
// entries from 0, so changing their order changes the picture.
constexpr char kSampleLayout[] = R"xml(<?xml version="1.0" encoding="utf-8"?>
<ITEMLIST>
  <FONTLIST>
    <FONT name="FONT_ARIAL13" typeface="DejaVu Sans" pitch="15">DejaVuSans.ttf</FONT>
    <FONT name="FONT_ARIAL16B" typeface="DejaVu Sans" pitch="17" boldlevel="700">DejaVuSans-Bold.ttf</FONT>
  </FONTLIST>
  <TEXTLIST>
    <TEXTITEM name="TEXT_ASSIGNBUTTONS_HEADING" textkey="Button 4" fontid="FONT_ARIAL16B" fontclr="WHITE">
      <RECT left="20" top="14" right="240" bottom="22"/></TEXTITEM>
    <TEXTITEM name="TEXT_INSERT_ADDITIONAL_COMMAND" textkey="Button 5 (locked)" fontid="FONT_ARIAL16B"
              fontclr="MIDGREY"><RECT left="20" top="214" right="240" bottom="22"/></TEXTITEM>
    <TEXTITEM name="TEXT_INSERT_BASIC_COMMAND" textkey="Recorded macros" fontid="FONT_ARIAL16B" fontclr="WHITE">
      <RECT left="300" top="14" right="220" bottom="22"/></TEXTITEM>
  </TEXTLIST>
  <LISTLIST>
    <COMBO name="LIST_GLOBAL_BASIC_COMMANDS" fontid="FONT_ARIAL13" fontclr="WHITE" fontclrhi="VORN_TAB_SELECT"
           backclr="VORN_COMBO_BK" backclrhi="VORN_PANEL_HIGHLIGHT" bdrclr="VORN_PANEL_BORDER"
           disbfontclr="MIDGREY" disbbackclr="VORN_COMBO_BK" disbbdrclr="DARKGREY" bdrwidth="1" lmargin="8">
      <CBOX><RECT left="20" top="42" right="240" bottom="26"/></CBOX>
      <CLIST height="128"><VSCROLL bdrwidth="1"><VSBMP_TOP>vscroll_top.bmp</VSBMP_TOP>
        <VSBMP_BOT>vscroll_bottom.bmp</VSBMP_BOT><VSBMP_AUP>vscroll_up.bmp</VSBMP_AUP>
        <VSBMP_ADN>vscroll_down.bmp</VSBMP_ADN><VSBMP_SPN>vscroll_span.bmp</VSBMP_SPN>
        <VSBMP_TMB>vscroll_thumb.bmp</VSBMP_TMB></VSCROLL></CLIST>
      <COMBOITEMS><COMBOITEM>Left click</COMBOITEM><COMBOITEM>Right click</COMBOITEM>
        <COMBOITEM>Middle click</COMBOITEM><COMBOITEM>Back</COMBOITEM><COMBOITEM>Forward</COMBOITEM>
        <COMBOITEM>Sensitivity up</COMBOITEM><COMBOITEM>Sensitivity down</COMBOITEM>
        <COMBOITEM>Macro</COMBOITEM><COMBOITEM>Disabled</COMBOITEM></COMBOITEMS>
    </COMBO>
    <COMBO name="LIST_GLOBAL_ADDITIONAL_COMMANDS" fontid="FONT_ARIAL13" fontclr="WHITE" fontclrhi="MIDGREY"
           backclr="VORN_COMBO_BK" bdrclr="VORN_PANEL_BORDER" disbfontclr="MIDGREY" disbbackclr="VORN_COMBO_BK"
           disbbdrclr="DARKGREY2">
      <CBOX><RECT left="20" top="242" right="240" bottom="26"/></CBOX><CLIST height="90"/>
      <COMBOITEMS><COMBOITEM>Profile cycle</COMBOITEM></COMBOITEMS>
    </COMBO>
  </LISTLIST>
  <LISTPANELLIST>
    <LISTPANEL name="LISTPANEL_MACROOPTIONS_KEYSTROKE" dynamic="false" fontid="FONT_ARIAL13" fontclr="GREY_QZ_HEADING"
               fontclrhi="WHITE" fontclrsel="VORN_TAB_SELECT" backclr="VORN_COMBO_BK" bdrclr="VORN_PANEL_BORDER"
               bdrwidth="1" lmargin="8">
      <RECT left="300" top="42" right="220" bottom="226"/>
      <VSCROLL bdrwidth="1"><VSBMP_TOP>vscroll_top.bmp</VSBMP_TOP><VSBMP_BOT>vscroll_bottom.bmp</VSBMP_BOT>
        <VSBMP_AUP>vscroll_up.bmp</VSBMP_AUP><VSBMP_ADN>vscroll_down.bmp</VSBMP_ADN>
        <VSBMP_SPN>vscroll_span.bmp</VSBMP_SPN><VSBMP_TMB>vscroll_thumb.bmp</VSBMP_TMB></VSCROLL>
      <LISTPANELITEMS><LISTPANELITEM>Copy</LISTPANELITEM><LISTPANELITEM>Paste</LISTPANELITEM>
        <LISTPANELITEM>Reload weapon</LISTPANELITEM><LISTPANELITEM>Quick save</LISTPANELITEM>
        <LISTPANELITEM>Push to talk</LISTPANELITEM><LISTPANELITEM>Burst fire</LISTPANELITEM>
        <LISTPANELITEM>Screenshot</LISTPANELITEM><LISTPANELITEM>Open map</LISTPANELITEM>
        <LISTPANELITEM>Crouch toggle</LISTPANELITEM><LISTPANELITEM>Team chat</LISTPANELITEM>
        <LISTPANELITEM>Build wall</LISTPANELITEM><LISTPANELITEM>Emote wheel</LISTPANELITEM>
        <LISTPANELITEM>Inventory</LISTPANELITEM><LISTPANELITEM>Map marker</LISTPANELITEM>
      </LISTPANELITEMS>
    </LISTPANEL>
  </LISTPANELLIST>
</ITEMLIST>)xml";

// A plain page in the program's panel colour that hosts the sample items.
class CSamplePage : public CScreenshotPage<> {
public:
    // The size leaves a margin around the layout: the macro panel ends at x = 300 + 220 = 520 and
    // y = 42 + 226 = 268.
    CSamplePage() : CScreenshotPage(L"lists", 540, 290) {}
};

TEST(ListsScreenshotDesktop, SamplePageWithAnOpenDropDown)
{
    // Both popup template ids are set before the layout is loaded, so they are in place for
    // whatever popup the widgets create later.
    g_nDropdownTemplateId = g_nListPanelTemplateId = IDD_EMPTY_POPUP;
    // The loader is given only a file name, so the text has to be in the program's xml folder
    // before the load.
    WriteProgramFile(L"xml\\ListsSample.xml", kSampleLayout);
    CSamplePage page;
    ASSERT_TRUE(LoadLayoutXml(&page.m_items, L"ListsSample.xml", &page, false));
    // The lookup also asks for the item type, which is what makes the downcast valid. A null
    // result stays null through static_cast and is caught below.
    auto* command =
        static_cast<CDropdownListItem*>(page.m_items.FindTypedItem(LIST_GLOBAL_BASIC_COMMANDS, GUITYPE_COMBO));
    auto* locked =
        static_cast<CDropdownListItem*>(page.m_items.FindTypedItem(LIST_GLOBAL_ADDITIONAL_COMMANDS, GUITYPE_COMBO));
    auto* macros =
        static_cast<CListPanelItem*>(page.m_items.FindTypedItem(LISTPANEL_MACROOPTIONS_KEYSTROKE, GUITYPE_LISTPANEL));
    ASSERT_NE(command, nullptr);
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(macros, nullptr);
    ASSERT_NE(macros->m_pStaticList, nullptr);
    // Entry 7, counted from 0, is "Macro"; the second argument is the macro's name to go with it.
    command->SetCurSel(7, L"Reload weapon");
    locked->SetCurSel(0, nullptr);
    // A plain field write repaints nothing by itself, and the same goes for the hot row below; the
    // RedrawWindow call makes both visible.
    locked->m_bDisabled = true;
    macros->SetCurSel(2);
    // Row 4 is "Push to talk". It is set by hand because no pointer is over the panel, so the
    // picture shows a selected row (2) and a hot row together.
    macros->m_pStaticList->m_nHotRow = 4;
    // RDW_UPDATENOW paints the page and its children before the call returns, so the page is
    // complete before the popup opens over it.
    page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);

    std::wstring path = std::wstring(VESK_DIST_DIR) + L"\\..\\artifacts\\lists.bmp";
    bool saved = false;
    // The script must exist before the click below, because that call does not return while the
    // list is up. Its steps run inside the call and write to the locals above by reference.
    CStepScript script({[&] {
                            HWND list = PopupList();
                            ::SetWindowPos(::GetParent(list), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
                            HoverRow(list, 2);
                            // Lets the pending paint messages through, so that the hovered row is
                            // drawn before the next step takes the picture.
                            PumpMessages(100);
                        },
                        [&] {
                            // The picture comes first, since the right press that follows closes
                            // the list and so lets the click below return.
                            saved = SaveWindowScreenshot(page, path);
                            ::SendMessageW(PopupList(), WM_RBUTTONDOWN, 0, 0);
                        }},
                       InPopupList(150));
    command->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Still false if the list never opened, as the steps wait for it.
    EXPECT_TRUE(saved);
}

}  // namespace

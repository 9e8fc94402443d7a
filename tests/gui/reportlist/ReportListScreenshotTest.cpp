// A sample page with the profile list, loaded from a layout file, its row menu open: saved as
// build/artifacts/reportlist.bmp for people to look at. Also the row menu driven by real right clicks, and the
// scroll bar and the pointer capture under the real pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../LayoutTestSupport.h"
#include "../ScreenshotPage.h"
#include "../lists/ModalScript.h"
#include "ReportListSupport.h"
#include "gui/layout/EmptyPopupTemplate.h"
#include "gui/GUIItems.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/ListPanel.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/GenericPanel.h"
#include "gui/widgets/VScrollBarMyMy.h"
#include "tests/support/RealInput.h"

namespace {

// These have to equal the ids the loader gives the items of the same names, since the fixture
// finds the list and its menu by number.
constexpr int LIST_PROFILELIST = 287;
constexpr int LISTPANEL_PROFILEOPTIONS = 295;
constexpr COLORREF PAGE_FILL = RGB(0x10, 0x16, 0x1b);

// The tests address columns and menu entries by position, counted from 0: column 3 is the
// application, column 4 the auto-switch box, menu entry 1 "Rename" and entry 3
// "$UnassignApplication". Reordering the layout means changing those numbers too.
constexpr char kSampleLayout[] = R"xml(<?xml version="1.0" encoding="utf-8"?>
<ITEMLIST>
  <FONTLIST>
    <FONT name="FONT_ARIAL13" typeface="DejaVu Sans" pitch="15">DejaVuSans.ttf</FONT>
  </FONTLIST>
  <LISTLIST>
    <LISTCTRL name="LIST_PROFILELIST" fontid="FONT_ARIAL13" fontclr="GREY_QZ_HEADING" fontclrhi="WHITE"
              backclr="VORN_COMBO_BK" backclrhi="VORN_PANEL_HIGHLIGHT" bdrclr="VORN_PANEL_BORDER" bdrwidth="1">
      <RECT left="20" top="20" right="0" bottom="190"/>
      <LISTHDR backclr="VORN_PANEL_BACKGROUND" fontclr="VORN_TAB_SELECT"/>
      <VSCROLL bdrwidth="1"><VSBMP_TOP>vscroll_top.bmp</VSBMP_TOP><VSBMP_BOT>vscroll_bottom.bmp</VSBMP_BOT>
        <VSBMP_AUP>vscroll_up.bmp</VSBMP_AUP><VSBMP_ADN>vscroll_down.bmp</VSBMP_ADN>
        <VSBMP_SPN>vscroll_span.bmp</VSBMP_SPN><VSBMP_TMB>vscroll_thumb.bmp</VSBMP_TMB></VSCROLL>
      <LISTCOLUMN name="LCITEM_PROFILECURRENT" type="CHECKBOX" width="34" exclusive="1">
        <SBMN>chk_n.bmp</SBMN><SBMD>chk_d.bmp</SBMD><SBMM>chk_mask.bmp</SBMM></LISTCOLUMN>
      <LISTCOLUMN name="LCITEM_PROFILEID" type="STATIC" width="40">No.</LISTCOLUMN>
      <LISTCOLUMN name="LCITEM_PROFILENAME" type="STATIC" width="150">Profile</LISTCOLUMN>
      <LISTCOLUMN name="LCITEM_PROFILEEXE" type="FILEDIALOG" width="150">Application</LISTCOLUMN>
      <LISTCOLUMN name="LCITEM_AUTOSWITCH" type="CHECKBOX" width="56" tooltip="Switch with the application">Auto
        <SBMN>chk_n.bmp</SBMN><SBMD>chk_d.bmp</SBMD><SBMM>chk_mask.bmp</SBMM></LISTCOLUMN>
    </LISTCTRL>
  </LISTLIST>
  <LISTPANELLIST>
    <LISTPANEL name="LISTPANEL_PROFILEOPTIONS" fontid="FONT_ARIAL13" fontclr="GREY_QZ_HEADING" fontclrhi="WHITE"
               backclr="VORN_COMBO_BK" backclrhi="VORN_PANEL_HIGHLIGHT" bdrclr="VORN_PANEL_BORDER" bdrwidth="1"
               lmargin="8">
      <RECT left="0" top="0" right="190" bottom="110"/>
      <LISTPANELITEMS><LISTPANELITEM>Make Current</LISTPANELITEM><LISTPANELITEM>Rename</LISTPANELITEM>
        <LISTPANELITEM>$AssignApplication</LISTPANELITEM><LISTPANELITEM>$UnassignApplication</LISTPANELITEM>
        <LISTPANELITEM>Delete</LISTPANELITEM></LISTPANELITEMS>
    </LISTPANEL>
  </LISTPANELLIST>
</ITEMLIST>)xml";

// The index is the row's key, and an empty second text means no application. Rows 1 and 4 also get
// their auto-switch box ticked, and the test that unassigns an application needs row 4 to start
// with both.
const wchar_t* const kProfiles[][2] = {
    {L"Default", L""},
    {L"Arena Shooter", L"arena.exe"},
    {L"Racing", L"racer.exe"},
    {L"Photo Editing", L""},
    {L"Strategy", L"empire.exe"},
    {L"Office", L""},
    {L"Flight Sim", L"sky.exe"},
    {L"Late Night", L""},
};

// A page in the skin's list colour; it records the list's notifications.
class CSamplePage : public CScreenshotPage<CRecordingPage> {
public:
    // The list ends at y = 20 + 190 = 210, so a page 230 high leaves a free strip below it, where
    // the capture test parks the pointer.
    CSamplePage() : CScreenshotPage(L"report list", 520, 230, PAGE_FILL) {}
};

// The set-up is done in the constructor, where ASSERT macros cannot be used. A failed load or
// lookup is therefore only recorded there and leaves null pointers, and a test has to check m_list
// before it uses the list.
class ReportListScreenshotDesktop : public testing::Test {
protected:
    ReportListScreenshotDesktop()
    {
        g_nDropdownTemplateId = g_nListPanelTemplateId = IDD_EMPTY_POPUP;
        WriteProgramFile(L"xml\\ReportListSample.xml", kSampleLayout);
        EXPECT_TRUE(LoadLayoutXml(&m_page.m_items, L"ReportListSample.xml", &m_page, false));
        m_list = static_cast<CXListCtrl*>(m_page.m_items.FindTypedItem(LIST_PROFILELIST, GUITYPE_LISTCTRL));
        m_menu =
            static_cast<CListPanelItem*>(m_page.m_items.FindTypedItem(LISTPANEL_PROFILEOPTIONS, GUITYPE_LISTPANEL));
        if (m_list == nullptr || m_menu == nullptr)
            return;
        // Ties the menu to the list, which opens it on a right click on a row.
        m_list->m_pRowMenu = m_menu;
        // Rows go in with keys 0, 1, 2 and so on, so a key is also the row's position. That is why
        // a click on Cell(4, 2) can be checked against rowKey 4.
        for (int key = 0; key < static_cast<int>(std::size(kProfiles)); ++key) {
            m_list->InsertRow(key);
            CString number;
            // Numbers shown start at 1 and are padded to two digits: key 0 gives "01", key 7 gives
            // "08".
            number.Format(L"%02d", key + 1);
            m_list->SetCellText(key, KEY_ID, number);
            m_list->SetCellText(key, LCITEM_PROFILENAME, kProfiles[key][0]);
            m_list->SetCellText(key, LCITEM_PROFILEEXE, kProfiles[key][1]);
            m_list->SetCheck(key, 0, key == 1 ? 1 : 0);
            // The comparisons and the || bind tighter than ?:, so this ticks rows 1 and 4 and
            // clears the others.
            m_list->SetCheck(key, LCITEM_AUTOSWITCH, key == 1 || key == 4 ? 1 : 0);
        }
        // Row 1, the one ticked as current, gets green text in both its normal and highlighted
        // state; passing the list's own back colours keeps its background like that of the other
        // rows.
        m_list->SetRowColors(1, RGB(0, 255, 0), m_list->m_crBack, RGB(0, 255, 0), m_list->m_crBackHi);
        // State and mask are the same two bits, so they are switched on and the row's other state
        // bits are left alone.
        m_list->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list->EnsureVisible(0, false);
        // The scroll bar is a window of its own, so its thumb is brought into line once the rows
        // are in and the list is back at the top.
        m_list->m_pScrollBar->UpdateThumb();
    }
    // Right press and release on a cell; returns once the row menu (if any) has closed.
    void RightClick(CPoint point)
    {
        LPARAM at = MAKELPARAM(point.x, point.y);
        // Posted, and ahead of the press, because the SendMessage below blocks: the release has to
        // be waiting in the queue already when the list view looks for it.
        m_list->PostMessage(WM_RBUTTONUP, 0, at);  // ends the list view's own drag test
        // The row menu runs its loop inside this call. A script that closes the menu must
        // therefore be set up before RightClick is called, or the call does not come back.
        m_list->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, at);
    }
    // Rows up to the given count, so that the list scrolls.
    void FillTo(int rows)
    {
        // Starts at the current count, so only missing rows are added: from 8 rows, FillTo(20)
        // inserts keys 8 to 19. A count already reached adds nothing.
        for (int key = m_list->GetItemCount(); key < rows; ++key) {
            m_list->InsertRow(key);
            m_list->SetCellText(key, LCITEM_PROFILENAME, L"More");
        }
        m_list->EnsureVisible(0, false);
        m_list->m_pScrollBar->UpdateThumb();
    }
    // The result is in the list's client coordinates, which is what both RightClick and
    // MovePointerTo on the list expect.
    CPoint Cell(int row, int column) const
    {
        CRect rect;
        m_list->GetCellRect(row, column, &rect);
        return rect.CenterPoint();
    }

    CSamplePage m_page;
    // Both pointers refer to items held by m_page; the fixture does not delete them.
    CXListCtrl* m_list = nullptr;
    CListPanelItem* m_menu = nullptr;
};

// The program's English texts as the current language, for the duration of a test.
class CEnglishTexts {
public:
    // The table in use is remembered first, so the destructor can put it back whether or not the
    // switch below takes place.
    CEnglishTexts() : m_previous(g_pLangTable)
    {
        // Opened as binary so that the parser gets the file's bytes without line-end translation.
        std::ifstream file(std::filesystem::path(TestProgramFolder()) / L"lang" / L"English.lang", std::ios::binary);
        // The extra parentheses round the first argument are needed: without them the line would
        // declare a function instead of a string.
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The global is switched only if the text parses; otherwise the previous table stays
        // current.
        if (m_table.ParseText(bytes.data(), bytes.size()))
            g_pLangTable = &m_table;
    }
    // Runs before m_table is destroyed, so the global never points at a dead table.
    ~CEnglishTexts() { g_pLangTable = m_previous; }

private:
    CLangTable m_table;
    CLangTable* m_previous;
};

TEST_F(ReportListScreenshotDesktop, ProfileListWithItsRowMenuOpen)
{
    ASSERT_NE(m_list, nullptr);
    // Placed before the redraw and the click, so the English table is current for as long as the
    // page and its menu are being drawn.
    CEnglishTexts english;
    ASSERT_NE(m_menu, nullptr);
    m_page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::wstring path = std::wstring(VESK_DIST_DIR) + L"\\..\\artifacts\\reportlist.bmp";
    bool saved = false;
    // Runs from inside the RightClick call below: the first step readies the menu, the second
    // takes the picture and then closes the menu with a right press.
    CStepScript script({[&] {
                            HWND list = PopupList();
                            ::SetWindowPos(::GetParent(list), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
                            HoverRow(list, 1);
                            PumpMessages(100);
                        },
                        [&] {
                            saved = SaveWindowScreenshot(m_page, path);
                            ::SendMessageW(PopupList(), WM_RBUTTONDOWN, 0, 0);
                        }},
                       InPopupList(150));
    // Row 2 is "Racing", the row selected in the set-up, and column 3 is its application.
    RightClick(Cell(2, 3));
    EXPECT_TRUE(saved);
    EXPECT_EQ(m_page.Messages(), (std::vector<UINT>{UM_LIST_MENU})) << "dismissed: nothing chosen, no command";
}

TEST_F(ReportListScreenshotDesktop, ARowMenuChoiceActsOnTheClickedRow)
{
    ASSERT_NE(m_list, nullptr);
    // A press on an entry also closes the menu, so this one step is enough to let RightClick
    // return.
    CStepScript script({[&] { PressRow(PopupList(), 3); }}, InPopupList());  // "$UnassignApplication"
    // Row 4 is "Strategy", which has both an application and a ticked box, so unassigning changes
    // both and sends a notification for each.
    RightClick(Cell(4, 2));
    // Fatal on a mismatch, because the checks below index into the recorded messages.
    ASSERT_EQ(m_page.Messages(), (std::vector<UINT>{UM_LIST_MENU, UM_LIST_CELLTEXT, UM_LIST_CHECK}));
    EXPECT_EQ(m_page.m_received[0].rowKey, 4);
    EXPECT_EQ(m_page.m_received[2].column, 4);
    EXPECT_EQ(m_list->GetItemText(4, 3), CString());
    EXPECT_EQ(m_list->GetCheck(4, LCITEM_AUTOSWITCH), 0);

    // Emptied so that the second choice's notifications are counted from index 0 again.
    m_page.m_received.clear();
    CStepScript rename({[&] { PressRow(PopupList(), 1); }}, InPopupList());
    RightClick(Cell(0, 1));
    // Unlike the unassign entry, which the list carried out itself, "Rename" is handed to the
    // owner as a command with the entry's text and the row's key.
    ASSERT_EQ(m_page.Messages(), (std::vector<UINT>{UM_LIST_MENU, UM_LIST_MENUCMD}));
    EXPECT_EQ(m_page.m_received[1].text, L"Rename");
    EXPECT_EQ(m_page.m_received[1].rowKey, 0);
}

TEST_F(ReportListScreenshotDesktop, ARightClickBelowTheRowsOpensNoMenu)
{
    ASSERT_NE(m_list, nullptr);
    // Two rows go to leave free space at the bottom. The higher index is deleted first, since
    // removing row 6 first would leave no row 7.
    m_list->DeleteItem(7);
    m_list->DeleteItem(6);
    CRect client;
    m_list->GetClientRect(&client);
    // No script is set up to close a menu, because none is expected to open here.
    RightClick(CPoint(30, client.bottom - 4));
    EXPECT_TRUE(m_page.m_received.empty());
}

TEST_F(ReportListScreenshotDesktop, TheScrollBarEndsInsideTheFrameAndItsLowerArrowStepsDown)
{
    ASSERT_NE(m_list, nullptr);
    FillTo(20);
    CVScrollBarMyMy& bar = *m_list->m_pScrollBar;
    CRect frame, barRect;
    // Both rectangles are taken in screen coordinates, so the bottoms of two different windows can
    // be compared directly.
    m_list->m_pFrame->GetWindowRect(&frame);
    bar.GetWindowRect(&barRect);
    EXPECT_LE(barRect.bottom, frame.bottom - m_list->m_nBorderWidth) << "nothing of the bar is cut off";
    // Starting from the top row is what lets the value 1 below stand for exactly one step.
    ASSERT_EQ(m_list->GetTopIndex(), 0);

    // The lower end of the down arrow, with the real pointer.
    ASSERT_TRUE(ClickAtPoint(bar, CPoint(bar.m_nWidth / 2, bar.m_rcDown.bottom - 3)));
    // Real input arrives through the message queue, so the result is waited for instead of being
    // read straight after the click.
    EXPECT_TRUE(PumpUntil([&] { return m_list->GetTopIndex() == 1; })) << m_list->GetTopIndex();
}

// The real pointer over the rows, onto the scroll bar and away.
TEST_F(ReportListScreenshotDesktop, ThePointerIsCapturedByTheListOrItsBarWhicheverItIsOver)
{
    ASSERT_NE(m_list, nullptr);
    FillTo(20);
    CVScrollBarMyMy& bar = *m_list->m_pScrollBar;
    ASSERT_TRUE(MovePointerTo(*m_list, Cell(1, 2)));
    ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == m_list->m_hWnd; }));

    // Created only once the list has the capture, so it records later losses and not the pointer's
    // arrival.
    CCaptureLosses losses(*m_list);
    ASSERT_TRUE(MovePointerTo(*m_list, Cell(2, 2)));
    // Gives the list time to let go wrongly before the capture is checked.
    PumpMessagesFor(150);
    EXPECT_EQ(::GetCapture(), m_list->m_hWnd);
    EXPECT_TRUE(losses.Takers().empty()) << "kept while the pointer stays over the rows";

    CRect barClient;
    bar.GetClientRect(&barClient);
    ASSERT_TRUE(MovePointerTo(bar, barClient.CenterPoint()));
    EXPECT_TRUE(PumpUntil([&] { return ::GetCapture() == bar.m_hWnd; }));
    // One taker only: the capture went straight from the list to the bar.
    EXPECT_EQ(losses.Takers(), std::vector<HWND>{bar.m_hWnd});

    // The bar gives the capture back to the list as the pointer leaves it; the list lets go on the next move.
    for (int x : {505, 510}) {
        // At y = 215 both points lie below the list, which ends at 210. Two moves are needed: the
        // first makes the bar hand back the capture, the second makes the list release it.
        ASSERT_TRUE(MovePointerTo(m_page, CPoint(x, 215)));
        PumpMessagesFor(100);
    }
    EXPECT_TRUE(PumpUntil([] { return ::GetCapture() == nullptr; })) << "let go once the pointer left both";
}

}  // namespace

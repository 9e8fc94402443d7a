// List panels: the popup on demand (its scroll bar, its ends without a choice, what its rows draw) and the
// embedded list (its clicks, its selection, its frame).
#include <gtest/gtest.h>

#include <array>

#include "../LayoutTestSupport.h"
#include "ListsTestSupport.h"
#include "ModalScript.h"
#include "gui/layout/EmptyPopupTemplate.h"
#include "gui/widgets/ListMessages.h"
#include "gui/widgets/ListPanel.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/ListPanelStatic.h"
#include "gui/widgets/VScrollBar.h"

namespace {

// Given to an embedded list when it is created, and returned as the lParam of its click messages.
constexpr int OWNER_ID = 290;

// A page that records the clicks of embedded lists.
class CClickPage : public CWnd {
public:
    CClickPage() { CreateEx(0, nullptr, L"page", WS_POPUP, CRect(40, 40, 440, 340), nullptr, 0); }
    // One pair for each click: the row in wParam, then the id of the list that sent it.
    std::vector<std::pair<WPARAM, LPARAM>> m_clicks;

protected:
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        if (msg != UM_LISTPANEL_CLICK)
            return CWnd::OnUserMessage(msg, wp, lp, result);
        m_clicks.emplace_back(wp, lp);
        result = 0;
        return true;
    }
};

// Makes "Row 0", "Row 1" and so on. The data of 0 means that no row has a sub-list.
std::vector<GUIListEntry> Entries(int count)
{
    std::vector<GUIListEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.emplace_back(CString(L"Row ") + CString(std::to_wstring(i).c_str()), 0);
    return entries;
}

// A panel of 120 by 90 pixels, used either as a popup or as an embedded list. The skin is declared
// before the panel that uses it, so it is destroyed after it. The scroll width of 14 allows a bar;
// a test that wants none sets it to 0.
class ListPanels : public testing::Test {
protected:
    void SetUp() override
    {
        g_nDropdownTemplateId = g_nListPanelTemplateId = IDD_EMPTY_POPUP;
        m_panel.m_pParentWnd = &m_page;
        m_panel.m_vscroll = m_skin.skin;
        m_panel.m_nScrollWidth = 14;
    }

    CClickPage m_page;
    TestScrollSkin m_skin;
    CListPanelItem m_panel{120, 90};
};

// These take the mouse capture (and the popups the focus), which belong to the whole display.
using ListPanelsDesktop = ListPanels;

TEST_F(ListPanelsDesktop, APopupGetsAScrollBarOnlyWhenMoreThanFiveRowsDoNotFit)
{
    struct Row {
        int entries;
        bool bar;
    };
    // The two sides of the limit: six entries get a bar and five do not.
    for (Row row : {Row{6, true}, Row{5, false}}) {
        SCOPED_TRACE(row.entries);
        m_panel.SetItems(Entries(row.entries));
        bool hasBar = false;
        int listWidth = 0;
        CStepScript script({[&] {
                               auto* list = static_cast<CListPanelList*>(CWnd::FromHandlePermanent(PopupList()));
                               hasBar = list->m_pScrollBar != nullptr;
                               CRect client;
                               list->GetClientRect(&client);
                               listWidth = client.Width();
                               list->SendMessage(WM_RBUTTONDOWN, 0, 0);
                           }},
                           InPopupList());
        // TrackPopup returns only when the popup has closed, with the chosen row or a negative
        // number. What the step learned about the list is therefore checked afterwards.
        EXPECT_LT(m_panel.TrackPopup(0, &m_page, 10, 10), 0) << "a right click chooses nothing";
        EXPECT_EQ(hasBar, row.bar);
        // The border takes one pixel on each side, leaving 118, and the bar takes its 14 from the
        // list: 104 with six entries, 118 with five.
        EXPECT_EQ(listWidth, row.bar ? 120 - 2 - 14 : 120 - 2);
    }
}

TEST_F(ListPanelsDesktop, TheWheelScrollsAPopupListToItsLastRowAndTheThumbFollows)
{
    m_panel.SetItems(Entries(8));
    int topAfterWheel = -1, topAtEnd = -1, thumbBefore = 0, thumbAfter = 0;
    CStepScript script({[&] {
                            auto* list = static_cast<CListPanelList*>(CWnd::FromHandlePermanent(PopupList()));
                            thumbBefore = list->m_pScrollBar->m_thumbTop;
                            // The wheel distance sits in the high word of wParam as a signed
                            // number; the cast to WORD keeps the bits of -240. Two notches towards
                            // the user move the list down by two rows.
                            list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA * 2)), 0);
                        },
                        [&] {
                            auto* list = static_cast<CListPanelList*>(CWnd::FromHandlePermanent(PopupList()));
                            topAfterWheel = list->GetTopIndex();
                            thumbAfter = list->m_pScrollBar->m_thumbTop;
                            // Four more steps from row 2 would lead to 6, but the list stops at 8
                            // - 4 = 4, where its last four rows are in view.
                            for (int i = 0; i < 4; ++i)
                                list->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
                            topAtEnd = list->GetTopIndex();
                            list->SendMessage(WM_RBUTTONDOWN, 0, 0);
                        }},
                       InPopupList());
    m_panel.TrackPopup(0, &m_page, 0, 0);
    EXPECT_EQ(topAfterWheel, 2);
    EXPECT_GT(thumbAfter, thumbBefore);
    // Four whole rows fit in the 89 pixels inside the border: rows 4 to 7 show at the end.
    EXPECT_EQ(topAtEnd, 4) << "the last row is reached, and no step goes beyond it";
}

TEST_F(ListPanelsDesktop, APopupEndsWithoutAChoiceWhenItLosesTheFocusOrTheClickHitsNoRow)
{
    // With three entries the rows are 0 to 2, so the press on row 4 lands below the last one. The
    // third popup shows that the same panel still gives a choice after two that ended without one.
    m_panel.SetItems(Entries(3));
    CStepScript focus({[] { ::SendMessageW(PopupList(), WM_KILLFOCUS, 0, 0); }}, InPopupList());
    EXPECT_LT(m_panel.TrackPopup(0, &m_page, 0, 0), 0);
    CStepScript below({[] { PressRow(PopupList(), 4); }}, InPopupList());
    EXPECT_LT(m_panel.TrackPopup(0, &m_page, 0, 0), 0);
    CStepScript chosen({[] { PressRow(PopupList(), 1); }}, InPopupList());
    EXPECT_EQ(m_panel.TrackPopup(0, &m_page, 0, 0), 1);
}

TEST_F(ListPanelsDesktop, PopupRowsDrawInTheirStateColours)
{
    m_panel.SetItems(Entries(3));
    m_panel.m_crBack = RGB(10, 10, 10);
    m_panel.m_crBackHi = RGB(0, 80, 160);
    m_panel.m_crBorder = RGB(200, 0, 0);
    m_panel.m_nBorderWidth = 2;
    COLORREF hotRow = 0, plainRow = 0, border = 0;
    // The list and its popup are painted directly onto canvases while the popup is open, since
    // both windows are gone when TrackPopup returns.
    CStepScript script({[&] {
                           HWND listWindow = PopupList();
                           auto* list = static_cast<CListPanelList*>(CWnd::FromHandlePermanent(listWindow));
                           HoverRow(listWindow, 1);
                           CRect client;
                           list->GetClientRect(&client);
                           CCanvas canvas(client.Width(), client.Height());
                           list->Paint(canvas.Dc());
                           // Rows are 18 pixels high, so y = 27 is the middle of row 1, the hot
                           // one, and y = 9 that of row 0. The point three pixels from the right
                           // edge keeps clear of the short texts.
                           hotRow = canvas.Pixel(client.Width() - 3, 18 + 9);
                           plainRow = canvas.Pixel(client.Width() - 3, 9);
                           auto* popup = static_cast<CListPanel*>(CWnd::FromHandlePermanent(::GetParent(listWindow)));
                           CCanvas frame(120, 90);
                           popup->Paint(frame.Dc());
                           // The frame belongs to the popup, the list's parent window, so it is
                           // painted separately and read at half height on its left edge.
                           border = frame.Pixel(0, 45);
                           list->SendMessage(WM_RBUTTONDOWN, 0, 0);
                       }},
                       InPopupList());
    m_panel.TrackPopup(0, &m_page, 0, 0);
    EXPECT_EQ(hotRow, RGB(0, 80, 160));
    EXPECT_EQ(plainRow, RGB(10, 10, 10));
    EXPECT_EQ(border, RGB(200, 0, 0));
}

TEST_F(ListPanelsDesktop, AnEmbeddedListReportsClicksOnEnabledRowsToItsParent)
{
    CListPanelItem empty(100, 50);
    std::vector<GUIListEntry> entries = Entries(3);
    entries[2].data = reinterpret_cast<INT_PTR>(&empty);
    entries[2].flag = 1;
    m_panel.m_nScrollWidth = 0;
    ASSERT_TRUE(m_panel.CreateStaticList(&m_page, OWNER_ID, CRect(10, 10, 130, 100)));
    m_panel.SetItems(entries);
    // Set on the panel's own entry as well, so that row 2 is disabled whatever SetItems does with
    // the flag.
    m_panel.m_entries[2].flag = 1;
    HWND list = m_panel.m_pStaticList->m_hWnd;
    PressRow(list, 1);
    PressRow(list, 2);  // disabled: the hot row stays 1, and it is pressed again
    // Lets clicks that are still waiting in the queue arrive before they are compared.
    PumpMessages();
    using Click = std::pair<WPARAM, LPARAM>;
    EXPECT_EQ(m_page.m_clicks, (std::vector<Click>{{1, OWNER_ID}, {1, OWNER_ID}}));
    EXPECT_EQ(m_panel.GetCurSel(), -1) << "a click does not select";
}

TEST_F(ListPanels, CurrentEntryAndSelection)
{
    m_panel.SetItems(Entries(3));
    // Without an embedded list -1 is refused like any other position outside 0 to 2, so a panel
    // used as a popup keeps its entry.
    EXPECT_FALSE(m_panel.SetCurSel(-1)) << "clearing needs an embedded list";
    EXPECT_FALSE(m_panel.SetCurSel(3));
    EXPECT_TRUE(m_panel.SetCurSel(2));
    EXPECT_EQ(m_panel.GetCurSel(), 2);
    ASSERT_TRUE(m_panel.CreateStaticList(&m_page, OWNER_ID, CRect(10, 10, 130, 100)));
    EXPECT_TRUE(m_panel.SetCurSel(1));
    // From here on the panel passes its selection to the embedded list, and both have to change
    // together, also when it is cleared.
    EXPECT_EQ(m_panel.m_pStaticList->m_nSelRow, 1);
    EXPECT_TRUE(m_panel.SetCurSel(-1));
    EXPECT_EQ(m_panel.m_pStaticList->m_nSelRow, -1);
    EXPECT_EQ(m_panel.GetCurSel(), -1);
}

TEST_F(ListPanels, AnEmbeddedListWithoutAScrollBarIsFramedAndOneWithABarKeepsOnlyTheLineBesideIt)
{
    m_panel.SetItems(Entries(2));
    m_panel.m_crBack = RGB(10, 10, 10);
    m_panel.m_crBorder = RGB(200, 0, 0);
    for (int scrollWidth : {0, 14}) {
        SCOPED_TRACE(scrollWidth);
        m_panel.m_nScrollWidth = scrollWidth;
        // The second round creates the list anew on the same panel, so the pointer is read again
        // after the call instead of being kept from the first round.
        ASSERT_TRUE(m_panel.CreateStaticList(&m_page, OWNER_ID, CRect(10, 10, 130, 100)));
        CListPanelStatic& list = *m_panel.m_pStaticList;
        EXPECT_EQ(list.m_pScrollBar != nullptr, scrollWidth != 0);
        CRect client;
        list.GetClientRect(&client);
        CCanvas canvas(client.Width(), client.Height());
        list.Paint(canvas.Dc());
        // At y = 60 the pixel lies below both rows, so no row is painted over it. Without a bar
        // the left line has the border colour; with one it is plain background.
        EXPECT_EQ(canvas.Pixel(0, 60), scrollWidth ? RGB(10, 10, 10) : RGB(200, 0, 0)) << "left line";
        // The right line is there in both rounds: as part of the frame without a bar, and as the
        // line between list and bar with one.
        EXPECT_EQ(canvas.Pixel(client.Width() - 1, 60), RGB(200, 0, 0)) << "right line";
    }
}

}  // namespace

// Combo cells of the report list, with the list shown on the display: a click on the drop square opens the
// popup of the cell's choices, keys move its selection, Enter stores the choice. Also the end of an in-place
// edit and the wheel's scroll steps.
#include <gtest/gtest.h>

#include "../LayoutTestSupport.h"
#include "ReportListSupport.h"
#include "gui/widgets/XComboList.h"

namespace {

// Counts the popup's registered messages before the list handles them.
class CWatchedList : public CXListCtrl {
public:
    std::vector<UINT> m_comboMessages;
    std::vector<WPARAM> m_scrolls;

protected:
    // Notes the four popup messages and still passes every message on, so the list behaves as it
    // would without the watching.
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        if (msg == WM_XCOMBOLIST_KEYDOWN || msg == WM_XCOMBOLIST_VK_RETURN || msg == WM_XCOMBOLIST_VK_ESCAPE ||
            msg == WM_XCOMBOLIST_LBUTTONUP)
            m_comboMessages.push_back(msg);
        return CXListCtrl::OnUserMessage(msg, wp, lp, result);
    }
    void OnVScroll(UINT code, UINT pos, CWnd* bar) override
    {
        m_scrolls.push_back(code);
        CXListCtrl::OnVScroll(code, pos, bar);
    }
};

class ReportListComboDesktop : public testing::Test {
protected:
    // The fixture takes ownership of the new list; m_list is only a second, typed pointer to it
    // for reading the records.
    ReportListComboDesktop() : m_list(new CWatchedList), f(3, false, m_list)
    {
        f.m_page.ShowWindow(SW_SHOWNOACTIVATE);
        // This is the application cell of the middle row. The test turns it into a combo cell by
        // hand, as the fixture creates that column as plain text.
        XListCell* cell = f.m_list->GetCell(1, 1);
        cell->combo = true;
        cell->choices = &m_choices;
        cell->visibleChoices = 2;
        f.m_list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        PumpMessages(30);
    }
    // Aims 5 pixels inside the right edge at half height, which hits the drop square and not the
    // text part.
    void Drop()
    {
        CRect cell;
        f.m_list->GetCellRect(1, 1, &cell);
        CPoint square(cell.right - 5, cell.CenterPoint().y);
        CPoint screen = square;
        f.m_list->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);  // the pointer stays on the button, so the cell stays dropped
        f.LeftClick(square);
        PumpMessages(60);
    }
    // Builds a key press for the popup's list box without queuing it; the tests hand it straight
    // to PreTranslateMessage. The popup must be open, since its window handle is read here.
    MSG Key(UINT key)
    {
        MSG msg{};
        msg.hwnd = f.m_list->m_pComboList->m_list.m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        return msg;
    }

    // The order of these members matters: the cell points at m_choices, so the choices must
    // outlive the list that f owns, and m_list must be set before f is built from it. Without the
    // empty text the popup holds Alpha 0, Beta 1, Bravo 2 and Charlie 3.
    std::vector<CString> m_choices{L"Alpha", L"Beta", L"", L"Bravo", L"Charlie"};
    CWatchedList* m_list;
    ReportListFixture f;
};

TEST_F(ReportListComboDesktop, AClickOnTheDropSquareOpensThePopupUnderTheCell)
{
    CRect cell;
    f.m_list->GetCellRect(1, 1, &cell);
    f.LeftClick(cell.CenterPoint());
    PumpMessages(60);
    EXPECT_FALSE(f.m_list->m_pComboList) << "the text part of the cell does not drop";

    Drop();
    ASSERT_TRUE(f.m_list->m_pComboList);
    CXComboList& popup = *f.m_list->m_pComboList;
    EXPECT_EQ(popup.m_list.GetCount(), 4) << "empty choices are left out";
    EXPECT_EQ(popup.m_list.GetCurSel(), 0);
    EXPECT_EQ(f.m_list->GetItemText(1, 1), CString(L"Alpha")) << "an empty cell takes the first choice";
    CRect window, screenCell = cell;
    popup.GetWindowRect(&window);
    f.m_list->ClientToScreen(&screenCell);
    int height = screenCell.Height() + 1;  // the drawing adds a pixel at the bottom
    EXPECT_EQ(window.top, screenCell.top + height - 1);
    int itemHeight = popup.m_list.GetItemHeight(0);
    // The room for two visible choices is rounded down to whole rows. With a height of 19 and rows
    // of 13, (19 - 2) * 2 = 34 holds 2 rows, so the window is 26 + 4 = 30 high.
    EXPECT_EQ(window.Height(), itemHeight * ((height - 2) * 2 / itemHeight) + 4) << "whole rows plus 4";
    EXPECT_FALSE(f.m_list->GetCell(1, 1)->dropped) << "the list view's own click closes the cell";
    PumpMessages(150);
    EXPECT_TRUE(f.m_list->m_pComboList) << "the popup stays until a choice is made";
}

// The search starts at Alpha, so B finds Beta first. The test never dispatches the key to the list
// box, which is why the move is read from the scroll bar.
TEST_F(ReportListComboDesktop, ALetterMovesToTheNextEntryWithItAndEnterStoresTheChoice)
{
    Drop();
    ASSERT_TRUE(f.m_list->m_pComboList);
    CXComboList& popup = *f.m_list->m_pComboList;
    MSG b = Key('B');
    EXPECT_FALSE(popup.PreTranslateMessage(&b)) << "the list box still gets the key";
    EXPECT_EQ(m_list->m_comboMessages, std::vector<UINT>{WM_XCOMBOLIST_KEYDOWN});
    EXPECT_EQ(popup.m_scrollBar.GetScrollPos(), 1) << "Beta";
    MSG z = Key('Z');
    popup.PreTranslateMessage(&z);
    EXPECT_EQ(m_list->m_comboMessages.size(), 1u) << "no entry begins with Z: nothing is sent";

    // Index 2 counts popup entries, where Bravo comes third; in m_choices it is at 3 because of
    // the empty text before it.
    popup.m_list.SetCurSel(2);
    MSG enter = Key(VK_RETURN);
    popup.PreTranslateMessage(&enter);
    // The popup is destroyed during this pumping, so the popup reference must not be used after
    // it.
    PumpMessages(150);
    EXPECT_EQ(f.m_list->GetItemText(1, 1), CString(L"Bravo"));
    EXPECT_FALSE(f.m_list->m_pComboList) << "the popup is gone";
    EXPECT_FALSE(f.m_list->GetCell(1, 1)->dropped) << "and the cell closed, so it does not drop again";
    // The pointer still rests on the drop square; this second wait would give a cell left open the
    // time to drop again.
    PumpMessages(60);
    EXPECT_FALSE(f.m_list->m_pComboList);
}

// Moving to Charlie first makes the test meaningful: only a stored choice could change the text.
// Alpha is there because the empty cell took its first choice when it dropped.
TEST_F(ReportListComboDesktop, EscapeClosesThePopupWithoutAChoice)
{
    Drop();
    ASSERT_TRUE(f.m_list->m_pComboList);
    f.m_list->m_pComboList->m_list.SetCurSel(3);
    MSG escape = Key(VK_ESCAPE);
    f.m_list->m_pComboList->PreTranslateMessage(&escape);
    PumpMessages(100);
    EXPECT_FALSE(f.m_list->m_pComboList);
    EXPECT_EQ(f.m_list->GetItemText(1, 1), CString(L"Alpha")) << "the text from before the drop";
}

TEST_F(ReportListComboDesktop, EndingAnEditReleasesTheCaptureAndTheWheelStepsByLines)
{
    f.m_list->SetCapture();
    f.m_list->EndEdit(true);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(f.m_page.m_received.empty()) << "no cell was being edited";

    // The wheel distance sits in the high word as a signed value, so -240 travels as 0xFF10. Two
    // notches down give two line steps, and the single notch up gives one.
    f.m_list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), 0);
    f.m_list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    PumpMessages(30);
    EXPECT_EQ(m_list->m_scrolls, (std::vector<WPARAM>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEUP}));
}

}  // namespace

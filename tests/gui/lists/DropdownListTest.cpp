// The drop-down box: its entry operations, what it draws, and the popup it opens on a real press: the order of
// its notifications, sorted rows, sub-lists, and the ways of closing without a choice.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../LayoutTestSupport.h"
#include "ListsTestSupport.h"
#include "ModalScript.h"
#include "gui/layout/EmptyPopupTemplate.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/ListMessages.h"
#include "gui/widgets/ListPanel.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/ListPanelList.h"

namespace {

// A page that records the box's notifications, with what the box showed when each arrived.
class CRecordingPage : public CWnd {
public:
    // A popup window without WS_VISIBLE: it can be the parent of the box and receive its messages
    // without appearing on the display.
    CRecordingPage() { CreateEx(0, nullptr, L"page", WS_POPUP, CRect(50, 50, 450, 350), nullptr, 0); }

    // The selection is read while the message is being handled, so a test can prove what the box
    // already knew at that moment. A value of -2 means that lParam named no known window, as -1
    // already means no choice.
    struct Note {
        UINT msg;
        WPARAM wp;
        int curSel;
    };
    std::vector<Note> m_notes;
    // Runs inside the opening notification, after it has been logged, so a test can change the
    // entries before the popup shows them.
    std::function<void()> m_onOpening;

protected:
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        if (msg != UM_DROPDOWN_OPENING && msg != UM_DROPDOWN_SELECTED)
            return CWnd::OnUserMessage(msg, wp, lp, result);
        // The lParam is the box's window handle. FromHandlePermanent gives null for a window
        // without an object of its own, and the cast keeps the null for the check below.
        auto* box = static_cast<CDropdownListItem*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lp)));
        m_notes.push_back({msg, wp, box != nullptr ? box->GetCurSel() : -2});
        if (msg == UM_DROPDOWN_OPENING && m_onOpening)
            m_onOpening();
        result = 0;
        return true;
    }
};

// A box of 200 by 20 pixels with three entries at positions 0 to 2 and nothing chosen. The page is
// declared before the box, so the parent outlives its child.
class DropdownLists : public testing::Test {
protected:
    void SetUp() override
    {
        // Both ids are set because an entry with a sub-list opens a second kind of popup from its
        // own template.
        g_nDropdownTemplateId = g_nListPanelTemplateId = IDD_EMPTY_POPUP;
        m_box.m_rcBox = CRect(10, 10, 210, 30);
        ASSERT_TRUE(m_box.Create(L"", DROPDOWN_BOX_STYLE, m_box.m_rcBox, &m_page, 40));
        m_box.m_nListHeight = 90;
        for (const wchar_t* text : {L"$First", L"$Second", L"$Third"})
            m_box.AddString(text, 0);
    }
    // The message is sent, so when a popup opens this call returns only after it has closed. A
    // test must therefore create its script first and can check the outcome straight after.
    void PressBox() { m_box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }
    std::vector<UINT> NoteMessages() const
    {
        std::vector<UINT> out;
        for (const auto& note : m_page.m_notes)
            out.push_back(note.msg);
        return out;
    }

    CRecordingPage m_page;
    CDropdownListItem m_box;
};

TEST_F(DropdownLists, EntryOperationsCompareTextsExactly)
{
    // Four entries exist after this, so 4 is the last position that InsertString accepts and 5 is
    // refused. With $Last added at the end and $Zero at the front, $Second moves from 1 to 2 and
    // the valid positions are 0 to 5.
    EXPECT_EQ(m_box.AddString(L"", 7), 3);
    EXPECT_EQ(m_box.GetCurSel(), -1) << "an empty value is no choice, even with an empty entry";
    EXPECT_FALSE(m_box.InsertString(-1, L"x"));
    EXPECT_FALSE(m_box.InsertString(5, L"x")) << "beyond the end";
    EXPECT_TRUE(m_box.InsertString(4, L"$Last"));
    EXPECT_TRUE(m_box.InsertString(0, L"$Zero"));
    EXPECT_EQ(m_box.GetItemText(0), CString(L"$Zero"));
    EXPECT_EQ(m_box.GetItemText(5), CString(L"$Last"));
    EXPECT_EQ(m_box.GetItemText(6), CString());
    EXPECT_EQ(m_box.GetItemText(-1), CString());

    EXPECT_EQ(m_box.FindString({LVFI_STRING, L"$Second"}), 2);
    EXPECT_EQ(m_box.FindString({LVFI_STRING, L"$second"}), -1) << "letter case counts";
    EXPECT_EQ(m_box.FindString({LVFI_PARAM, L"$Second"}), -1) << "only text searches";

    EXPECT_FALSE(m_box.SetCurSel(6, nullptr));
    EXPECT_TRUE(m_box.SetCurSel(2, L"detail"));
    // Filled beforehand so that a detail left untouched can be told from one that was overwritten.
    CString detail = L"kept";
    EXPECT_EQ(m_box.GetCurSelDetail(detail), 2);
    EXPECT_EQ(detail, CString(L"detail"));
    EXPECT_TRUE(m_box.SetCurSel(1, nullptr));
    detail = L"kept";
    EXPECT_EQ(m_box.GetCurSelDetail(detail), 1);
    EXPECT_EQ(detail, CString(L"kept")) << "an empty detail is not copied out";

    // The value text survives the reset but no longer matches an entry, so the position becomes
    // -1.
    m_box.ResetContent();
    EXPECT_EQ(m_box.GetCurSel(), -1);
    EXPECT_EQ(m_box.m_strValue, CString(L"$First")) << "the shown texts stay";
}

TEST_F(DropdownLists, TheBoxShowsLabelValueAndDetail)
{
    // The label brings its own colon and space; the box adds another pair only between value and
    // detail.
    m_box.m_strLabel = L"Button: ";
    m_box.SetCurSel(0, nullptr);
    EXPECT_EQ(m_box.DisplayText(), CString(L"Button: $First")) << "no \": \" without a detail";
    m_box.SetCurSel(0, L"Macro 1");
    EXPECT_EQ(m_box.DisplayText(), CString(L"Button: $First: Macro 1"));
}

TEST_F(DropdownLists, TheBoxDrawsItsFrameTextAreaAndArrow)
{
    // The disabled background gets a colour of its own so that the loop can show it does not
    // appear, whereas the border does change with the state.
    m_box.m_crBack = RGB(10, 10, 10);
    m_box.m_crBorder = RGB(200, 0, 0);
    m_box.m_crTextHi = RGB(0, 200, 0);
    m_box.m_crBackDisabled = RGB(0, 0, 90);
    m_box.m_crBorderDisabled = RGB(90, 90, 0);
    CRect client;
    m_box.GetClientRect(&client);
    // The text area starts 5 pixels in, stays inside the one-pixel border, and ends at 200 - 21 =
    // 179, short of the arrow.
    EXPECT_EQ(m_box.TextRect(client), CRect(5, 1, 200 - 21, 19));
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "disabled" : "enabled");
        m_box.m_bDisabled = disabled;
        CCanvas canvas(200, 20);
        m_box.Paint(canvas.Dc());
        EXPECT_EQ(canvas.Pixel(0, 10), disabled ? RGB(90, 90, 0) : RGB(200, 0, 0)) << "border";
        EXPECT_EQ(canvas.Pixel(100, 10), RGB(10, 10, 10)) << "the normal background in both states";
        // The arrow: x0 = 200 - 20 + 6, y0 = 7; rows of 7, 5, 3, 1 pixels.
        EXPECT_EQ(canvas.Pixel(186, 7), RGB(0, 200, 0));
        EXPECT_EQ(canvas.Pixel(192, 7), RGB(0, 200, 0));
        EXPECT_EQ(canvas.Pixel(193, 7), RGB(10, 10, 10)) << "the end point is not drawn";
        // Each row starts one pixel later and ends one sooner: the first covers x 186 to 192 at y
        // 7, and the fourth only x 189 at y 10.
        EXPECT_EQ(canvas.Pixel(189, 10), RGB(0, 200, 0)) << "the tip";
        EXPECT_EQ(canvas.Pixel(188, 10), RGB(10, 10, 10));
    }
}

// These take the mouse capture (and the popups the focus), which belong to the whole display.
using DropdownListsDesktop = DropdownLists;

// The alias keeps the same fixture but gives these tests a suite name of their own, by which they
// can be chosen and run apart.
TEST_F(DropdownListsDesktop, AChoiceIsShownBeforeTheParentIsTold)
{
    CStepScript script({[] { PressRow(PopupList(), 2); }}, InPopupList());
    PressBox();
    ASSERT_TRUE(script.Finished());
    ASSERT_EQ(m_page.m_notes.size(), 2u);
    EXPECT_EQ(m_page.m_notes[0].msg, UM_DROPDOWN_OPENING);
    EXPECT_EQ(m_page.m_notes[1].msg, UM_DROPDOWN_SELECTED);
    EXPECT_EQ(m_page.m_notes[1].wp, 2u);
    // This is the value recorded during the notification, not the box's state now, so it proves
    // the order of the two steps.
    EXPECT_EQ(m_page.m_notes[1].curSel, 2) << "GetCurSel already gives the choice";
    EXPECT_EQ(m_box.m_strValue, CString(L"$Third"));
    EXPECT_FALSE(m_box.m_bDropped);
}

TEST_F(DropdownListsDesktop, ThePopupHangsUnderTheBoxAndShowsWhatTheParentRefilled)
{
    CRect popup;
    int rows = 0;
    // The refill happens during the opening notification. The popup then shows four rows instead
    // of the original three, so it reads the entries only after the parent has answered.
    m_page.m_onOpening = [&] {
        m_box.ResetContent();
        for (const wchar_t* text : {L"a", L"b", L"c", L"d"})
            m_box.AddString(text, 0);
    };
    // Rectangle and row count are read inside the step because the popup is gone once PressBox
    // returns. The right click at the end closes it.
    CStepScript script({[&] {
                           HWND list = PopupList();
                           ::GetWindowRect(::GetParent(list), &popup);
                           rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
                           EXPECT_TRUE(m_box.m_bDropped);
                           ::SendMessageW(list, WM_RBUTTONDOWN, 0, 0);
                       }},
                       InPopupList());
    PressBox();
    CRect box;
    m_box.GetWindowRect(&box);
    // The popup takes the box's width and starts at its bottom edge; its height is the
    // m_nListHeight of 90 set in SetUp.
    EXPECT_EQ(popup, CRect(box.left, box.bottom, box.right, box.bottom + 90));
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(NoteMessages(), std::vector<UINT>{UM_DROPDOWN_OPENING}) << "a right click chooses nothing";
    EXPECT_EQ(m_box.GetCurSel(), -1);
}

TEST_F(DropdownListsDesktop, SortedRowsStillReportTheEntrysPosition)
{
    // The entries keep their order, with cherry at 0 and Apple at 1, and only the rows are sorted.
    // A pressed row 0 therefore has to be turned back into entry 1 for the parent.
    m_box.ResetContent();
    for (const wchar_t* text : {L"cherry", L"Apple", L"banana"})
        m_box.AddString(text, 0);
    m_box.m_bSorted = true;
    CStepScript script({[] { PressRow(PopupList(), 0); }}, InPopupList());
    PressBox();
    ASSERT_EQ(m_page.m_notes.size(), 2u);
    EXPECT_EQ(m_page.m_notes[1].wp, 1u) << "Apple is the first row and the second entry";
    EXPECT_EQ(m_box.m_strValue, CString(L"Apple"));
}

TEST_F(DropdownLists, ADisabledBoxOpensNothing)
{
    // No script is needed, since no popup opens and PressBox returns at once.
    m_box.m_bDisabled = true;
    PressBox();
    EXPECT_TRUE(m_page.m_notes.empty());
}

TEST_F(DropdownListsDesktop, ASubListsChoiceBecomesTheDetail)
{
    // The sub-lists are locals whose addresses travel in the entries' data. The box does not own
    // them, so they must live until PressBox returns. The height of 0 leaves the size of the
    // nested popup to its rows.
    CListPanelItem macros(120, 0);
    macros.m_pParentWnd = &m_page;
    std::vector<GUIListEntry> entries;
    for (int i = 0; i < 8; ++i)
        entries.emplace_back(CString(L"Macro ") + CString(std::to_wstring(i).c_str()), 0);
    macros.SetItems(entries);
    CListPanelItem empty(120, 0);
    m_box.ResetContent();
    m_box.AddString(L"$Default", 0);
    m_box.AddString(L"$Macro", reinterpret_cast<INT_PTR>(&macros));
    m_box.AddString(L"$Profile", reinterpret_cast<INT_PTR>(&empty));

    CRect outerRow, nested;
    int hotAfterDisabled = -2;
    // Pressing row 1 opens the nested popup, so the second step finds that one through PopupList.
    // The outer row's rectangle is stored in screen coordinates, to be compared with the nested
    // window's.
    CStepScript script({[&] {
                            HWND list = PopupList();
                            HoverRow(list, 1);
                            HoverRow(list, 2);  // the empty sub-list's row is disabled
                            auto* outer = static_cast<CListPanelList*>(CWnd::FromHandlePermanent(list));
                            hotAfterDisabled = outer->m_nHotRow;
                            // The entry was added without a flag; opening the popup set it because
                            // its sub-list is empty.
                            EXPECT_EQ(m_box.m_entries[2].flag, 1);
                            outer->GetItemRect(1, &outerRow, LVIR_BOUNDS);
                            outer->ClientToScreen(&outerRow);
                            PressRow(list, 1);
                        },
                        [&] {
                            HWND list = PopupList();
                            ::GetWindowRect(::GetParent(list), &nested);
                            PressRow(list, 3);
                        }},
                       InPopupList());
    PressBox();
    EXPECT_EQ(hotAfterDisabled, 1) << "moving onto a disabled row keeps the previous hot row";
    EXPECT_EQ(nested.TopLeft(), CPoint(outerRow.right, outerRow.top));
    // Eight entries are cut to five visible rows, and the 2 is one border pixel above and one
    // below.
    EXPECT_EQ(nested.Height(), outerRow.Height() * 5 + 2) << "at most five rows and the border";
    EXPECT_EQ(nested.Width(), 120);
    ASSERT_EQ(m_page.m_notes.size(), 2u);
    // The parent gets the outer entry's position, 1; the sub-list's row 3 shows up in the detail
    // and in the sub-list's own selection.
    EXPECT_EQ(m_page.m_notes[1].wp, 1u);
    EXPECT_EQ(m_box.DisplayText(), CString(L"$Macro: Macro 3"));
    EXPECT_EQ(macros.GetCurSel(), 3);
}

TEST_F(DropdownListsDesktop, ASubListWithoutAChoiceChangesNothing)
{
    CListPanelItem profiles(120, 0);
    profiles.m_pParentWnd = &m_page;
    profiles.SetItems({GUIListEntry(L"P1", 0), GUIListEntry(L"P2", 0)});
    m_box.AddString(L"$Profile", reinterpret_cast<INT_PTR>(&profiles));
    // The first step opens the sub-list of entry 3 and the second dismisses it. Pressing the outer
    // row is thus no choice by itself, and the value stays empty.
    CStepScript script({[] { PressRow(PopupList(), 3); }, [] { ::SendMessageW(PopupList(), WM_RBUTTONDOWN, 0, 0); }},
                       InPopupList());
    PressBox();
    EXPECT_EQ(NoteMessages(), std::vector<UINT>{UM_DROPDOWN_OPENING});
    EXPECT_TRUE(m_box.m_strValue.IsEmpty());
}

TEST_F(DropdownListsDesktop, EscapeClosesWithoutAChoiceAndEnterTakesTheSelectedRow)
{
    // Posted, not sent, so that the key passes through the popup's message loop; a sent message
    // would go straight to the list's window procedure.
    CStepScript escape({[] { ::PostMessageW(PopupList(), WM_KEYDOWN, VK_ESCAPE, 0); }}, InPopupList());
    PressBox();
    EXPECT_EQ(NoteMessages(), std::vector<UINT>{UM_DROPDOWN_OPENING});

    // The cancelled popup has logged its opening, which would otherwise be counted with the next
    // one.
    m_page.m_notes.clear();
    CStepScript enter({[] {
                          HWND list = PopupList();
                          ::SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
                          ::SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
                          ::PostMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
                      }},
                      InPopupList());
    PressBox();
    ASSERT_EQ(m_page.m_notes.size(), 2u);
    // Which row two steps down reach is left open; the check is that the box and the parent agree
    // on a valid entry.
    EXPECT_EQ(m_box.GetCurSel(), static_cast<int>(m_page.m_notes[1].wp));
    EXPECT_GE(m_box.GetCurSel(), 0);
}

}  // namespace

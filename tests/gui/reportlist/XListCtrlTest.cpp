// The report list with real windows and messages: columns, rows and cells, check boxes (plain and exclusive)
// hit by real clicks, header images, the row-menu entries it handles itself, rows that take no clicks.
#include <gtest/gtest.h>

#include <array>

#include "ReportListSupport.h"

namespace {

// Exposes what the row menu runs, and chooses files without a dialog.
class CScriptedList : public CXListCtrl {
public:
    using CXListCtrl::HandleRowMenuChoice;
    // The path the next file choice yields. Left empty, it stands for a cancelled dialog.
    CString m_chosenFile;
    // Counts the calls, so a test can also prove that a menu entry asked for no file.
    int m_dialogs = 0;

protected:
    // Success is derived from the path alone: an empty one returns false, which the list takes as
    // a cancel.
    bool ChooseApplicationFile(CString& path) override
    {
        ++m_dialogs;
        path = m_chosenFile;
        return !path.IsEmpty();
    }
};

// The fixture starts with three columns (name, program, auto-switch at indices 0 to 2), so a
// successful add here returns 3 or more, and -1 means refused.
TEST(ReportListColumns, AddColumnRefusesDuplicatesMissingKeysOrTypesAndAnEleventhColumn)
{
    ReportListFixture f(0);
    struct Case {
        const char* name;
        int key;
        int type;
        int expected;
    };
    const std::array<Case, 4> cases{{
        {"a key already present", KEY_NAME, XLIST_COLUMN_STATIC, -1},
        {"key -1", -1, XLIST_COLUMN_STATIC, -1},
        {"type -1", 7, -1, -1},
        {"a fourth column", KEY_ID, XLIST_COLUMN_STATIC, 3},
    }};
    // The order matters: the three refused cases must leave the count at three, or the last one
    // would not get index 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.m_list->AddColumn(L"x", c.key, c.type, L"", 30, false, nullptr, nullptr, nullptr), c.expected);
    }
    // Fills the list to its limit. Key 10 gets index 4 and key 15 gets index 9, hence key - 6.
    for (int key = 10; key < 16; ++key)
        EXPECT_EQ(f.m_list->AddColumn(L"x", key, XLIST_COLUMN_STATIC, L"", 10, false, nullptr, nullptr, nullptr),
                  key - 6);
    EXPECT_EQ(f.m_list->GetColumnCount(), 10);
    // Key 20 is unused and the type is valid, so only the limit of ten columns can refuse this
    // one.
    EXPECT_EQ(f.m_list->AddColumn(L"x", 20, XLIST_COLUMN_STATIC, L"", 10, false, nullptr, nullptr, nullptr), -1)
        << "the eleventh column";
    EXPECT_EQ(f.m_list->GetColumnCount(), 10);
    EXPECT_EQ(f.m_list->ColumnKeyFromIndex(1), KEY_EXE);
    // Valid indices now run from 0 to 9; one past the end and a negative index both give -1, not a
    // key.
    EXPECT_EQ(f.m_list->ColumnKeyFromIndex(10), -1);
    EXPECT_EQ(f.m_list->ColumnKeyFromIndex(-1), -1);
}

TEST(ReportListRows, RowsAreFoundByKeyAndUnknownRowsOrColumnsChangeNothing)
{
    ReportListFixture f(3);
    // -1 is the "not found" result of FindRow, so it cannot also serve as a row key.
    EXPECT_EQ(f.m_list->InsertRow(-1), -1);
    EXPECT_EQ(f.m_list->FindRow(2), 2);
    EXPECT_EQ(f.m_list->FindRow(-1), -1);
    EXPECT_EQ(f.m_list->FindRow(7), -1);
    EXPECT_TRUE(f.m_list->SetCellText(1, KEY_EXE, L"game.exe"));
    // GetCellText takes a row key and no column: the program cell written just above does not show
    // up here.
    EXPECT_EQ(f.m_list->GetCellText(1), CString(L"Profile 1")) << "always the name column";
    EXPECT_FALSE(f.m_list->SetCellText(7, KEY_EXE, L"x"));
    EXPECT_FALSE(f.m_list->SetCellText(1, 9, L"x"));
    // SetCheck fails for an unknown row as well as for an unknown column, just as SetCellText does
    // above.
    EXPECT_FALSE(f.m_list->SetCheck(7, KEY_AUTOSWITCH, 1));
    EXPECT_FALSE(f.m_list->SetCheck(1, KEY_CURRENT, 1)) << "no such column";
    EXPECT_EQ(f.m_list->GetCellText(7), CString());
    EXPECT_EQ(f.m_list->GetColumn(9).index, -1) << "an unknown key leaves an empty record";
    // The failed writes and the lookup of key 9 must not have added a column as a side effect.
    EXPECT_EQ(f.m_list->GetColumnCount(), 3);

    // A row inserted in front: keys stay with their rows.
    EXPECT_EQ(f.m_list->InsertRow(0), 0);
    // Two rows now carry key 0, the new one at index 0 and the old one at index 1. A lookup by key
    // reaches only the first, while GetItemText goes by index and still finds the old one.
    EXPECT_EQ(f.m_list->FindRow(0), 0) << "the first row with that key";
    EXPECT_EQ(f.m_list->GetItemText(1, 0), CString(L"Profile 0"));
    // DeleteItem takes an index, so this removes the inserted row, and the rows behind it move up
    // without losing their keys.
    f.m_list->DeleteItem(0);
    EXPECT_EQ(f.m_list->GetCellText(2), CString(L"Profile 2"));
}

TEST(ReportListRows, SortingComparesTheNamesWithoutRegardToCase)
{
    ReportListFixture f(3);
    f.m_list->SetCellText(0, KEY_NAME, L"beta");
    f.m_list->SetCellText(1, KEY_NAME, L"Alpha");
    f.m_list->SetCellText(2, KEY_NAME, L"gamma");
    // SortItems passes its second argument on to each comparison, which is how the callback gets
    // at the list whose names it compares.
    f.m_list->SortItems(&CXListCtrl::CompareRows, reinterpret_cast<DWORD_PTR>(f.m_list.get()));
    EXPECT_EQ(f.m_list->GetItemText(0, 0), CString(L"Alpha"));
    EXPECT_EQ(f.m_list->GetItemText(1, 0), CString(L"beta"));
    // Key 1 belonged to "Alpha", which was at index 1 before the sort. An index kept from before a
    // sort is therefore stale, but a key is not.
    EXPECT_EQ(f.m_list->FindRow(1), 0) << "the key moved with its row";
}

// The hit area reaches from 6 pixels left of the cell's centre up to, but not including, 6 pixels
// right of it. The offsets -7 and +5 used below lie just outside and inside.
TEST(ReportListChecks, OnlyTheMiddleTwelvePixelsOfACheckBoxCellTakeAClick)
{
    ReportListFixture f(2);
    CPoint middle = f.CellCenter(1, 2);
    f.LeftClick(CPoint(middle.x - 7, middle.y));
    EXPECT_EQ(f.m_list->GetCheck(1, KEY_AUTOSWITCH), 0);
    EXPECT_EQ(f.m_page.Messages(), std::vector<UINT>{UM_LIST_ROWCLICK}) << "a row click, no check";

    // Emptied so that the indices into m_received below start at this click.
    f.m_page.m_received.clear();
    f.LeftClick(CPoint(middle.x + 5, middle.y));
    EXPECT_EQ(f.m_list->GetCheck(1, KEY_AUTOSWITCH), 1);
    // The check notification comes before the row click, and the owner gets both for one click.
    // ASSERT stops the test here if messages are missing, because the next lines index into the
    // record.
    ASSERT_EQ(f.m_page.Messages(), (std::vector<UINT>{UM_LIST_CHECK, UM_LIST_ROWCLICK}));
    EXPECT_EQ(f.m_page.m_received[0].rowKey, 1);
    EXPECT_EQ(f.m_page.m_received[0].column, 2) << "the column index";
    EXPECT_EQ(f.m_page.m_received[0].state, 1);
    // The message's WPARAM carries the list's window handle, which tells an owner of several lists
    // which one sent it.
    EXPECT_EQ(f.m_page.m_received[0].wp, reinterpret_cast<WPARAM>(f.m_list->m_hWnd));
    EXPECT_EQ(f.m_page.m_received[1].rowKey, 1);

    f.LeftClick(middle);
    EXPECT_EQ(f.m_list->GetCheck(1, KEY_AUTOSWITCH), 0) << "a second click clears it";
    // The record was not cleared after the previous click, so entries 0 and 1 are that click's and
    // entry 2 is the new check message.
    EXPECT_EQ(f.m_page.m_received[2].state, 0);
}

TEST(ReportListChecks, AnExclusiveColumnChecksOneRowAndIgnoresClicksOnTheCheckedBox)
{
    ReportListFixture f(3, true);
    // Checking from code sends nothing: the record is not cleared afterwards, yet it holds only
    // the click's two messages below.
    f.m_list->SetCheck(0, KEY_AUTOSWITCH, 1);
    f.LeftClick(f.CellCenter(2, 2));
    EXPECT_EQ(f.m_list->GetCheck(0, KEY_AUTOSWITCH), 0);
    EXPECT_EQ(f.m_list->GetCheck(1, KEY_AUTOSWITCH), 0);
    EXPECT_EQ(f.m_list->GetCheck(2, KEY_AUTOSWITCH), 1);
    // Row 0 loses its check without a message of its own. The owner hears only of the newly
    // checked row and must conclude that the others are clear.
    ASSERT_EQ(f.m_page.Messages(), (std::vector<UINT>{UM_LIST_CHECK, UM_LIST_ROWCLICK}));
    EXPECT_EQ(f.m_page.m_received[0].state, 1);

    f.m_page.m_received.clear();
    // Clicking the checked box cannot clear it, so once a row is checked, clicks alone never leave
    // the column without a checked row.
    f.LeftClick(f.CellCenter(2, 2));
    EXPECT_EQ(f.m_list->GetCheck(2, KEY_AUTOSWITCH), 1);
    EXPECT_EQ(f.m_page.Messages(), std::vector<UINT>{UM_LIST_ROWCLICK}) << "no check notification";
}

TEST(ReportListChecks, TheHeaderImageShowsWhetherEveryRowIsChecked)
{
    ReportListFixture f(2);
    // Starts from a known image, so the later changes can come only from the checks.
    f.m_list->SetHeaderImage(KEY_AUTOSWITCH, 0);
    f.m_list->SetCheck(0, KEY_AUTOSWITCH, 1);
    // One of two rows is checked, which is not enough for image 1.
    EXPECT_EQ(f.m_list->GetHeaderImage(KEY_AUTOSWITCH), 0);
    f.LeftClick(f.CellCenter(1, 2));
    EXPECT_EQ(f.m_list->CountChecked(KEY_AUTOSWITCH), 2);
    EXPECT_EQ(f.m_list->GetHeaderImage(KEY_AUTOSWITCH), 1) << "all checked by a click";
    f.m_list->SetCheck(0, KEY_AUTOSWITCH, 0);
    EXPECT_EQ(f.m_list->GetHeaderImage(KEY_AUTOSWITCH), 0) << "SetCheck updates it too";
    // An unknown column key gives -1, which cannot be confused with the images 0 and 1.
    EXPECT_EQ(f.m_list->GetHeaderImage(9), -1);
}

TEST(ReportListClicks, ARowThatTakesNoClicksKeepsTheSelectionAndSendsNothing)
{
    ReportListFixture f(3);
    f.LeftClick(f.CellCenter(0, 0));
    EXPECT_EQ(f.m_list->GetSelectedRowKey(), 0);
    // GetCell gives access to the stored cell itself, so the flag counts from the next click on
    // without any further call.
    f.m_list->GetCell(2, 0)->enabled = false;
    // Drops the message of the first click, which would otherwise hide whether the second one sent
    // anything.
    f.m_page.m_received.clear();
    f.LeftClick(f.CellCenter(2, 0));
    EXPECT_EQ(f.m_list->GetSelectedRowKey(), 0);
    EXPECT_TRUE(f.m_page.m_received.empty());

    f.LeftClick(f.CellCenter(1, 1));
    EXPECT_EQ(f.m_list->GetSelectedRowKey(), 1) << "other rows select as usual";
    ASSERT_EQ(f.m_page.Messages(), std::vector<UINT>{UM_LIST_ROWCLICK});
    EXPECT_EQ(f.m_page.m_received[0].rowKey, 1);
}

TEST(ReportListClicks, ADoubleClickReportsTheRowAndSubItem)
{
    ReportListFixture f(3);
    CPoint cell = f.CellCenter(1, 1);
    // The message is sent alone, without the button presses that precede it in real use, so no row
    // click is recorded beside the double click.
    f.m_list->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
    ASSERT_EQ(f.m_page.Messages(), std::vector<UINT>{UM_LIST_DBLCLK});
    EXPECT_EQ(f.m_page.m_received[0].rowKey, 1);
    EXPECT_EQ(f.m_page.m_received[0].column, 1);

    f.m_page.m_received.clear();
    CRect client;
    f.m_list->GetClientRect(&client);
    // Three rows do not reach the bottom of the client area, so this point hits no row and there
    // is no key to report.
    f.m_list->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, client.bottom - 3));
    EXPECT_TRUE(f.m_page.m_received.empty()) << "below the last row";
}

TEST(ReportListMenu, UnassigningClearsTheApplicationAndTheAutoSwitchBoxEvenWhenClear)
{
    // The fixture keeps this list in its m_list. The typed pointer remains only to reach the menu
    // handler and the dialog count.
    auto* list = new CScriptedList;
    ReportListFixture f(2, false, list);
    f.m_list->SetCellText(1, KEY_EXE, L"game.exe");
    list->HandleRowMenuChoice(1, L"$UnassignApplication");
    EXPECT_EQ(f.m_list->GetItemText(1, 1), CString());
    // The box was never checked, yet a check message with state 0 still follows the text message,
    // so the owner can reset its own record without asking for the old state.
    ASSERT_EQ(f.m_page.Messages(), (std::vector<UINT>{UM_LIST_CELLTEXT, UM_LIST_CHECK}));
    EXPECT_EQ(f.m_page.m_received[0].rowKey, 1);
    // Mind the difference: the text message carries the column's key, while the check message
    // below carries the column's index.
    EXPECT_EQ(f.m_page.m_received[0].column, KEY_EXE);
    EXPECT_EQ(f.m_page.m_received[0].text, L"");
    EXPECT_EQ(f.m_page.m_received[1].column, 2) << "the auto-switch column's index";
    EXPECT_EQ(f.m_page.m_received[1].state, 0);
    EXPECT_EQ(list->m_dialogs, 0);
}

TEST(ReportListMenu, AssigningShowsTheFileNameAndReportsTheFullPath)
{
    auto* list = new CScriptedList;
    ReportListFixture f(2, false, list);
    // The space in the folder and the second dot in the name show that the cell text is everything
    // after the last backslash, with the extension kept.
    list->m_chosenFile = L"C:\\Games\\Some Folder\\racer.v2.exe";
    list->HandleRowMenuChoice(0, L"$AssignApplication");
    EXPECT_EQ(f.m_list->GetItemText(0, 1), CString(L"racer.v2.exe"));
    ASSERT_EQ(f.m_page.Messages(), std::vector<UINT>{UM_LIST_CELLTEXT});
    // The cell shows only the short name, so this message is the owner's one source for the full
    // path.
    EXPECT_EQ(f.m_page.m_received[0].text, L"C:\\Games\\Some Folder\\racer.v2.exe");

    f.m_page.m_received.clear();
    // An empty path makes the override return false; the name from the first choice must then
    // survive in the cell.
    list->m_chosenFile = L"";
    list->HandleRowMenuChoice(0, L"$AssignApplication");
    EXPECT_TRUE(f.m_page.m_received.empty()) << "a cancelled dialog changes nothing";
    EXPECT_EQ(f.m_list->GetItemText(0, 1), CString(L"racer.v2.exe"));
}

TEST(ReportListMenu, OtherEntriesGoToTheOwnerAsTheyAreStored)
{
    auto* list = new CScriptedList;
    ReportListFixture f(2, false, list);
    // The second entry differs from a handled one only in case, and the third is empty. Neither
    // may open the file dialog or be dropped.
    for (const wchar_t* entry : {L"$Rename", L"$assignapplication", L""})
        list->HandleRowMenuChoice(1, entry);
    ASSERT_EQ(f.m_page.m_received.size(), 3u);
    EXPECT_EQ(f.m_page.m_received[0].text, L"$Rename");
    EXPECT_EQ(f.m_page.m_received[1].text, L"$assignapplication") << "compared exactly";
    EXPECT_EQ(f.m_page.m_received[2].msg, UM_LIST_MENUCMD);
    EXPECT_EQ(f.m_page.m_received[2].rowKey, 1);
    EXPECT_EQ(list->m_dialogs, 0);
}

}  // namespace

namespace {

// Builds a message for a direct call of PreTranslateMessage, without passing through the message
// queue. The time and the cursor position stay zero.
MSG MessageFor(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
    MSG m{};
    m.hwnd = window;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    return m;
}

TEST(ReportListInput, ThePointerOverAColumnShowsThatColumnsTooltipAndTheSpaceBarDoesNothing)
{
    ReportListFixture f(2);
    // The tooltip contains a backslash and an n as two characters, not a line break. They are
    // shown as a single space, as the text expected below proves.
    f.m_list->AddColumn(L"$Id", KEY_ID, XLIST_COLUMN_STATIC, L"Number\\nof the profile", 30, false, nullptr, nullptr,
                        nullptr);
    f.m_list->m_columns[KEY_EXE].tooltip = L"The linked program";
    CPoint exe = f.CellCenter(0, 1), id = f.CellCenter(1, 3);
    // 40 pixels below the centre of row 0: only the x position decides which column's tooltip is
    // shown.
    MSG over = MessageFor(*f.m_list, WM_MOUSEMOVE, 0, MAKELPARAM(exe.x, exe.y + 40));
    EXPECT_FALSE(f.m_list->PreTranslateMessage(&over));
    ASSERT_TRUE(f.m_list->m_toolTip.IsWindow());
    // Both moves are read back through the same tool, id 1, whose text follows the column under
    // the pointer.
    EXPECT_EQ(f.m_list->m_toolTip.GetText(f.m_list.get(), 1), CString(L"The linked program"))
        << "any height: row 0's column stretched over the list";
    over = MessageFor(*f.m_list, WM_MOUSEMOVE, 0, MAKELPARAM(id.x, id.y));
    f.m_list->PreTranslateMessage(&over);
    EXPECT_EQ(f.m_list->m_toolTip.GetText(f.m_list.get(), 1), CString(L"Number of the profile"));

    MSG space = MessageFor(*f.m_list, WM_KEYDOWN, VK_SPACE, 0);
    // TRUE tells MFC that the message is dealt with, so it is not dispatched and the list view's
    // own handling of the space bar never runs.
    EXPECT_TRUE(f.m_list->PreTranslateMessage(&space)) << "consumed";
    MSG down = MessageFor(*f.m_list, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_FALSE(f.m_list->PreTranslateMessage(&down));
}

TEST(ReportListInput, TheThumbScrollsTheListByWholeRows)
{
    ReportListFixture f(30);
    // Starts with row 0 at the top, so the position sent next equals the expected top row.
    f.m_list->EnsureVisible(0, false);
    // The high word of WPARAM is the thumb position, counted in rows. The list needs far more rows
    // than fit on one page, or row 6 could not become the top one.
    f.m_list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 6), 0);
    EXPECT_EQ(f.m_list->GetTopIndex(), 6);
    // Scrolls back from row 6 to row 2: the position is absolute, so the distance must be worked
    // out from the current top row. Tracking takes effect at once, not only on release.
    f.m_list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 2), 0);
    EXPECT_EQ(f.m_list->GetTopIndex(), 2);
}

}  // namespace

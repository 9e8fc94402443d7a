// The skinned edit field in real windows: its frame, colours, notifications and numeric mode, and its reader.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "EditsTestSupport.h"
#include "gui/layout/EditReaders.h"
#include "gui/GUIItems.h"
#include "gui/widgets/EditItem.h"
#include "gui/widgets/NumericEntry.h"

namespace {

// Drives the skinned edit field as a real child window and checks what the rest of the program can
// observe of it. Most tests pass an XML element to Read, which creates the field through
// CreateEditItem, hands it to m_items and returns a plain pointer; the test then sends messages or
// calls methods and compares window state, device context colours or the log kept by m_parent.
// Offer covers the step before dispatch, where numeric mode filters keys. The digit check behind
// that mode, AdmitsDigit, is also tested alone with a table and no window.
class EditItems : public testing::Test {
protected:
    // Returns a pointer the test does not own: m_items keeps the field, so it stays valid until
    // the fixture goes. It is null when the reader refuses the element, hence the ASSERT_NE after
    // the calls.
    CEditItem* Read(const char* text)
    {
        XmlFragment xml(text);
        std::unique_ptr<CEditItem> edit = CreateEditItem(xml.Root(), &m_parent, &m_items);
        // Taken before the move, because the unique_ptr is empty afterwards.
        CEditItem* raw = edit.get();
        if (edit)
            m_items.Add(std::move(edit));
        return raw;
    }
    CRect RectInParent(HWND window)
    {
        // Windows reports screen coordinates; a null source window means "from the screen", and
        // the count of 2 makes the call treat the rectangle as its two corner points.
        CRect rect;
        ::GetWindowRect(window, &rect);
        ::MapWindowPoints(nullptr, m_parent, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // Offers a posted message to the field as our message loops do.
    static bool Offer(CEditItem& edit, UINT message, WPARAM wp, LPARAM lp = 0)
    {
        // The message never enters a queue and is not dispatched, so the result shows only whether
        // the field swallowed it; true means the edit control would not get to see it.
        MSG msg{edit.m_hWnd, message, wp, lp, 0, {}};
        return edit.PreTranslateMessage(&msg);
    }
    // Members are destroyed in reverse order, so the items go first and their parent window
    // outlives them. Keep m_parent above m_items.
    CNotifyLog m_parent;
    CGUIItems m_items;
};

TEST_F(EditItems, TheFrameExtendsTheBorderWidthBeyondTheEdit)
{
    // In a RECT element, right and bottom are a width and a height: left 10 with right 100 ends at
    // 110, and top 10 with bottom 20 ends at 30.
    CEditItem* edit = Read(R"(<EDITCTRL name="EDITCTRL_POPUP_NAMEENTRY" bdrwidth="3">
        <RECT left="10" top="10" right="100" bottom="20"/></EDITCTRL>)");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->m_pFrame, nullptr);
    // The border of 3 is added on each side: 10 - 3 = 7 for left and top, 110 + 3 = 113 and 30 + 3
    // = 33 for right and bottom.
    EXPECT_EQ(RectInParent(*edit->m_pFrame), CRect(7, 7, 113, 33));
    EXPECT_EQ(RectInParent(*edit), CRect(10, 10, 110, 30));
    EXPECT_EQ(::GetParent(*edit), edit->m_pFrame->m_hWnd);
    EXPECT_EQ(::GetDlgCtrlID(*edit->m_pFrame), 0xFFFF);
    EXPECT_EQ(edit->m_nItemType, GUITYPE_EDITCTRL);
    EXPECT_EQ(edit->m_hItemWnd, edit->m_hWnd);

    // The style bit is read instead of calling IsWindowVisible, which also depends on the
    // ancestors being visible.
    edit->Show(false);
    EXPECT_FALSE(::GetWindowLongPtrW(*edit->m_pFrame, GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(::GetWindowLongPtrW(*edit, GWL_STYLE) & WS_VISIBLE);
    edit->Show(true);
    EXPECT_TRUE(::GetWindowLongPtrW(*edit, GWL_STYLE) & WS_VISIBLE);
}

TEST_F(EditItems, EveryChangeOfTheTextIsReportedToTheOwner)
{
    CEditItem* edit = Read(R"(<EDITCTRL name="EDITCTRL_DEFAULT_DELAY"><RECT right="80" bottom="20"/></EDITCTRL>)");
    ASSERT_NE(edit, nullptr);
    // Three routes change the text: setting it, typing a character and replacing the selection.
    // Selecting everything with EM_SETSEL changes no text, so three reports are expected, not
    // four.
    edit->SetWindowText(L"12");
    ::SendMessageW(*edit, WM_CHAR, L'3', 1);
    ::SendMessageW(*edit, EM_SETSEL, 0, -1);
    ::SendMessageW(*edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"x"));
    ASSERT_EQ(m_parent.Count(UM_EDIT_CHANGED), 3u);
    // This walks the whole log, so a message of another kind with different parameters would fail
    // here too.
    for (const LoggedMessage& entry : m_parent.m_log) {
        EXPECT_EQ(entry.wp, 0u);
        EXPECT_EQ(entry.lp, reinterpret_cast<LPARAM>(edit->m_hWnd));
    }
    EXPECT_EQ(edit->GetWindowText(), CString(L"x"));
}

TEST_F(EditItems, ColoursFollowTheEnabledState)
{
    CEditItem* edit = Read(R"(<EDITCTRL name="EDITCTRL_DEFAULT_DELAY" fontclr="RED" backclr="BLUE"
        disbfontclr="GREEN" disbbackclr="WHITE"><RECT right="80" bottom="20"/></EDITCTRL>)");
    ASSERT_NE(edit, nullptr);
    // The element gives no border colours, so two distinct ones are set by hand to show which of
    // them the field picks.
    edit->m_crBorder = RGB(1, 2, 3);
    edit->m_crBorderDisabled = RGB(4, 5, 6);
    struct Row {
        const char* name;
        bool enabled;
        UINT message;
        COLORREF text, back, lines;
    };
    // A disabled edit control asks for its colours with WM_CTLCOLORSTATIC instead of
    // WM_CTLCOLOREDIT, so each row pairs the state with the message Windows sends for it.
    const std::array<Row, 2> rows{{
        {"enabled", true, WM_CTLCOLOREDIT, edit->m_crText, edit->m_crBack, RGB(1, 2, 3)},
        {"disabled", false, WM_CTLCOLORSTATIC, edit->m_crTextDisabled, edit->m_crBackDisabled, RGB(4, 5, 6)},
    }};
    // If the pairs were equal, the rows could not tell the enabled colours from the disabled ones.
    EXPECT_NE(edit->m_crText, edit->m_crTextDisabled);
    EXPECT_NE(edit->m_crBack, edit->m_crBackDisabled);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        edit->EnableWindow(row.enabled);
        // A fresh device context for each row keeps colours set by the previous row from
        // satisfying the checks. The message goes to the frame because that is the edit's parent.
        HDC dc = ::CreateCompatibleDC(nullptr);
        LRESULT brush = ::SendMessageW(*edit->m_pFrame, row.message, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(edit->m_hWnd));
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(static_cast<HBRUSH>(edit->m_brBack)))
            << "the field keeps its background";
        EXPECT_EQ(::GetTextColor(dc), row.text);
        EXPECT_EQ(::GetBkColor(dc), row.back);
        EXPECT_EQ(::GetDCPenColor(dc), row.lines);
        EXPECT_EQ(::GetDCBrushColor(dc), row.lines);
        ::DeleteDC(dc);
    }
    // By now the disabled row has run, so this also shows that disabling did not recolour the
    // brush.
    LOGBRUSH info{};
    ASSERT_TRUE(::GetObjectW(edit->m_brBack, sizeof(info), &info));
    EXPECT_EQ(info.lbColor, edit->m_crBack);
    EXPECT_EQ(edit->m_pFrame->m_backColor, edit->m_crBack);
}

TEST_F(EditItems, NumericModeLetsOnlyEditingKeysAndAdmittedDigitsThrough)
{
    CEditItem* edit = Read(R"(<EDITCTRL name="EDITCTRL_INSERT_DELAY"><RECT right="80" bottom="20"/></EDITCTRL>)");
    ASSERT_NE(edit, nullptr);
    // Set directly on the item; the allowed range keeps its defaults.
    edit->m_numeric = true;
    struct KeyRow {
        WPARAM key;
        bool swallowed;
    };
    const std::array<KeyRow, 12> keys{{
        {VK_BACK, false},
        {VK_LEFT, false},
        {VK_RIGHT, false},
        {VK_DELETE, false},
        {'0', false},
        {'9', false},
        {VK_NUMPAD7, false},
        {VK_UP, true},
        {VK_DOWN, true},
        {VK_HOME, true},
        {VK_END, true},
        {VK_TAB, true},
    }};
    for (const KeyRow& row : keys) {
        SCOPED_TRACE(testing::Message() << "key " << row.key);
        EXPECT_EQ(Offer(*edit, WM_KEYDOWN, row.key), row.swallowed);
    }
    // The caret is put behind the 2, since the check depends on where the digit lands: 12 followed
    // by 3 is judged as 123.
    edit->SetWindowText(L"12");
    edit->SetSel(2, 2);
    EXPECT_FALSE(Offer(*edit, WM_CHAR, L'3')) << "123 with the default range";
    EXPECT_TRUE(Offer(*edit, WM_CHAR, L'a'));
    // Backspace comes both as WM_KEYDOWN and as WM_CHAR, and the edit control deletes on the
    // latter, so numeric mode has to let both through.
    EXPECT_FALSE(Offer(*edit, WM_CHAR, VK_BACK));
    EXPECT_TRUE(Offer(*edit, WM_CONTEXTMENU, 0));
    edit->m_numeric = false;
    EXPECT_FALSE(Offer(*edit, WM_CHAR, L'a')) << "without numeric mode";
}

TEST(NumericEntry, TheCandidateIsTheTextAsItWillBeAfterTheTyping)
{
    struct Row {
        const wchar_t* text;
        int selStart, selEnd;
        wchar_t digit;
        uint32_t min, max;
        bool admitted;
    };
    // Both limits are inclusive, as 7 in the range 7 to 7 shows, and they apply to each
    // intermediate text: with 100 to 500, typing 0 after 5 gives 50 and is refused, although a
    // third digit could bring it into range. Equal selection ends mean a plain caret.
    const std::array<Row, 10> rows{{
        {L"12", 2, 2, L'3', 0, 0xFFFFFFFF, true},
        {L"", 0, 0, L'7', 7, 7, true},  // the digit alone
        {L"", 0, 0, L'6', 7, 7, false},
        {L"60", 2, 2, L'0', 0, 500, false},
        {L"23", 0, 0, L'9', 0, 500, false},                             // 923: the caret is at the front
        {L"23", 2, 2, L'9', 0, 500, true},                              // 239
        {L"999", 0, 3, L'4', 0, 500, true},                             // the selection is replaced
        {L"5", 1, 1, L'0', 100, 500, false},                            // 50 is below min
        {L"18446744073709551615", 20, 20, L'9', 0, 0xFFFFFFFF, false},  // past 64 bits
        {L"12", 2, 2, L'x', 0, 0xFFFFFFFF, false},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "'" << std::string(row.text, row.text + wcslen(row.text)) << "' + "
                                        << static_cast<char>(row.digit));
        EXPECT_EQ(AdmitsDigit(row.text, row.selStart, row.selEnd, row.digit, row.min, row.max), row.admitted);
    }
}

TEST_F(EditItems, TheReaderTakesJustifyMaxAndBorderFromTheElement)
{
    struct Row {
        const char* attributes;
        bool centred;
        int border;
        int limit;  // -1: the edit's default
    };
    // A missing bdrwidth gives 1, while an empty or negative one gives 0 and a huge one is capped
    // at 255. A negative max ends up as 0.
    const std::array<Row, 6> rows{{
        {R"(justify="C")", true, 1, -1},
        {R"(justify="R")", false, 1, -1},
        {R"(max="4")", false, 1, 4},
        {R"(bdrwidth="" max="-3")", false, 0, 0},
        {R"(bdrwidth="-2")", false, 0, -1},
        {R"(bdrwidth="99999999")", false, 255, -1},
    }};
    // A plain edit supplies the platform's default text limit, so no number for it is written into
    // the test.
    CEditItem plain;
    ASSERT_TRUE(plain.Create(WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 1));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attributes);
        std::string text = std::string(R"(<EDITCTRL name="EDITCTRL_POPUP_NUMENTRY" )") + row.attributes +
                           R"(><RECT left="300" top="300" right="40" bottom="20"/></EDITCTRL>)";
        CEditItem* edit = Read(text.c_str());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ((edit->GetStyle() & ES_CENTER) != 0, row.centred);
        EXPECT_EQ(edit->m_nBorderWidth, row.border);
        UINT limit = edit->GetLimitText();
        UINT expected = row.limit == -1 ? plain.GetLimitText() : static_cast<UINT>(row.limit);
        // Windows takes a limit of 0 as "the largest possible" and reports that large value back,
        // so 0 itself can't be compared.
        if (row.limit == 0) {
            EXPECT_GT(limit, plain.GetLimitText()) << "0 lifts the limit";
        } else {
            EXPECT_EQ(limit, expected);
        }
    }
    XmlFragment unknown(R"(<EDITCTRL name="NO_SUCH_ITEM"><RECT right="40" bottom="20"/></EDITCTRL>)");
    EXPECT_EQ(CreateEditItem(unknown.Root(), &m_parent, &m_items), nullptr);
}

TEST_F(EditItems, MaxLimitsWhatCanBeTyped)
{
    CEditItem* edit =
        Read(R"(<EDITCTRL name="EDITCTRL_POPUP_NAMEENTRY" max="4"><RECT right="80" bottom="20"/></EDITCTRL>)");
    ASSERT_NE(edit, nullptr);
    // The characters are sent one by one because the limit binds typing, not text set by the
    // program.
    for (wchar_t c : std::wstring(L"abcdef"))
        ::SendMessageW(*edit, WM_CHAR, c, 1);
    EXPECT_EQ(edit->GetWindowText(), CString(L"abcd"));
}

}  // namespace

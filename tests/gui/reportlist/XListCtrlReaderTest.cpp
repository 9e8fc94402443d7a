// The LISTCTRL reader on layout fragments: the width the columns give, the header and its colours, the
// scroll bar, check-box columns, the language's column widths, and whole elements rejected without leftovers.
#include <gtest/gtest.h>

#include <array>

#include "../LayoutTestSupport.h"
#include "ReportListSupport.h"
#include "gui/GUIItems.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/widgets/GenericPanel.h"
#include "gui/layout/XListCtrlReader.h"

namespace {

// EnumChildWindows also visits children of children, so windows nested inside a list's frame are
// counted too.
int CountChildren(HWND parent)
{
    int count = 0;
    ::EnumChildWindows(
        parent,
        [](HWND, LPARAM n) {
            ++*reinterpret_cast<int*>(n);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Measures the frame around the list and its scroll bar, not the list alone, in the parent's
// client coordinates so that it can be compared with the layout's numbers.
CRect FrameRect(const CXListCtrl& list, const CWnd& parent)
{
    CRect rect;
    list.m_pFrame->GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

// Runs the reader on one element without the layout loader; an element that is rejected comes back
// as null.
std::unique_ptr<CXListCtrl> Read(const char* xml, CWnd& parent, const CGUIItems* items = nullptr)
{
    XmlFragment fragment(xml);
    return CreateXListCtrl(fragment.Root(), &parent, items);
}

class ListCtrlReader : public testing::Test {
protected:
    // The pictures are written once for all tests of the suite. Their sizes matter: the thumb is
    // 11 wide and the other scroll bar pictures 9, which decides the bar's width.
    static void SetUpTestSuite()
    {
        WriteTestPicture(L"rl_box.bmp", 12, 12, [](int, int) { return RGB(200, 0, 0); });
        WriteTestPicture(L"rl_box_on.bmp", 12, 12, [](int, int) { return RGB(0, 0, 200); });
        for (const wchar_t* name : {L"rl_top.bmp", L"rl_bot.bmp", L"rl_up.bmp", L"rl_dn.bmp", L"rl_spn.bmp"})
            WriteTestPicture(name, 9, 8, [](int, int) { return RGB(60, 60, 60); });
        WriteTestPicture(L"rl_tmb.bmp", 11, 20, [](int, int) { return RGB(120, 120, 120); });
    }
    CTestParent m_parent;
};

// The first list has no header, border width or scroll bar in its text and shows the defaults; the
// second adds a border and a bar to show how each widens the frame.
TEST_F(ListCtrlReader, TheListIsAsWideAsItsColumnsBorderAndScrollBar)
{
    auto list = Read(R"(<LISTCTRL name="LIST_PROFILELIST"><RECT left="10" top="20" right="500" bottom="120"/>
        <LISTCOLUMN name="LCITEM_PROFILENAME" type="STATIC" width="100"> $Name </LISTCOLUMN>
        <LISTCOLUMN name="LCITEM_PROFILEEXE" type="STATIC" width="60">$Application</LISTCOLUMN></LISTCTRL>)",
                     m_parent);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->m_nItemId, 287);
    EXPECT_EQ(list->m_nItemType, GUITYPE_LISTCTRL);
    EXPECT_EQ(list->m_hItemWnd, list->m_hWnd);
    EXPECT_EQ(list->m_pParentWnd, &m_parent);
    // The right value of 500 has no effect: the right edge is 10 + 161 = 171. The bottom value
    // acts as a height, so the lower edge is 20 + 120 = 140. The extra 1 is the border used when
    // no bdrwidth is given.
    EXPECT_EQ(FrameRect(*list, m_parent), CRect(10, 20, 171, 140)) << "100 + 60 + 1, the height as written";
    EXPECT_TRUE(list->GetStyle() & LVS_NOCOLUMNHEADER) << "no LISTHDR, no header";
    EXPECT_EQ(list->GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_FLATSB),
              DWORD(LVS_EX_FULLROWSELECT | LVS_EX_FLATSB));
    EXPECT_FALSE(list->m_pScrollBar);
    EXPECT_EQ(list->GetColumnCount(), 2);
    // The title is read back from the header control itself, through a buffer of 32 characters
    // whose size has to be passed along with it.
    HDITEMW item{};
    wchar_t title[32] = L"";
    item.mask = HDI_TEXT;
    item.pszText = title;
    item.cchTextMax = 32;
    list->m_header.GetItem(0, &item);
    EXPECT_STREQ(title, L"$Name") << "trimmed, translated only when drawn";

    auto scrolled = Read(R"(<LISTCTRL name="LIST_PROFILELIST" bdrwidth="3"><RECT left="0" top="0" right="10"
        bottom="100"/><VSCROLL bdrwidth="2"><VSBMP_TOP>rl_top.bmp</VSBMP_TOP><VSBMP_BOT>rl_bot.bmp</VSBMP_BOT>
        <VSBMP_AUP>rl_up.bmp</VSBMP_AUP><VSBMP_ADN>rl_dn.bmp</VSBMP_ADN><VSBMP_SPN>rl_spn.bmp</VSBMP_SPN>
        <VSBMP_TMB>rl_tmb.bmp</VSBMP_TMB></VSCROLL>
        <LISTCOLUMN name="LCITEM_PROFILENAME" type="STATIC" width="100"/></LISTCTRL>)",
                         m_parent);
    ASSERT_TRUE(scrolled);
    ASSERT_TRUE(scrolled->m_pScrollBar);
    // The thumb is the widest picture with 11, and the bar's border adds 2.
    EXPECT_EQ(scrolled->m_pScrollBar->m_nWidth, 13) << "the widest picture plus its border";
    EXPECT_EQ(FrameRect(*scrolled, m_parent).Width(), 13 + 3 + 100);
    CRect bar, listRect;
    scrolled->m_pScrollBar->GetWindowRect(&bar);
    scrolled->GetWindowRect(&listRect);
    EXPECT_EQ(bar.left, listRect.right) << "the bar right of the list";
}

// The column type is written in lower case here and in upper case elsewhere; both must be
// understood.
TEST_F(ListCtrlReader, AHeaderTakesTheListHeaderColoursAndCheckBoxColumnsTheirPictures)
{
    auto list = Read(R"(<LISTCTRL name="LIST_PROFILELIST" fontclr="WHITE" backclr="BLACK">
        <RECT left="0" top="0" right="0" bottom="100"/><LISTHDR backclr="RED" fontclr="YELLOW"/>
        <LISTCOLUMN name="LCITEM_PROFILENAME" type="STATIC" width="100">$Name</LISTCOLUMN>
        <LISTCOLUMN name="LCITEM_AUTOSWITCH" type="checkbox" width="40" exclusive="1" tooltip="$AutoTip">
          <SBMN>rl_box.bmp</SBMN><SBMD>rl_box_on.bmp</SBMD></LISTCOLUMN></LISTCTRL>)",
                     m_parent);
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->GetStyle() & LVS_NOCOLUMNHEADER);
    EXPECT_TRUE(list->m_bHeaderHooked);
    COLORREF red = GetColorByName(L"RED");
    // The single backclr of the header fills both of its line colours and its background, while
    // the text colour comes from the header's fontclr and not from the list's WHITE.
    EXPECT_EQ(list->m_header.m_crLine1, red);
    EXPECT_EQ(list->m_header.m_crLine2, red);
    EXPECT_EQ(list->m_header.m_crBack, red);
    EXPECT_EQ(list->m_header.m_crText, GetColorByName(L"YELLOW"));
    // GetColumn is asked by the column's id, not by its position, which is 1 here.
    const XListColumn& box = list->GetColumn(LCITEM_AUTOSWITCH);
    EXPECT_EQ(box.type, XLIST_COLUMN_CHECKBOX);
    EXPECT_TRUE(box.exclusive);
    EXPECT_NE(box.unchecked, nullptr);
    EXPECT_NE(box.checked, nullptr);
    // The element names no SBMM picture, so the column has no mask and is still accepted.
    EXPECT_EQ(box.mask, nullptr);
    EXPECT_EQ(box.tooltip, CString(L"$AutoTip")) << "no language table: as written";
    EXPECT_EQ(list->m_crText, GetColorByName(L"WHITE"));
    EXPECT_FALSE(list->m_bSorted);
}

TEST_F(ListCtrlReader, ALanguageColumnWidthReplacesTheAttribute)
{
    // The table is a local variable, so the global may point at it only while the list is being
    // read.
    CLangTable language;
    language.AddColumnOverride(LCITEM_PROFILENAME, L"width", L"150");
    CLangTable* previous = g_pLangTable;
    g_pLangTable = &language;
    auto list = Read(R"(<LISTCTRL name="LIST_PROFILELIST" bdrwidth="0"><RECT left="0" top="0" right="9" bottom="50"/>
        <LISTCOLUMN name="LCITEM_PROFILENAME" type="STATIC" width="100"/>
        <LISTCOLUMN name="LCITEM_PROFILEEXE" type="STATIC" width="60"/></LISTCTRL>)",
                     m_parent);
    // Restored before the first assertion, because a failing ASSERT leaves the function at once
    // and would keep the global pointing at a destroyed table.
    g_pLangTable = previous;
    ASSERT_TRUE(list);
    // The first column takes 150 from the language instead of its 100; the second has no entry
    // there and keeps 60. With a border of 0 that makes 210.
    EXPECT_EQ(FrameRect(*list, m_parent).Width(), 210);
    EXPECT_EQ(list->GetColumnWidth(0), 150);
}

// Each case spoils one thing and expects null. The window count shows that whatever was created
// before the problem was found has been removed again.
TEST_F(ListCtrlReader, AnUnusableColumnRejectsTheWholeElementAndLeavesNoWindows)
{
    struct Case {
        const char* name;
        const char* columns;
    };
    // In the BUTTON and the repeated id cases a good column comes first, so the error turns up
    // only at the second one. The last case has nothing wrong in its columns; its fault lies in
    // the list's own name.
    const std::array<Case, 6> cases{{
        {"no columns", ""},
        {"a BUTTON column", R"(<LISTCOLUMN name="LCITEM_PROFILENAME" type="STATIC" width="90"/>
            <LISTCOLUMN name="LCITEM_PROFILEEXE" type="BUTTON" width="60"/>)"},
        {"an unknown column name", R"(<LISTCOLUMN name="LCITEM_NOSUCH" type="STATIC" width="90"/>)"},
        {"a width of 0", R"(<LISTCOLUMN name="LCITEM_PROFILENAME" type="STATIC" width="-5"/>)"},
        {"a column id twice", R"(<LISTCOLUMN name="LCITEM_PROFILENAME" type="STATIC" width="90"/>
            <LISTCOLUMN name="LCITEM_PROFILENAME" type="STATIC" width="60"/>)"},
        {"an unknown item name", R"(<LISTCOLUMN name="LCITEM_PROFILENAME" type="STATIC" width="90"/>)"},
    }};
    // Taken before the first case and compared after every one, so a window left behind by any
    // case shows up in that case.
    int before = CountChildren(m_parent);
    for (const Case& c : cases) {
        // The cases share the same two checks, so a failure message needs the case's name to tell
        // them apart.
        SCOPED_TRACE(c.name);
        // The last case is recognised by its name text, so renaming it in the table means changing
        // it here too; otherwise it would be built with the valid list name and be accepted.
        std::string xml = std::string("<LISTCTRL name=\"") +
                          (std::string(c.name) == "an unknown item name" ? "LIST_NOSUCH" : "LIST_PROFILELIST") +
                          "\"><RECT left=\"0\" top=\"0\" right=\"0\" bottom=\"80\"/>" + c.columns + "</LISTCTRL>";
        EXPECT_FALSE(Read(xml.c_str(), m_parent));
        EXPECT_EQ(CountChildren(m_parent), before);
    }
}

// Goes through a file and the loader rather than the reader alone, to show that a list inside
// LISTLIST ends up among the items, where it is found by id and type.
TEST_F(ListCtrlReader, TheLayoutLoaderBuildsTheListFromItsListElement)
{
    WriteProgramFile(L"xml\\ReportListPage.xml", R"(<ITEMLIST><LISTLIST>
        <LISTCTRL name="LIST_PROFILELIST"><RECT left="5" top="5" right="0" bottom="90"/><LISTHDR/>
        <LISTCOLUMN name="LCITEM_PROFILENAME" type="STATIC" width="120">$Name</LISTCOLUMN></LISTCTRL>
        </LISTLIST></ITEMLIST>)");
    CGUIItems items;
    ASSERT_TRUE(LoadLayoutXml(&items, L"ReportListPage.xml", &m_parent, false));
    // The cast relies on the type passed to the lookup, so the two must be changed together.
    auto* list = static_cast<CXListCtrl*>(items.FindTypedItem(287, GUITYPE_LISTCTRL));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetColumnCount(), 1);
    // The window given to the loader becomes the list's owner.
    EXPECT_EQ(list->GetOwner(), &m_parent);
}

}  // namespace

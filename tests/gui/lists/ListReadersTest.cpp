// The COMBO and LISTPANEL readers on layout fragments, and the reading rules the list readers share.
#include <gtest/gtest.h>

#include <array>

#include "../LayoutTestSupport.h"
#include "gui/GUIItems.h"
#include "gui/layout/ListReaders.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/ListPanelStatic.h"

namespace {

// The numbers that the names in the fragments must be resolved to; the readers get the names only.
constexpr int LIST_GLOBALMACROLIST = 286;
constexpr int LISTPANEL_ASSIGNSUBMENU_MA = 290;

class ListReaders : public testing::Test {
protected:
    // The pictures are written once, before the first test reads a layout that names them. Their
    // widths, 12 and 9, are what the scroll width checks are computed from.
    static void SetUpTestSuite()
    {
        WriteTestPicture(L"lists_thumb.bmp", 12, 20, [](int, int) { return RGB(200, 200, 200); });
        WriteTestPicture(L"lists_top.bmp", 9, 10, [](int, int) { return RGB(90, 90, 90); });
    }
    // The items are locals of the tests, so they are gone before this parent window is destroyed.
    CTestParent m_parent;
    CGUIItems m_items;
};

TEST_F(ListReaders, AComboBecomesABoxAtItsCBoxWithItsEntries)
{
    // The attributes differ in kind on purpose: colour names, numbers, a yes/no value and a
    // tooltip key, each checked below. The two pictures have different widths, so the check can
    // tell which one counts.
    XmlFragment xml(R"(<COMBO name="LIST_GLOBALMACROLIST" fontclr="WHITE" backclr="VORN_COMBO_BK" bdrclr="RED"
        disbbdrclr="MIDGREY" bdrwidth="2" lmargin="6" sorted="yes" tooltip="$MacroTip">
        <CLIST height="120"><VSCROLL bdrwidth="2"><VSBMP_TMB>lists_thumb.bmp</VSBMP_TMB>
            <VSBMP_TOP>lists_top.bmp</VSBMP_TOP></VSCROLL></CLIST>
        <CBOX><RECT left="20" top="30" right="180" bottom="22"/></CBOX>
        <COMBOITEMS><COMBOITEM>  A </COMBOITEM><COMBOITEM>B</COMBOITEM></COMBOITEMS></COMBO>)");
    auto box = CreateDropdownListItem(xml.Root(), &m_parent, &m_items);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_nItemId, LIST_GLOBALMACROLIST);
    EXPECT_EQ(box->m_nItemType, GUITYPE_COMBO);
    EXPECT_EQ(box->m_hItemWnd, box->m_hWnd);
    EXPECT_EQ(box->GetDlgCtrlID(), LIST_GLOBALMACROLIST);
    // The mask leaves bits 12 to 15 out of the comparison; all other style bits must match.
    EXPECT_EQ(box->GetStyle() & 0xFFFF0FFF, DROPDOWN_BOX_STYLE);
    CRect window;
    box->GetWindowRect(&window);
    // GetWindowRect gives screen coordinates, while the layout's numbers are relative to the
    // parent.
    m_parent.ScreenToClient(&window);
    // In a layout RECT, right and bottom hold the width and the height: 20 + 180 = 200 and 30 + 22
    // = 52.
    EXPECT_EQ(window, CRect(20, 30, 200, 52));
    ASSERT_EQ(box->m_entries.size(), 2u);
    EXPECT_EQ(box->GetItemText(0), CString(L"A")) << "trimmed";
    // A COLORREF keeps red in the lowest byte, so RED reads 0x0000FF below and not 0xFF0000.
    EXPECT_EQ(box->m_crText, 0xFFFFFFu);
    EXPECT_EQ(box->m_crBack, 0x1C1803u);
    EXPECT_EQ(box->m_crBorder, 0x0000FFu);
    EXPECT_EQ(box->m_crBorderDisabled, 0x777069u);
    EXPECT_EQ(box->m_nBorderWidth, 2);
    EXPECT_EQ(box->m_nLeftMargin, 6);
    EXPECT_TRUE(box->m_bSorted);
    EXPECT_EQ(box->m_nListHeight, 120);
    // The wider of 12 and 9, plus the border of 2.
    EXPECT_EQ(box->m_nScrollWidth, 14) << "the widest picture and the border";
    // The tooltip window is looked for only after a mouse move has been relayed to the box.
    RelayMouseMove(*box);
    EXPECT_NE(box->m_toolTip.m_hWnd, nullptr);
}

TEST_F(ListReaders, AComboWithoutAListOrAKnownNameIsSkipped)
{
    struct Row {
        const char* name;
        const char* xml;
    };
    // Each fragment has one reason to be skipped: the first has a known name but no CLIST, the
    // other two have a CLIST but no usable name.
    constexpr std::array rows{
        Row{"no CLIST", R"(<COMBO name="LIST_GLOBALMACROLIST"><CBOX><RECT right="10" bottom="10"/></CBOX></COMBO>)"},
        Row{"unknown name", R"(<COMBO name="NO_SUCH_ITEM"><CLIST/></COMBO>)"},
        Row{"no name", R"(<COMBO><CLIST/></COMBO>)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        XmlFragment xml(row.xml);
        EXPECT_EQ(CreateDropdownListItem(xml.Root(), &m_parent, &m_items), nullptr);
    }
    // Checked once after all the rows, so a window left by any of them would be found.
    EXPECT_EQ(::GetWindow(m_parent, GW_CHILD), nullptr) << "no window is left behind";
}

TEST_F(ListReaders, BadNumbersAndMissingPicturesGiveUsableDefaults)
{
    // One fragment holds several kinds of bad value: negative numbers, an empty one, a word in
    // place of a number, and a thumb picture that does not exist. None of them may stop the box
    // from being created.
    XmlFragment xml(R"(<COMBO name="LIST_GLOBALMACROLIST" bdrwidth="-4" lmargin="" rmargin="abc">
        <CLIST height="-99"><VSCROLL bdrwidth="3"><VSBMP_TOP>lists_top.bmp</VSBMP_TOP>
            <VSBMP_TMB>no_such.bmp</VSBMP_TMB></VSCROLL></CLIST></COMBO>)");
    auto box = CreateDropdownListItem(xml.Root(), &m_parent, &m_items);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_nBorderWidth, 0);
    EXPECT_EQ(box->m_nLeftMargin, 0);
    EXPECT_EQ(box->m_nRightMargin, 0);
    EXPECT_EQ(box->m_nListHeight, 0);
    // The picture that does load is 9 wide and the border is 3, which would add up to 12; the
    // missing thumb alone brings the width to 0.
    EXPECT_EQ(box->m_nScrollWidth, 0) << "no thumb: no scroll bar";
    EXPECT_EQ(box->m_rcBox, CRect()) << "no CBOX: an empty box";
}

// The limit is the panel's width of 120, and it is included: 120 is kept. A margin of 150 becomes
// 0 and is not cut down to 120.
TEST_F(ListReaders, ListPanelMarginsWiderThanThePanelOrNegativeAreZero)
{
    struct Row {
        const char* margin;
        int expected;
    };
    for (Row row : {Row{"150", 0}, Row{"-3", 0}, Row{"30", 30}, Row{"120", 120}}) {
        SCOPED_TRACE(row.margin);
        // The same text goes into both margins, so one row checks the rule for the left and the
        // right side.
        std::string text = std::string(R"(<LISTPANEL name="LISTPANEL_ASSIGNSUBMENU_MA" lmargin=")") + row.margin +
                           R"(" rmargin=")" + row.margin + R"("><RECT right="120" bottom="90"/></LISTPANEL>)";
        XmlFragment xml(text.c_str());
        auto panel = CreateListPanelItem(xml.Root(), &m_parent, &m_items);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_nLeftMargin, row.expected);
        EXPECT_EQ(panel->m_nRightMargin, row.expected);
    }
}

TEST_F(ListReaders, ADynamicListPanelHasNoWindowAndAnEmbeddedOneSitsAtItsRectangle)
{
    // Without a dynamic attribute the panel is a popup: the reader fills in the record and creates
    // no window.
    XmlFragment dynamic(R"(<LISTPANEL name="LISTPANEL_ASSIGNSUBMENU_MA" fontclrsel="RED" backclrsel="BLUE">
        <RECT left="5" top="6" right="120" bottom="90"/>
        <LISTPANELITEMS><LISTPANELITEM tooltip="$Tip1"> $One </LISTPANELITEM><LISTPANELITEM>$Two</LISTPANELITEM>
        </LISTPANELITEMS><CLIST height="500"><VSCROLL><VSBMP_TMB>lists_thumb.bmp</VSBMP_TMB></VSCROLL></CLIST>
        </LISTPANEL>)");
    auto popup = CreateListPanelItem(dynamic.Root(), &m_parent, &m_items);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_nItemType, GUITYPE_LISTPANEL);
    EXPECT_EQ(popup->m_nItemId, LISTPANEL_ASSIGNSUBMENU_MA);
    EXPECT_EQ(popup->m_hItemWnd, nullptr);
    EXPECT_EQ(popup->m_pStaticList, nullptr);
    EXPECT_EQ(popup->m_nWidth, 120);
    // The height stays the 90 of the RECT, although the CLIST says 500.
    EXPECT_EQ(popup->m_nHeight, 90) << "a CLIST's height has no effect";
    // The thumb's 12 pixels alone, as this VSCROLL gives no border width.
    EXPECT_EQ(popup->m_nScrollWidth, 12) << "VSCROLL from the CLIST";
    EXPECT_EQ(popup->m_crTextSel, 0x0000FFu);
    EXPECT_EQ(popup->m_crBackSel, 0xFF0000u);
    ASSERT_EQ(popup->m_entries.size(), 2u);
    // The spaces around the text are removed, but the key keeps its dollar sign: reading does not
    // replace it with a text.
    EXPECT_EQ(popup->m_entries[0].text, CString(L"$One"));
    EXPECT_EQ(popup->m_entries[0].text2, CString(L"$Tip1"));
    EXPECT_EQ(popup->m_entries[1].text2, CString());

    // With dynamic="false" the same element becomes a list window on the parent. Its VSCROLL
    // stands directly under the element and has no CLIST around it.
    XmlFragment embedded(R"(<LISTPANEL name="LISTPANEL_ASSIGNSUBMENU_MA" dynamic="false" tooltip="$Panel">
        <RECT left="5" top="6" right="120" bottom="90"/>
        <VSCROLL><VSBMP_TMB>lists_thumb.bmp</VSBMP_TMB></VSCROLL></LISTPANEL>)");
    auto page = CreateListPanelItem(embedded.Root(), &m_parent, &m_items);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->m_pStaticList, nullptr);
    // The item's window is the list itself, so code that handles items by their window reaches the
    // list.
    EXPECT_EQ(page->m_hItemWnd, page->m_pStaticList->m_hWnd);
    EXPECT_EQ(page->m_nScrollWidth, 12) << "VSCROLL directly under the element";
    CRect list;
    page->m_pStaticList->GetWindowRect(&list);
    m_parent.ScreenToClient(&list);
    // The full rectangle would end at 5 + 120 = 125; less the 12 of the bar that is 113. The
    // bottom is 6 + 90 = 96.
    EXPECT_EQ(list, CRect(5, 6, 125 - 12, 96)) << "the scroll bar takes the right strip";
    EXPECT_EQ(page->m_pStaticList->m_strTooltip, CString(L"$Panel"));
    // Hiding the item must reach the list window it owns.
    page->Show(false);
    EXPECT_FALSE(page->m_pStaticList->IsWindowVisible());
}

// A width that is missing, empty or below zero ends up as 0, so the result alone does not tell
// these cases apart.
TEST_F(ListReaders, ColumnWidthsAreReadAsNonNegativeIntegers)
{
    struct Row {
        const char* name;
        const char* xml;
        int expected;
    };
    constexpr std::array rows{
        Row{"written", R"(<LISTCOLUMN width="100"/>)", 100},
        Row{"absent", R"(<LISTCOLUMN/>)", 0},
        Row{"empty", R"(<LISTCOLUMN width=""/>)", 0},
        Row{"negative", R"(<LISTCOLUMN width="-20"/>)", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        XmlFragment xml(row.xml);
        EXPECT_EQ(ReadColumnWidth(2, xml.Root()), row.expected);
    }
}

}  // namespace

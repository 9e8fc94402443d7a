// The readers of MACRODISPLAY and COMBOCOLOR on layout fragments: what each attribute sets, the column rules and
// the elements that are skipped without leaving windows behind.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "LayoutTestSupport.h"
#include "gui/layout/DropdownColorButtonReader.h"
#include "gui/GUIItems.h"
#include "gui/widgets/GenericPanel.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/layout/MacroDisplayReader.h"
#include "gui/widgets/DropdownColorButton.h"
#include "gui/widgets/MacroDisplayItem.h"
#include "gui/widgets/VScrollBar.h"

namespace {

// Counts grandchildren too, since EnumChildWindows walks the whole tree below parent. The tests
// expect 0 after a refused element, so a half-built item that forgot to destroy one of its inner
// windows would show up here.
int ChildWindows(HWND parent)
{
    int count = 0;
    ::EnumChildWindows(
        parent,
        [](HWND, LPARAM n) {
            // The lambda captures nothing, so that it converts to the plain callback pointer, and
            // the counter travels through the LPARAM instead. Returning TRUE keeps the enumeration
            // going.
            ++*reinterpret_cast<int*>(n);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Splices the attributes into the opening tag and the columns in after the RECT, so a test writes
// only what it varies. Right and bottom of a layout RECT are a width and a height: 10, 20, 240,
// 150 ends at 250, 170 in the parent.
std::string Display(const char* attributes, const char* columns)
{
    return std::string(R"(<MACRODISPLAY name="MACRO_DISPLAY" )") + attributes +
           R"(><RECT left="10" top="20" right="240" bottom="150"/>)" + columns + "</MACRODISPLAY>";
}

const char* const kTwoColumns = R"(<LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="ICON" width="28"/>
    <LISTCOLUMN name="LCITEM_MCREVENT_DESCRIP" type="STATIC" width="200" justify="C"/>)";

class MacroEditReaders : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WriteTestPicture(L"mr_icon.bmp", 28, 18, [](int, int) { return RGB(7, 7, 7); });
        // The width of 14 is what the scroll bar's own width is checked against.
        WriteTestPicture(L"mr_thumb.bmp", 14, 20, [](int, int) { return RGB(70, 70, 70); });
        WriteTestPicture(L"mr_overlay.bmp", 40, 20, [](int, int) { return RGB(0xFF, 0, 0); });
    }
    std::unique_ptr<CMacroDisplayItem> ReadDisplay(const std::string& text)
    {
        // The fragment is destroyed on return, so the item handed back must not keep pointers into
        // the XML.
        XmlFragment xml(text.c_str());
        return CreateMacroDisplayItem(xml.Root(), &m_parent, &m_items);
    }

    CTestParent m_parent;
    CGUIItems m_items;
};

TEST_F(MacroEditReaders, AMacroDisplayTakesItsAttributesColumnsAndScrollBar)
{
    std::unique_ptr<CMacroDisplayItem> display = ReadDisplay(Display(
        R"(max="300" readonly="true" bdrwidth="2" lmargin="3" backclr="DARKGREY" backclrhi="RED" bdrclr="GREEN")",
        (std::string(kTwoColumns) + R"(<MDBMP_CLK>mr_icon.bmp</MDBMP_CLK><VSCROLL><VSBMP_TMB>mr_thumb.bmp</VSBMP_TMB>
            </VSCROLL>)")
            .c_str()));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->m_nItemType, GUITYPE_MACRODISPLAY);
    EXPECT_EQ(display->m_hItemWnd, display->m_hWnd);
    EXPECT_EQ(display->m_pParentWnd, &m_parent);
    EXPECT_EQ(display->m_nMax, 300);
    EXPECT_TRUE(display->IsReadOnly());
    EXPECT_EQ(display->m_nBorderWidth, 2);
    EXPECT_EQ(display->m_nLeftMargin, 3);
    EXPECT_EQ(display->m_crBack, RGB(0x3A, 0x3A, 0x3A));
    EXPECT_EQ(display->m_crBackHi, RGB(0xFF, 0, 0));
    EXPECT_EQ(display->m_crText, RGB(0xFF, 0xFF, 0xFF)) << "absent: the default";
    EXPECT_EQ(display->GetFramePanel()->m_borderColor, RGB(0, 0xFF, 0));
    EXPECT_EQ(display->GetColumnWidth(0), 28);
    // 200 - 2 * 2 = 196, while the icon column above keeps its 28 untouched.
    EXPECT_EQ(display->GetColumnWidth(1), 196) << "the description loses twice the border";
    EXPECT_TRUE(display->GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    ASSERT_NE(display->GetScrollBar(), nullptr);
    EXPECT_EQ(display->GetScrollBar()->m_nWidth, 14);
    EXPECT_EQ(display->GetDlgCtrlID(), 321);
    // The layout's RECT describes the frame panel around the list, so the panel's rectangle is
    // compared, after conversion from screen to parent coordinates.
    CRect frame;
    display->GetFramePanel()->GetWindowRect(&frame);
    m_parent.ScreenToClient(&frame);
    EXPECT_EQ(frame, CRect(10, 20, 250, 170));
}

TEST_F(MacroEditReaders, AMacroDisplayWithAnUnusableColumnIsSkippedAndLeavesNoWindow)
{
    struct Row {
        const char* name;
        const char* attributes;
        const char* columns;
    };
    // A missing width counts as 0, and a border of 10 taken off both sides of a 20 wide column
    // leaves 0 as well. In the last row the types differ, so the repeated name alone makes it a
    // duplicate.
    const std::array rows{
        Row{"no column", "", ""},
        Row{"a third column", "", R"(<LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="ICON" width="28"/>
            <LISTCOLUMN name="LCITEM_MCREVENT_DESCRIP" type="STATIC" width="100"/>
            <LISTCOLUMN name="LCITEM_PROFILENAME" type="STATIC" width="100"/>)"},
        Row{"a type of the report list", "", R"(<LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="CHECKBOX" width="28"/>)"},
        Row{"an unknown column", "", R"(<LISTCOLUMN name="LCITEM_NONE" type="ICON" width="28"/>)"},
        Row{"width 0", "", R"(<LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="ICON"/>)"},
        Row{"a border as wide as the column", R"(bdrwidth="10")",
            R"(<LISTCOLUMN name="LCITEM_MCREVENT_DESCRIP" type="STATIC" width="20"/>)"},
        Row{"the same column twice", "", R"(<LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="ICON" width="28"/>
            <LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="STATIC" width="28"/>)"},
    };
    // The rows share one parent, so a window left behind by one of them also fails the count in
    // the rows after it; the first name reported is the one to look at.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReadDisplay(Display(row.attributes, row.columns)), nullptr);
        EXPECT_EQ(ChildWindows(m_parent), 0);
    }
    XmlFragment unknown(
        R"(<MACRODISPLAY name="NO_SUCH_ITEM"><LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="ICON" width="9"/></MACRODISPLAY>)");
    EXPECT_EQ(CreateMacroDisplayItem(unknown.Root(), &m_parent, &m_items), nullptr);
}

TEST_F(MacroEditReaders, TheLanguageCanSetAColumnsWidth)
{
    CLangTable language;
    language.AddColumnOverride(6, L"width", L"150");
    // The reader finds the language through this global, so the table has to be in place before
    // the display is read.
    CLangTable* previous = std::exchange(g_pLangTable, &language);
    std::unique_ptr<CMacroDisplayItem> display = ReadDisplay(Display("", kTwoColumns));
    // Restored before the ASSERT, which returns from the test on failure and would leave the
    // global pointing at a destroyed local.
    g_pLangTable = previous;
    ASSERT_NE(display, nullptr);
    // The language's 150 replaces the layout's 200 first and the border comes off afterwards: with
    // no bdrwidth given it is 1 a side, so 150 - 2 = 148.
    EXPECT_EQ(display->GetColumnWidth(1), 148);
}

TEST_F(MacroEditReaders, AColourButtonIsABoxAtItsCBoxWithItsOverlayAndArrowSetting)
{
    XmlFragment xml(R"(<COMBOCOLOR name="DROPDOWN_MOUSE_COLOR" bdrclr="RED" disbbackclr="BLACK2" hasarrow="false"
        tooltip="$LightColour"><CLIST height="80"/><CBOX><RECT left="30" top="40" right="60" bottom="20"/></CBOX>
        <SBMM>mr_overlay.bmp</SBMM><COMBOITEMS><COMBOITEM>  A </COMBOITEM><COMBOITEM>B</COMBOITEM></COMBOITEMS>
        </COMBOCOLOR>)");
    std::unique_ptr<CDropdownColorButton> button = CreateDropdownColorButton(xml.Root(), &m_parent, &m_items);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_nItemType, GUITYPE_COMBOCOLOR);
    EXPECT_EQ(button->m_hItemWnd, button->m_hWnd);
    EXPECT_EQ(button->GetDlgCtrlID(), 310);
    EXPECT_EQ(button->m_crBorder, RGB(0xFF, 0, 0));
    EXPECT_EQ(button->m_crBackDisabled, RGB(0x0B, 0x0B, 0x0B));
    EXPECT_FALSE(button->m_bHasArrow);
    EXPECT_NE(button->m_hMaskBitmap, nullptr);
    RelayMouseMove(*button);
    EXPECT_NE(button->m_palToolTip.m_hWnd, nullptr);
    CRect rect;
    button->GetWindowRect(&rect);
    m_parent.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(30, 40, 90, 60));
    ASSERT_EQ(button->m_entries.size(), 2u) << "its COMBOITEMS, as a drop-down's";
    EXPECT_EQ(button->GetItemText(0), L"A");
    EXPECT_EQ(button->GetItemText(1), L"B");

    XmlFragment plain(R"(<COMBOCOLOR name="DROPDOWN_MOUSE_POPUP_COLOR"><CLIST/></COMBOCOLOR>)");
    std::unique_ptr<CDropdownColorButton> defaults = CreateDropdownColorButton(plain.Root(), &m_parent, &m_items);
    ASSERT_NE(defaults, nullptr);
    EXPECT_TRUE(defaults->m_bHasArrow);
    EXPECT_EQ(defaults->m_hMaskBitmap, nullptr);
    EXPECT_TRUE(defaults->m_entries.empty()) << "no COMBOITEMS, no entries";
}

TEST_F(MacroEditReaders, AColourButtonWithoutAListOrAKnownNameIsSkipped)
{
    // The first text has a box but no CLIST, the second a CLIST but an unknown name. The missing
    // box in the second is not the reason it fails, as the test above reads a button without one.
    for (
        const char* text :
        {R"(<COMBOCOLOR name="DROPDOWN_MOUSE_COLOR"><CBOX><RECT left="0" top="0" right="9" bottom="9"/></CBOX></COMBOCOLOR>)",
         R"(<COMBOCOLOR name="NO_SUCH_ITEM"><CLIST/></COMBOCOLOR>)"}) {
        SCOPED_TRACE(text);
        XmlFragment xml(text);
        EXPECT_EQ(CreateDropdownColorButton(xml.Root(), &m_parent, &m_items), nullptr);
        EXPECT_EQ(ChildWindows(m_parent), 0);
    }
}

}  // namespace

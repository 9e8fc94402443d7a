// The loader's frame: root selection, the order of rows and kinds, the only-first-list rule, the counts.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "LayoutTestSupport.h"
#include "gui/GUIItems.h"
#include "gui/base/KeyboardDef.h"
#include "gui/layout/LayoutLoader.h"

namespace {

// GoogleTest builds a new fixture object for each test, so m_items starts empty every time, but
// the files written stay in the process's program folder until the end. Load itself does not clear
// m_items. A test that loads several layouts has to do so if it wants separate counts.
class LayoutLoader : public testing::Test {
protected:
    // Runs once, before the first test here and after the global environment has made the skins
    // folder that WriteTestPicture writes to.
    static void SetUpTestSuite()
    {
        WriteTestPicture(L"frame_bg.bmp", 40, 30, [](int, int) { return RGB(20, 30, 40); });
        WriteTestPicture(L"frame_mask.bmp", 40, 30, [](int, int) { return RGB(0, 0, 0); });
    }
    // Loads text as xml\<name> into m_items.
    bool Load(const wchar_t* name, const char* text)
    {
        // The file is written below xml, yet the loader gets the bare name and finds the folder
        // itself.
        WriteProgramFile((std::wstring(L"xml\\") + name).c_str(), text);
        return LoadLayoutXml(&m_items, name, &m_parent, false);
    }
    std::vector<std::pair<int, int>> IdsAndTypes() const
    {
        // Pairs of id and type in list order, so one comparison with an expected vector checks the
        // contents and the order together.
        std::vector<std::pair<int, int>> out;
        for (size_t i = 0; i < m_items.GetCount(); ++i)
            out.emplace_back(m_items.GetAt(i)->m_nItemId, m_items.GetAt(i)->m_nItemType);
        return out;
    }
    // Declared before m_items so that it is destroyed after it: the items go while their parent
    // window still exists.
    CTestParent m_parent;
    CGUIItems m_items;
};

// These two names give ids 15 and 16 of type 12, so wherever the lists are read, this text adds
// two items.
constexpr const char* kFonts = R"(<FONTLIST><FONT name="FONT_ARIAL10"/><FONT name="FONT_ARIAL12"/></FONTLIST>)";

TEST_F(LayoutLoader, TheRootDecidesWhatIsRead)
{
    struct Row {
        const char* name;
        std::string xml;
        bool result;
        size_t items;
    };
    // The counts show how far the loader got. A full panel gives 2 pictures and 2 fonts, so 4.
    // Without a usable mask the load fails before the fonts are read, but the background made so
    // far stays in the list, so 1. A root that is unknown or cannot be parsed leaves nothing.
    const std::vector<Row> rows{
        {"item list", std::string("<ITEMLIST>") + kFonts + "</ITEMLIST>", true, 2},
        {"panel",
         std::string("<GUIPANEL><BACKGROUND>frame_bg.bmp</BACKGROUND><MASK>frame_mask.bmp</MASK>") + kFonts +
             "</GUIPANEL>",
         true, 4},
        {"panel without mask", std::string("<GUIPANEL><BACKGROUND>frame_bg.bmp</BACKGROUND>") + kFonts + "</GUIPANEL>",
         false, 1},
        {"panel with a missing picture",
         std::string("<GUIPANEL><BACKGROUND>frame_bg.bmp</BACKGROUND><MASK>none.bmp</MASK>") + kFonts + "</GUIPANEL>",
         false, 1},
        {"keyboard without a definition",
         std::string("<KEYBOARD><KEYBOARDDEF name=\"KBDDEF_WINDOWS\" file=\"none.bin\"/>") + kFonts + "</KEYBOARD>",
         false, 0},
        {"unknown root", std::string("<LAYOUT>") + kFonts + "</LAYOUT>", false, 0},
        {"not well-formed", std::string("<ITEMLIST>") + kFonts, false, 0},
        {"empty file", "", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share m_items and overwrite the same Root.xml, so the list is emptied to let
        // each count cover one row alone.
        m_items.DeleteAll();
        EXPECT_EQ(Load(L"Root.xml", row.xml.c_str()), row.result);
        EXPECT_EQ(m_items.GetCount(), row.items);
    }
}

TEST_F(LayoutLoader, PanelPicturesComeFirstAsBackgroundAndMask)
{
    ASSERT_TRUE(Load(L"Panel.xml", (std::string("<GUIPANEL>") + kFonts +
                                    "<MASK>frame_mask.bmp</MASK><BACKGROUND> frame_bg.bmp </BACKGROUND></GUIPANEL>")
                                       .c_str()));
    // The file has the fonts first, then the mask, then the background, but the background (-2)
    // and the mask (-3) still lead the list. The blanks around frame_bg.bmp do not hinder the
    // lookup.
    std::vector<std::pair<int, int>> expected{{-2, 0}, {-3, 0}, {15, 12}, {16, 12}};
    EXPECT_EQ(IdsAndTypes(), expected);
}

TEST_F(LayoutLoader, MissingFilesAndListsFail)
{
    EXPECT_FALSE(LoadLayoutXml(&m_items, L"NoSuchLayout.xml", &m_parent, false));
    // Language.xml does load in another test of this suite, so what fails here is the null list.
    EXPECT_FALSE(LoadLayoutXml(nullptr, L"Language.xml", &m_parent, false));
    // A root without any list is a success with no items, unlike a file that is not there.
    EXPECT_TRUE(Load(L"Empty.xml", "<ITEMLIST/>"));
    EXPECT_EQ(m_items.GetCount(), 0u);
}

TEST_F(LayoutLoader, FileNamesMayHoldAnyCharacters)
{
    std::string layout = std::string("<ITEMLIST>") + kFonts + "</ITEMLIST>";
    // The name has to stay UTF-16 from here to the opening of the file. A detour through a code
    // page without these letters would lose them.
    EXPECT_TRUE(Load(L"Profil\u00FCbersicht \u30D7\u30ED.xml", layout.c_str()));
    EXPECT_EQ(m_items.GetCount(), 2u);
}

TEST_F(LayoutLoader, OnlyTheFirstListOfANameIsRead)
{
    ASSERT_TRUE(Load(L"TwoLists.xml", R"(<ITEMLIST>
        <FONTLIST><FONT name="FONT_ARIAL10"/></FONTLIST>
        <FONTLIST><FONT name="FONT_ARIAL12"/></FONTLIST>
        <BUTTONLIST><BUTTON name="BUTTON_OK"/></BUTTONLIST>
        <BUTTONLIST><BUTTON name="BUTTON_CANCEL"/></BUTTONLIST></ITEMLIST>)"));
    // Only FONT_ARIAL10 (15) and BUTTON_OK (72) appear. The second lists hold valid names too, so
    // they are left out for their position and not for their content.
    std::vector<std::pair<int, int>> expected{{15, 12}, {72, 2}};
    EXPECT_EQ(IdsAndTypes(), expected);
}

TEST_F(LayoutLoader, RowsAndKindsAreReadInTableOrder)
{
    // File order is text, buttons, bitmaps, fonts; kinds within a list are mixed.
    ASSERT_TRUE(Load(L"Order.xml", R"(<ITEMLIST>
        <TEXTLIST><TEXTITEM name="TEXT_LOGO"/></TEXTLIST>
        <BUTTONLIST>
            <AVIBUTTON name="BUTTON_HELP"/><BUTTON name="BUTTON_OK"/><AVIBUTTON name="BUTTON_EXIT"/>
            <BUTTON name="BUTTON_CANCEL"/>
        </BUTTONLIST>
        <BITMAPLIST>
            <BITMAPWINDOW name="BITMAP_SENSWINDOW1"/><BITMAPITEM name="BITMAP_ICON_NULL"/>
            <BITMAPWINDOW name="BITMAP_SENSWINDOW2"/>
        </BITMAPLIST>
        <FONTLIST><FONT name="FONT_ARIAL14"/></FONTLIST></ITEMLIST>)"));
    // Fonts, bitmaps (items, then windows), buttons (all BUTTON, then the first AVIBUTTON only), texts.
    std::vector<std::pair<int, int>> expected{{18, 12}, {137, 1}, {112, 17}, {113, 17},
                                              {72, 2},  {73, 2},  {80, 3},   {202, 11}};
    // Id 137 stands before 112 although it lies between the two windows in the file, so the order
    // follows neither the ids nor the file. BUTTON_EXIT has no entry, being the second AVIBUTTON.
    EXPECT_EQ(IdsAndTypes(), expected);
}

TEST(LayoutReaderTable, EveryKindHasItsReaderButTheKeyboardDefinition)
{
    for (size_t row = 0; row < g_layoutListReaders.size(); ++row) {
        for (const LayoutItemKind& kind : g_layoutListReaders[row].kinds) {
            if (kind.element == nullptr)
                break;
            SCOPED_TRACE(kind.element);
            EXPECT_EQ(kind.reader == nullptr, row == LAYOUT_ROW_KEYBOARDDEF);
        }
    }
}

TEST_F(LayoutLoader, ListCountsElementsSeenAndItemsMade)
{
    XmlFragment xml(R"(<ITEMLIST><BUTTONLIST>
        <BUTTON name="BUTTON_OK"/><BUTTON name="NOT_AN_ITEM"/><BUTTON/><AVIBUTTON name="BUTTON_HELP"/>
        <AVIBUTTON name="BUTTON_EXIT"/></BUTTONLIST></ITEMLIST>)");
    CLayoutLoader loader(L"fragment");
    const LayoutListRow& buttons = g_layoutListReaders[5];
    // The table is addressed by index, so the name is checked first. If the rows are reordered,
    // the test stops here instead of counting another list.
    ASSERT_STREQ(buttons.list, "BUTTONLIST");
    // The high word counts the elements seen, the low word the items made. Seen are the three
    // BUTTON elements and the first AVIBUTTON, so 4. Made are BUTTON_OK and BUTTON_HELP, so 2,
    // because an unknown name and a missing name yield no item. The second AVIBUTTON is in neither
    // count.
    EXPECT_EQ(loader.ReadList(buttons, xml.Root(), m_items, &m_parent), (4 << 16) | 2);
    EXPECT_EQ(loader.ReadList(g_layoutListReaders[3], xml.Root(), m_items, &m_parent), 0) << "no FONTLIST";
}

TEST_F(LayoutLoader, AnItemListLoadsItsKeyboardDefinitionWithoutDependingOnIt)
{
    ASSERT_TRUE(Load(L"Keys.xml", R"(<ITEMLIST>
        <KEYBOARDDEF name="KBDDEF_WINDOWS" file="KeyboardDef.bin" kbddefaults="KeyDefaults.bin"/></ITEMLIST>)"));
    // The definition goes into the global g_keyboardDef, which outlives this test, and not into
    // m_items.
    EXPECT_TRUE(g_keyboardDef.IsLoaded());
    EXPECT_EQ(g_keyboardDef.m_nItemId, 296);
    EXPECT_EQ(g_keyboardDef.m_nItemType, GUITYPE_KEYBOARDDEF);
    EXPECT_EQ(g_keyboardDef.m_pParentWnd, &m_parent);
    EXPECT_EQ(m_items.GetCount(), 0u) << "the definition is no item of the list";
    // The same missing file makes a KEYBOARD root fail in TheRootDecidesWhatIsRead. Under an
    // ITEMLIST root it does not change the result.
    EXPECT_TRUE(Load(L"BadKeys.xml", R"(<ITEMLIST><KEYBOARDDEF name="KBDDEF_WINDOWS" file="none.bin"/></ITEMLIST>)"));
}

// Records the progress reports a window receives.
class CProgressLog : public CTestParent {
public:
    std::vector<LPARAM> m_percents;

protected:
    bool OnUserMessage(UINT msg, WPARAM, LPARAM lp, LRESULT& result) override
    {
        // Other messages are reported as not handled, so only progress percentages are collected.
        if (msg != UM_PROGRESS)
            return false;
        m_percents.push_back(lp);
        result = 0;
        return true;
    }
};

TEST_F(LayoutLoader, ReadingTheListsReportsProgressToObservers)
{
    XmlFragment xml(R"(<ITEMLIST/>)");
    // Declared before the loader that is told about it, so it is still there when the loader is
    // destroyed.
    CProgressLog observer;
    CLayoutLoader loader(L"fragment");
    loader.AddObserver(observer);
    EXPECT_TRUE(loader.ReadAllLists(xml.Root(), m_items, &m_parent));
    // The reports climb by 6 from 0 to 84 and end with 100. The root is empty, so the series does
    // not depend on which lists the layout holds.
    std::vector<LPARAM> expected{0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84, 100};
    EXPECT_EQ(observer.m_percents, expected);
}

TEST_F(LayoutLoader, TheProgramsLanguageFileLoads)
{
    // This load passes a null parent and still has to succeed.
    ASSERT_TRUE(LoadLayoutXml(&m_items, L"Language.xml", nullptr, false));
    EXPECT_NE(m_items.FindTypedItem(0, GUITYPE_LANG), nullptr) << "English is LANGUAGE_DEFAULT";
}

}  // namespace

// The LANG element reader and the LANGUAGES row.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "gui/GUIItems.h"
#include "gui/LangTable.h"
#include "gui/layout/LangTableReader.h"
#include "gui/LanguageTables.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/WidgetPictures.h"
#include "platform/SelectGuard.h"

namespace {

// Numeric ids that the names in the XML below resolve to. They must follow the item vocabulary if
// it is renumbered.
constexpr int BUTTON_OK = 72;
constexpr int FONT_ARIAL10 = 15;
constexpr int FONT_ARIAL12 = 16;
constexpr int FONT_ARIAL16 = 19;
constexpr int LCITEM_PROFILENAME = 2;

class LangTableReader : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Two header lines and the single pair Okay / Fine. The second file stops after the
        // header, so it can be read but holds no pairs.
        WriteLanguageFile(L"Test.lang", L"Testish\r\nline two\r\nOkay\r\nFine\r\nEND OF FILE\r\n");
        WriteLanguageFile(L"NoPairs.lang", L"Empty\r\nline two\r\n");
    }
    void TearDown() override
    {
        // Both are globals. Left alone, they would carry one test's tables and current language
        // into the next.
        g_languageTables.clear();
        g_pLangTable = nullptr;
    }
};

TEST_F(LangTableReader, ATableNeedsAKnownNameAndAReadableFile)
{
    struct Row {
        const char* xml;
        bool made;
    };
    // The file name is trimmed before use. A file without pairs still makes a table, so being
    // readable is what counts. LANGUAGE_ENGLISH is not a known name; the English table goes by
    // LANGUAGE_DEFAULT.
    const std::array<Row, 5> rows{{
        {R"(<LANG name="LANGUAGE_DEFAULT" file=" Test.lang "/>)", true},
        {R"(<LANG name="LANGUAGE_GERMAN" file="NoPairs.lang"/>)", true},
        {R"(<LANG name="LANGUAGE_ENGLISH" file="Test.lang"/>)", false},
        {R"(<LANG name="LANGUAGE_DEFAULT" file="Missing.lang"/>)", false},
        {R"(<LANG name="LANGUAGE_DEFAULT"/>)", false},
    }};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.xml);
        XmlFragment xml(row.xml);
        std::unique_ptr<CLangTable> table = CreateLangTable(xml.Root(), nullptr);
        EXPECT_EQ(table != nullptr, row.made);
    }
    // The language name is matched without regard to case, and the parent passed in is stored in
    // the table.
    XmlFragment xml(R"(<LANG name="language_default" file="Test.lang"/>)");
    CTestParent parent;
    std::unique_ptr<CLangTable> table = CreateLangTable(xml.Root(), &parent);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_nItemId, 0);
    EXPECT_EQ(table->m_nItemType, GUITYPE_LANG);
    EXPECT_EQ(table->m_hItemWnd, nullptr);
    EXPECT_EQ(table->m_pParentWnd, &parent);
    CString out;
    // The table comes back with its text already parsed: the key "Okay" is found as "$okay".
    EXPECT_TRUE(table->Translate(L"$okay", out));
    EXPECT_EQ(out, L"Fine");
}

// A remap whose replacement name is unknown or absent adds nothing, so the font keeps the answer 0
// for "no remap".
TEST_F(LangTableReader, FontRemapsNeedBothNamesAndTheLaterWins)
{
    XmlFragment xml(R"(<LANG name="LANGUAGE_DEFAULT" file="Test.lang">
        <LANGFONT fontsearch="FONT_ARIAL10" fontreplace="FONT_ARIAL12"/>
        <LANGFONT fontsearch="FONT_ARIAL10" fontreplace="FONT_ARIAL16"/>
        <LANGFONT fontsearch="FONT_ARIAL12" fontreplace="NO_SUCH_FONT"/>
        <LANGFONT fontsearch="FONT_ARIAL12"/></LANG>)");
    std::unique_ptr<CLangTable> table = CreateLangTable(xml.Root(), nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetFontRemap(FONT_ARIAL10), FONT_ARIAL16);
    EXPECT_EQ(table->GetFontRemap(FONT_ARIAL12), 0);
}

TEST_F(LangTableReader, OverridesOfEachShape)
{
    // An override has one of three shapes: the name plus a single attribute, a RECT child, or
    // picture children. Elements that fit none of them, or whose name is missing or unknown, are
    // passed over without making the table fail.
    XmlFragment xml(R"(<LANG name="LANGUAGE_DEFAULT" file="Test.lang">
        <LANGOVERRIDE name="BUTTON_OK" caps="U" multiline="1"/>
        <LANGOVERRIDE name="BUTTON_OK" fontid="FONT_ARIAL12"/>
        <LANGOVERRIDE name="BUTTON_OK"><SBMN>ok_de.bmp</SBMN><RECT left="1" top="2" right="3" bottom="4"/></LANGOVERRIDE>
        <LANGOVERRIDE name="BUTTON_CANCEL"><SBMN> cancel_de.bmp </SBMN><SBMDS/></LANGOVERRIDE>
        <LANGOVERRIDE name="NOT_AN_ITEM" caps="L"/>
        <LANGOVERRIDE caps="L" multiline="1"/>
        <LANGOVERRIDECOL name="LCITEM_PROFILENAME" width="120"/>
        <LANGOVERRIDECOL name="LCITEM_PROFILEID" width="5" extra="1"/>
        <LANGOVERRIDECOL name="LCITEM_UNKNOWN" width="9"/></LANG>)");
    std::unique_ptr<CLangTable> table = CreateLangTable(xml.Root(), nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->FindOverride(BUTTON_OK, L"caps"), nullptr) << "three attributes are ignored";
    // The kind is searched without regard to case, and its value stays a text; the font name is
    // not resolved to an id here.
    EXPECT_STREQ(table->FindOverride(BUTTON_OK, L"FONTID"), L"FONT_ARIAL12");
    const LangRect* rect = table->FindRectOverride(BUTTON_OK);
    ASSERT_NE(rect, nullptr);
    // Kept as the four numbers written, where right and bottom mean width and height. Adding them
    // to the corner is left to the code that places the item.
    EXPECT_EQ(*rect, (LangRect{1, 2, 3, 4}));
    EXPECT_EQ(table->FindOverride(BUTTON_OK, L"SBMN"), nullptr) << "with a RECT the pictures are not read";
    EXPECT_STREQ(table->FindOverride(73, L"SBMN"), L" cancel_de.bmp ") << "kept as written";
    // An empty element is stored as an empty text, which differs from the null given for an
    // override that does not exist.
    EXPECT_STREQ(table->FindOverride(73, L"SBMDS"), L"");
    EXPECT_STREQ(table->FindColumnWidth(LCITEM_PROFILENAME), L"120");
    EXPECT_EQ(table->FindColumnWidth(1), nullptr);
}

TEST_F(LangTableReader, TheLanguagesRowEntersEveryTableAndTheLaterOfAnIdWins)
{
    WriteProgramFile(L"xml\\Langs.xml", R"(<ITEMLIST><LANGLIST>
        <LANG name="LANGUAGE_DEFAULT" file="NoPairs.lang"/>
        <LANG name="LANGUAGE_GERMAN" file="Missing.lang"/>
        <LANG name="LANGUAGE_DEFAULT" file="Test.lang"/></LANGLIST></ITEMLIST>)");
    CGUIItems items;
    ASSERT_TRUE(LoadLayoutXml(&items, L"Langs.xml", nullptr, false));
    // The German table has no readable file and makes no item, so two of the three elements
    // remain.
    EXPECT_EQ(items.GetCount(), 2u) << "both English tables stay in the list";
    ASSERT_EQ(g_languageTables.count(0), 1u);
    // Both English tables have id 0, and the entry points at the second one, the one with pairs.
    EXPECT_EQ(g_languageTables[0], items.GetAt(1));
    EXPECT_EQ(g_languageTables.count(5), 0u);
}

// The order matters: the language file is loaded first, its table is made current, and then the
// buttons are loaded. Overrides take effect while an item is being built, so items made before the
// switch would not change.
TEST_F(LangTableReader, TheCurrentLanguagesOverridesShapeTheLayoutsLoadedAfterIt)
{
    // Both pictures have the same size, so the colour is what tells which of them the button got.
    WriteTestPicture(L"lang_file.bmp", 30, 20, [](int, int) { return RGB(10, 10, 10); });
    WriteTestPicture(L"lang_german.bmp", 30, 20, [](int, int) { return RGB(200, 10, 10); });
    // BUTTON_OK has two override elements of different shapes, and both must take effect together.
    WriteProgramFile(L"xml\\German.xml", R"(<ITEMLIST><LANGLIST><LANG name="LANGUAGE_GERMAN" file="Test.lang">
        <LANGOVERRIDE name="BUTTON_OK"><RECT left="5" top="6" right="40" bottom="20"/></LANGOVERRIDE>
        <LANGOVERRIDE name="BUTTON_OK" caps="U"/>
        <LANGOVERRIDE name="BUTTON_CANCEL"><SBMN>lang_german.bmp</SBMN></LANGOVERRIDE></LANG></LANGLIST></ITEMLIST>)");
    WriteProgramFile(L"xml\\Buttons.xml", R"(<ITEMLIST><BUTTONLIST>
        <BUTTON name="BUTTON_OK" caption="$Okay"><RECT right="10" bottom="10"/></BUTTON>
        <BUTTON name="BUTTON_CANCEL"><RECT right="30" bottom="20"/><SBMN>lang_file.bmp</SBMN></BUTTON>
        </BUTTONLIST></ITEMLIST>)");
    CGUIItems languages;
    ASSERT_TRUE(LoadLayoutXml(&languages, L"German.xml", nullptr, false));
    ASSERT_EQ(g_languageTables.count(5), 1u);
    // Loading enters the table under its id but does not make it current; that is done here.
    g_pLangTable = g_languageTables[5];

    CTestParent parent;
    CGUIItems items;
    ASSERT_TRUE(LoadLayoutXml(&items, L"Buttons.xml", &parent, false));
    auto* ok = static_cast<CBitmapBtn*>(items.FindTypedItem(BUTTON_OK, GUITYPE_BUTTON));
    auto* cancel = static_cast<CBitmapBtn*>(items.FindTypedItem(73, GUITYPE_BUTTON));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    CRect placed;
    ok->GetWindowRect(&placed);
    // GetWindowRect answers in screen coordinates, while the expected rectangle is relative to the
    // parent.
    parent.ScreenToClient(&placed);
    // The language's right and bottom are a width and a height: 5 + 40 = 45 and 6 + 20 = 26. The
    // layout's own 10 by 10 is not used.
    EXPECT_EQ(placed, CRect(5, 6, 45, 26));
    // Two steps show here: "$Okay" is translated to "Fine", then the caps override turns it into
    // capitals.
    EXPECT_EQ(ok->m_caption, L"FINE");
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // A pixel can be read only through a device context, so the picture is selected into a memory
    // one.
    CSelectGuard select(dc, cancel->m_bmpNormal.Picture()->GetSafeHandle());
    EXPECT_EQ(::GetPixel(dc, 3, 3), RGB(200, 10, 10)) << "the language's picture";
}

}  // namespace

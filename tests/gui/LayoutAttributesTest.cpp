// The shared attribute readers on XML fragments, one table per reader.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "LayoutTestSupport.h"
#include "gui/GUIItems.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/layout/ItemReaders.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/SkinResources.h"
#include "gui/widgets/BitmapItem.h"
#include "gui/widgets/FontItem.h"
#include "gui/widgets/TextItem.h"

namespace {

// Ids that the names in the XML resolve to. BUTTON_OK + 1 serves below as another item that the
// language does not mention.
constexpr int BUTTON_OK = 72;
constexpr int FONT_ARIAL12 = 16;
constexpr int FONT_ARIAL14 = 18;

// A current language for one test; put back (to none) when the test ends.
class LayoutAttributes : public testing::Test {
protected:
    // The table is a member of the fixture and dies with it, so the global pointer must not
    // outlive the test.
    void TearDown() override { g_pLangTable = nullptr; }
    // Makes the table current when called and not before, so a test can first read a value without
    // any language and then compare. Overrides may be added afterwards, because the readers look
    // them up at each call.
    CLangTable& UseLanguage()
    {
        g_pLangTable = &m_language;
        return m_language;
    }
    CLangTable m_language;
};

// RECT stores a corner and a size, and the reader turns it into edges: left 10 and right 30 give a
// right edge of 40.
TEST_F(LayoutAttributes, RectGivesWidthAndHeightAsRightAndBottom)
{
    struct Row {
        const char* name;
        const char* xml;
        CRect expected;
    };
    // Numbers are read as atoi does: leading blanks and a sign are accepted, reading stops at the
    // first other character, and text without digits is 0. So " 7px" with "abc" gives 7 + 0 = 7,
    // and "-3" with "+4" gives 1. Numbers too large for an int are clamped, and so is the sum:
    // 2147483000 plus the largest int stays at 2147483647 and does not wrap to a negative edge.
    const std::array<Row, 6> rows{{
        {"as written", R"(<E><RECT left="10" top="20" right="30" bottom="40"/></E>)", {10, 20, 40, 60}},
        {"no RECT", R"(<E/>)", {0, 0, 0, 0}},
        {"absent values", R"(<E><RECT left="5"/></E>)", {5, 0, 5, 0}},
        {"atoi reading", R"(<E><RECT left=" 7px" top="-3" right="abc" bottom="+4"/></E>)", {7, -3, 7, 1}},
        {"absurd numbers are clamped",
         R"(<E><RECT left="2147483000" top="0" right="99999999999" bottom="1"/></E>)",
         {2147483000, 0, 2147483647, 1}},
        {"negative absurd",
         R"(<E><RECT left="-99999999999" right="-99999999999"/></E>)",
         {-2147483647 - 1, 0, -2147483647 - 1, 0}},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        XmlFragment xml(row.xml);
        EXPECT_EQ(ReadRect(xml.Root()), row.expected);
    }
}

TEST_F(LayoutAttributes, ItemRectTakesTheLanguagesRectangle)
{
    XmlFragment xml(R"(<E><RECT left="1" top="2" right="3" bottom="4"/></E>)");
    EXPECT_EQ(ReadItemRect(BUTTON_OK, xml.Root()), CRect(1, 2, 4, 6));
    // The language's rectangle replaces the whole RECT and is also a corner and a size: 100 + 20 =
    // 120 and 50 + 10 = 60.
    UseLanguage().AddRectOverride(BUTTON_OK, {100, 50, 20, 10});
    EXPECT_EQ(ReadItemRect(BUTTON_OK, xml.Root()), CRect(100, 50, 120, 60));
    EXPECT_EQ(ReadItemRect(BUTTON_OK + 1, xml.Root()), CRect(1, 2, 4, 6)) << "another item keeps its own";
}

TEST_F(LayoutAttributes, BooleansAreReadByTheirFirstCharacter)
{
    struct Row {
        const char* xml;
        bool whenAbsent;
        bool expected;
    };
    // The default counts when the attribute is absent. An attribute that is present but empty is
    // false, even with a default of true.
    const std::array<Row, 10> rows{{
        {R"(<E ttenabled="no"/>)", true, false},
        {R"(<E ttenabled="Yes"/>)", false, true},
        {R"(<E/>)", true, true},
        {R"(<E/>)", false, false},
        {R"(<E ttenabled="0"/>)", true, false},
        {R"(<E ttenabled=""/>)", true, false},
        {R"(<E ttenabled="1"/>)", false, true},
        {R"(<E ttenabled="true"/>)", false, true},
        {R"(<E ttenabled="T"/>)", false, true},
        {R"(<E ttenabled="false"/>)", true, false},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        XmlFragment xml(row.xml);
        EXPECT_EQ(ReadBool("ttenabled", xml.Root(), row.whenAbsent), row.expected);
    }
}

// These readers fall back to a default on a value they don't know and report no error, so a
// misspelt layout still loads.
TEST_F(LayoutAttributes, CapsJustifyTooltipPositionMultilineAndMultiplier)
{
    struct Row {
        const char* xml;
        CapsMode caps;
        wchar_t justify;
        wchar_t ttpos;
        bool multiline;
        int multiplier;
    };
    // The letter codes go by the first character and must be capitals: "Upper" works, "u" does
    // not. Multiline is read as a number and is true for 1, so "01" counts while "2" and "yes"
    // don't. An absent multiplier is 1, but an empty one reads as 0, and a negative one is kept.
    const std::array<Row, 6> rows{{
        {R"(<E/>)", CAPS_NONE, L'L', L'L', false, 1},
        {R"(<E caps="Upper" justify="Center" ttpos="R" multiline="1" multiplier="10"/>)", CAPS_UPPER, L'C', L'R', true,
         10},
        {R"(<E caps="L" justify="R" ttpos="T" multiline="2" multiplier=""/>)", CAPS_LOWER, L'R', L'T', false, 0},
        {R"(<E caps="u" justify="c" ttpos="b" multiline="yes"/>)", CAPS_NONE, L'L', L'L', false, 1},
        {R"(<E caps="" justify="" ttpos="B" multiline="01"/>)", CAPS_NONE, L'L', L'B', true, 1},
        {R"(<E caps="x" justify="Left" ttpos="x" multiplier="-2"/>)", CAPS_NONE, L'L', L'L', false, -2},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        XmlFragment xml(row.xml);
        EXPECT_EQ(ReadCaps(BUTTON_OK, xml.Root()), row.caps);
        EXPECT_EQ(ReadJustify(xml.Root()), row.justify);
        EXPECT_EQ(ReadTooltipPosition(xml.Root()), row.ttpos);
        EXPECT_EQ(ReadMultiline(BUTTON_OK, xml.Root()), row.multiline);
        EXPECT_EQ(ReadMultiplier(xml.Root()), row.multiplier);
    }
}

TEST_F(LayoutAttributes, LanguageOverridesCapsAndMultiline)
{
    // The layout and the language say the opposite of each other, so the result shows which one
    // was used.
    XmlFragment xml(R"(<E caps="U" multiline="1"/>)");
    CLangTable& language = UseLanguage();
    language.AddOverride(BUTTON_OK, L"CAPS", L"L");
    // An override can switch an attribute off as well as on: "0" beats the layout's "1".
    language.AddOverride(BUTTON_OK, L"multiline", L"0");
    EXPECT_EQ(ReadCaps(BUTTON_OK, xml.Root()), CAPS_LOWER);
    EXPECT_FALSE(ReadMultiline(BUTTON_OK, xml.Root()));
    // Overrides belong to one item id, so the neighbouring item still reads its own attributes.
    EXPECT_EQ(ReadCaps(BUTTON_OK + 1, xml.Root()), CAPS_UPPER);
    EXPECT_TRUE(ReadMultiline(BUTTON_OK + 1, xml.Root()));
}

TEST_F(LayoutAttributes, ColoursAreNamesOfTheColourTable)
{
    struct Row {
        const char* xml;
        bool present;
        COLORREF expected;
    };
    // The result tells whether the attribute is present and not whether the colour is known. An
    // unknown name returns true with COLOR_NOT_FOUND, so a caller that cares must compare the
    // colour too. Names are matched without regard to case.
    const std::array<Row, 4> rows{{
        {R"(<E fontclr="WHITE"/>)", true, 0xFFFFFF},
        {R"(<E fontclr="vorn_panel_border"/>)", true, 0x816E0B},
        {R"(<E fontclr="NOSUCHCOLOUR"/>)", true, COLOR_NOT_FOUND},
        {R"(<E/>)", false, 0x123456},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        XmlFragment xml(row.xml);
        // A marker value. It must survive when the attribute is absent, which lets callers set
        // their default beforehand.
        COLORREF color = 0x123456;
        EXPECT_EQ(ReadColor("fontclr", xml.Root(), color), row.present);
        EXPECT_EQ(color, row.expected);
    }
}

TEST_F(LayoutAttributes, FontIdFindsFontItemsOfTheSameListWithTheLanguagesChoice)
{
    CGUIItems items;
    // Two fonts are put in the list so that a remap has a real item to lead to.
    for (const char* font : {R"(<FONT name="FONT_ARIAL12" typeface="DejaVu Sans" pitch="12"/>)",
                             R"(<FONT name="FONT_ARIAL14" typeface="DejaVu Sans" pitch="14"/>)"}) {
        XmlFragment xml(font);
        items.Add(CreateFontItem(xml.Root(), nullptr));
    }
    // An item of another type, used to show that a font id naming it gives null and not a wrongly
    // cast pointer.
    XmlFragment bitmap(R"(<BITMAPITEM name="BITMAP_ICON_NULL"/>)");
    items.Add(CreateBitmapItem(bitmap.Root(), nullptr));
    // Fetches the expected item from the same list, so the checks compare identity. It gives null
    // for a missing font, and the remap check then relies on the reader not returning null as
    // well.
    auto font = [&](int id) { return static_cast<CFontItem*>(items.FindTypedItem(id, GUITYPE_FONT)); };

    XmlFragment arial12(R"(<E fontid="font_arial12"/>)");
    XmlFragment notAFont(R"(<E fontid="BITMAP_ICON_NULL"/>)");
    XmlFragment unknown(R"(<E fontid="FONT_NONE"/>)");
    // The search goes from name to id to an item of the font type in this list. A known name of
    // another type and an unknown name both end in null.
    EXPECT_EQ(ReadFontId(BUTTON_OK, arial12.Root(), items), font(FONT_ARIAL12));
    EXPECT_EQ(ReadFontId(BUTTON_OK, notAFont.Root(), items), nullptr);
    EXPECT_EQ(ReadFontId(BUTTON_OK, unknown.Root(), items), nullptr);

    CLangTable& language = UseLanguage();
    // The remap works on the id read from the attribute: font 16 becomes 18, and that item is then
    // looked up.
    language.SetFontRemap(FONT_ARIAL12, FONT_ARIAL14);
    EXPECT_EQ(ReadFontId(BUTTON_OK, arial12.Root(), items), font(FONT_ARIAL14)) << "remapped";
    // The override names the very font that is remapped. Getting it back unchanged shows that the
    // language's explicit choice is not remapped again.
    language.AddOverride(BUTTON_OK, L"fontid", L"FONT_ARIAL12");
    EXPECT_EQ(ReadFontId(BUTTON_OK, arial12.Root(), items), font(FONT_ARIAL12)) << "override, no remap";
    // An override whose name is unknown still switches the remap off, but the id falls back to the
    // one from the attribute.
    language.AddOverride(BUTTON_OK + 1, L"fontid", L"NOT_AN_ITEM");
    EXPECT_EQ(ReadFontId(BUTTON_OK + 1, arial12.Root(), items), font(FONT_ARIAL12))
        << "an unknown override keeps the attribute's own id, without remap";
    // The last argument turns the override lookup off, for callers without an item id of their
    // own. The remap still applies.
    EXPECT_EQ(ReadFontId(-1, arial12.Root(), items, false), font(FONT_ARIAL14)) << "no override asked for";
}

TEST_F(LayoutAttributes, BitmapChildrenNamePicturesOfTheSkinFolder)
{
    WriteTestPicture(L"attr_red.bmp", 4, 3, [](int, int) { return RGB(255, 0, 0); });
    WriteTestPicture(L"attr_blue.bmp", 2, 2, [](int, int) { return RGB(0, 0, 255); });
    struct Row {
        const char* xml;
        bool found;
    };
    const std::array<Row, 5> rows{{
        {R"(<E><SBMN>attr_red.bmp</SBMN></E>)", true},
        {R"(<E><SBMN>  ATTR_RED.BMP
             </SBMN></E>)",
         true},
        {R"(<E><SBMN></SBMN></E>)", false},
        {R"(<E><SBMO>attr_red.bmp</SBMO></E>)", false},
        {R"(<E><SBMN>attr_missing.bmp</SBMN></E>)", false},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        XmlFragment xml(row.xml);
        CBitmap* picture = ReadBitmap("SBMN", xml.Root());
        EXPECT_EQ(picture != nullptr, row.found);
        if (picture != nullptr) {
            EXPECT_EQ(picture->GetSize(), CSize(4, 3));
        }
    }

    XmlFragment button(R"(<E><SBMN>attr_red.bmp</SBMN><SBMO>attr_red.bmp</SBMO></E>)");
    CLangTable& language = UseLanguage();
    language.AddOverride(BUTTON_OK, L"SBMN", L" attr_blue.bmp ");
    language.AddOverride(BUTTON_OK, L"SBMO", L"attr_missing.bmp");
    CBitmap* normal = ReadItemBitmap(BUTTON_OK, "SBMN", button.Root());
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->GetSize(), CSize(2, 2));
    EXPECT_EQ(ReadItemBitmap(BUTTON_OK, "SBMO", button.Root()), nullptr) << "the override wins even when missing";
    EXPECT_NE(ReadItemBitmap(BUTTON_OK + 1, "SBMO", button.Root()), nullptr);
}

TEST_F(LayoutAttributes, BmpInfoCountsOnlyWithItsNormalPicture)
{
    WriteTestPicture(L"attr_frame.bmp", 8, 8, [](int, int) { return RGB(9, 9, 9); });
    // The second fragment has a mask but no SBMN, and that alone makes the whole block count as
    // absent.
    XmlFragment with(R"(<E><BMPINFO name="BMPINFO_MACRODISPLAY"><SBMN>attr_frame.bmp</SBMN>
                         <SBMM>attr_frame.bmp</SBMM><RECT left="1" top="1" right="8" bottom="8"/></BMPINFO></E>)");
    XmlFragment without(R"(<E><BMPINFO name="BMPINFO_MACRODISPLAY"><SBMM>attr_frame.bmp</SBMM></BMPINFO></E>)");
    std::optional<StateBitmaps> info = ReadBmpInfo(with.Root());
    ASSERT_TRUE(info.has_value());
    EXPECT_NE(info->mask, nullptr);
    // The RECT inside the block follows the same rule as an item's: 1 + 8 = 9.
    EXPECT_EQ(info->rect, CRect(1, 1, 9, 9));
    EXPECT_FALSE(ReadBmpInfo(without.Root()).has_value());
}

TEST_F(LayoutAttributes, VScrollCountsOnlyWithAThumb)
{
    // The widths differ on purpose, so the sum below shows which picture sets the bar's width.
    WriteTestPicture(L"attr_narrow.bmp", 6, 4, [](int, int) { return RGB(1, 2, 3); });
    WriteTestPicture(L"attr_wide.bmp", 11, 4, [](int, int) { return RGB(1, 2, 3); });
    XmlFragment full(R"(<E><VSCROLL bdrwidth="2"><VSBMP_TOP>attr_wide.bmp</VSBMP_TOP>
                         <VSBMP_TMB>attr_narrow.bmp</VSBMP_TMB><VSBMP_SPN>attr_narrow.bmp</VSBMP_SPN></VSCROLL></E>)");
    XmlFragment noThumb(R"(<E><VSCROLL bdrwidth="2"><VSBMP_TOP>attr_wide.bmp</VSBMP_TOP></VSCROLL></E>)");
    VScrollSkin skin = ReadVScroll(full.Root());
    EXPECT_NE(skin.thumb, nullptr);
    EXPECT_NE(skin.top, nullptr);
    // The fragment names no bottom picture. That part stays null without making the skin invalid.
    EXPECT_EQ(skin.bottom, nullptr);
    // The wide picture's 11 plus the border width of 2. The narrow thumb would have given 8.
    EXPECT_EQ(skin.width, 13);
    VScrollSkin none = ReadVScroll(noThumb.Root());
    // Without a thumb the top picture and the border width are dropped too, so a width of 0 means
    // there is no scroll bar skin.
    EXPECT_EQ(none.top, nullptr);
    EXPECT_EQ(none.width, 0);
}

TEST_F(LayoutAttributes, FillInfoNeedsASizedRect)
{
    struct Row {
        const char* xml;
        bool exists;
        bool fillPresent;
    };
    // One non-zero dimension is enough: width 10 with no height still counts. A RECT with just a
    // position has no size and gives nothing, the same as no RECT. The second flag reports whether
    // fillclr was written, which lets a caller tell a missing fill colour from a chosen one.
    const std::array<Row, 4> rows{{
        {R"(<E><FILLINFO fillclr="RED" backclr="BLACK"><RECT right="10" bottom="2"/></FILLINFO></E>)", true, true},
        {R"(<E><FILLINFO backclr="BLACK"><RECT right="10"/></FILLINFO></E>)", true, false},
        {R"(<E><FILLINFO fillclr="RED"><RECT left="5" top="5"/></FILLINFO></E>)", false, false},
        {R"(<E><FILLINFO fillclr="RED"/></E>)", false, false},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        XmlFragment xml(row.xml);
        bool fillPresent = false;
        std::optional<FillInfo> info = ReadFillInfo(xml.Root(), &fillPresent);
        EXPECT_EQ(info.has_value(), row.exists);
        // The flag is compared when there is a block; the rows without one make no promise about
        // it.
        if (info) {
            EXPECT_EQ(fillPresent, row.fillPresent);
        }
    }
}

TEST_F(LayoutAttributes, TextInfoNeedsANameAndARect)
{
    CGUIItems items;
    XmlFragment good(
        R"(<TEXTINFO name="PP_heading" textkey="$Writing" fontclr="WHITE"><RECT right="9" bottom="9"/></TEXTINFO>)");
    XmlFragment noName(R"(<TEXTINFO><RECT right="9" bottom="9"/></TEXTINFO>)");
    XmlFragment noRect(R"(<TEXTINFO name="PP_HEADING"/>)");
    std::optional<TextInfo> info = ReadTextInfo(good.Root(), items);
    ASSERT_TRUE(info.has_value());
    // The name is kept in the spelling of the layout and is not turned into an id.
    EXPECT_EQ(info->name, L"PP_heading");
    // The key is returned with its prefix, so translating it is left to whoever shows the text.
    EXPECT_EQ(info->textKey, L"$Writing");
    EXPECT_EQ(info->fontColor, 0xFFFFFFu);
    EXPECT_FALSE(ReadTextInfo(noName.Root(), items).has_value());
    EXPECT_FALSE(ReadTextInfo(noRect.Root(), items).has_value());
}

// The two parts stay separate, and the blank at the end of the prefix is kept so that the text can
// follow it directly. A prefix without a tooltip gives nothing.
TEST_F(LayoutAttributes, TooltipComesWithItsPrefix)
{
    XmlFragment with(R"(<E tooltip="$SensitivityTip" ttprefix="DPI "/>)");
    XmlFragment without(R"(<E ttprefix="DPI "/>)");
    std::optional<TooltipInfo> tip = ReadTooltip(with.Root());
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(tip->text, L"$SensitivityTip");
    EXPECT_EQ(tip->prefix, L"DPI ");
    EXPECT_FALSE(ReadTooltip(without.Root()).has_value());
}

// The two links fail in different ways. A windowid that leads to no suitable window falls back to
// the parent passed in, so an item always gets one here, while a trackid that leads to nothing
// gives null.
TEST_F(LayoutAttributes, LinksReachOnlyItemsOfTheRightType)
{
    CTestParent parent;
    CGUIItems items;
    XmlFragment host(
        R"(<BITMAPITEM name="BITMAP_BACKGROUND_RECT" moveable="false"><RECT right="50" bottom="50"/></BITMAPITEM>)");
    XmlFragment text(R"(<TEXTITEM name="TEXT_LOGO"><RECT right="50" bottom="10"/></TEXTITEM>)");
    // The host items must be in the list before anything links to them, since both readers search
    // that list.
    items.Add(CreateBitmapItem(host.Root(), &parent));
    items.Add(CreateTextItem(text.Root(), &parent, &items));
    // 142 is the id of BITMAP_BACKGROUND_RECT. The pointer is needed below as the expected window
    // and the expected tracked item.
    auto* bitmap = static_cast<CBitmapItem*>(items.FindTypedItem(142, GUITYPE_BITMAPITEM));
    ASSERT_NE(bitmap, nullptr);

    struct Row {
        const char* xml;
        CWnd* parent;
        CGUIItem* track;
    };
    // TEXT_LOGO is a real item in the list but not a bitmap item, so it is refused both as a
    // window and as a tracked item. An unknown name and an absent attribute end the same way.
    const std::array<Row, 4> rows{{
        {R"(<E windowid="BITMAP_BACKGROUND_RECT" trackid="BITMAP_BACKGROUND_RECT"/>)", bitmap, bitmap},
        {R"(<E windowid="TEXT_LOGO" trackid="TEXT_LOGO"/>)", &parent, nullptr},
        {R"(<E windowid="NO_SUCH_ITEM"/>)", &parent, nullptr},
        {R"(<E/>)", &parent, nullptr},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        XmlFragment xml(row.xml);
        EXPECT_EQ(ReadLinkedItem(xml.Root(), items, &parent), row.parent);
        EXPECT_EQ(ReadTrackId(xml.Root(), items, GUITYPE_BITMAPITEM), row.track);
    }
}

}  // namespace

// The item readers of buttons, texts, bitmaps, fonts and panel pictures: styles, ids, parents, fonts, captions
// and pictures as the windows and items show them.
#include <gtest/gtest.h>

#include <array>

#include "LayoutTestSupport.h"
#include "gui/GUIItems.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/layout/ItemReaders.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/layout/PanelBitmap.h"
#include "gui/SkinResources.h"
#include "gui/widgets/AVIButton.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/BitmapItem.h"
#include "gui/widgets/BitmapWindow.h"
#include "gui/widgets/FontItem.h"
#include "gui/widgets/TextItem.h"
#include "gui/widgets/WidgetText.h"

namespace {

// The cast gives an unsigned 32-bit value that compares directly with the style constants.
DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
}

// Gives each test its own parent window and an empty item list, and reads items from short XML
// texts into that list. Items that refer to others by name find them in the list, so a test must
// read the font, host or check box before the item that names it.
class ItemReaders : public testing::Test {
protected:
    // Written once for the whole suite, since the tests only read these files.
    static void SetUpTestSuite()
    {
        WriteTestPicture(L"reader_pic.bmp", 60, 40,
                         [](int x, int) { return x < 30 ? RGB(200, 0, 0) : RGB(0, 200, 0); });
        // A black disc of radius 8 around (10, 10) on white: the centre gives 0 < 64 and is black,
        // while (1, 1) gives 81 + 81 = 162 and is white. As a mask, the black part is the shape.
        WriteTestPicture(L"reader_round.bmp", 20, 20, [](int x, int y) {
            return (x - 10) * (x - 10) + (y - 10) * (y - 10) < 64 ? RGB(0, 0, 0) : RGB(255, 255, 255);
        });
    }
    // A test may point this global at a table on its own stack, so it is cleared before the next
    // test can read through it. This also runs when an ASSERT ended the test early.
    void TearDown() override { g_pLangTable = nullptr; }
    // Reads the fragment with the reader and appends the item; the item, converted back.
    template <class Item, class Reader>
    Item* Read(Reader reader, const char* text)
    {
        // The XML lives only until this function returns, so the checks that follow see what the
        // item took over while it was read.
        XmlFragment xml(text);
        std::unique_ptr<Item> item = reader(xml.Root());
        // Taken before the move, which empties the unique_ptr. The list owns the item from then
        // on, and the returned pointer is valid as long as the list keeps it. If the reader made
        // nothing, null is returned.
        Item* raw = item.get();
        m_items.Add(std::move(item));
        return raw;
    }
    CBitmapBtn* Button(const char* text)
    {
        // Buttons and texts get the item list as well, to look up the items named by windowid,
        // fontid or checkboxid.
        return Read<CBitmapBtn>([&](pugi::xml_node e) { return CreateBitmapBtn(e, &m_parent, &m_items); }, text);
    }
    CTextItem* Text(const char* text)
    {
        return Read<CTextItem>([&](pugi::xml_node e) { return CreateTextItem(e, &m_parent, &m_items); }, text);
    }
    CBitmapItem* Bitmap(const char* text)
    {
        // This reader and the font reader take no item list, so their items cannot refer to
        // others.
        return Read<CBitmapItem>([&](pugi::xml_node e) { return CreateBitmapItem(e, &m_parent); }, text);
    }
    CFontItem* Font(const char* text)
    {
        return Read<CFontItem>([&](pugi::xml_node e) { return CreateFontItem(e, &m_parent); }, text);
    }
    // Declared before the list, so it is destroyed after it: the items go while their parent
    // object still exists.
    CTestParent m_parent;
    CGUIItems m_items;
};

TEST_F(ItemReaders, UnknownNamesMakeNothing)
{
    // The rest of the element is complete, so only the unknown name can be what stops the readers.
    XmlFragment xml(R"(<E name="NOT_AN_ITEM"><RECT right="10" bottom="10"/><SBMN>reader_pic.bmp</SBMN></E>)");
    EXPECT_EQ(CreateBitmapBtn(xml.Root(), &m_parent, &m_items), nullptr);
    EXPECT_EQ(CreateAVIButton(xml.Root(), &m_parent), nullptr);
    EXPECT_EQ(CreateTextItem(xml.Root(), &m_parent, &m_items), nullptr);
    EXPECT_EQ(CreateBitmapItem(xml.Root(), &m_parent), nullptr);
    EXPECT_EQ(CreateBitmapWindow(xml.Root(), &m_parent, &m_items), nullptr);
    EXPECT_EQ(CreateFontItem(xml.Root(), &m_parent), nullptr);
    EXPECT_EQ(::GetWindow(m_parent, GW_CHILD), nullptr) << "no window was made";
}

TEST_F(ItemReaders, ButtonStyleAndCaptionFormatFollowJustifyAndMultiline)
{
    struct Row {
        const char* xml;
        DWORD justifyStyle;
        UINT format;
    };
    // Only the capital letter counts: "r" falls back to left, while "R" and "Center" are taken.
    // With multiline, DT_WORDBREAK stands in place of 0x34; the 0x12000 part stays in all rows.
    const std::array<Row, 4> rows{{
        {R"(<BUTTON name="BUTTON_OK"/>)", BS_LEFT, 0x12000 | DT_LEFT | 0x34},
        {R"(<BUTTON name="BUTTON_OK" justify="Center" multiline="1"/>)", BS_CENTER, 0x12000 | DT_CENTER | DT_WORDBREAK},
        {R"(<BUTTON name="BUTTON_OK" justify="R"/>)", BS_RIGHT, 0x12000 | DT_RIGHT | 0x34},
        {R"(<BUTTON name="BUTTON_OK" justify="r" multiline="1"/>)", BS_LEFT, 0x12000 | DT_LEFT | DT_WORDBREAK},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        CBitmapBtn* button = Button(row.xml);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->m_hWnd, nullptr);
        DWORD style = StyleOf(*button);
        // BS_CENTER is BS_LEFT and BS_RIGHT together, so masking with it compares both alignment
        // bits at once.
        EXPECT_EQ(style & (BS_CENTER | BS_TYPEMASK), row.justifyStyle | BS_OWNERDRAW);
        // BS_MULTILINE is set in every row; the multiline attribute changes only the caption
        // format.
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | BS_MULTILINE | BS_VCENTER),
                  static_cast<DWORD>(WS_CHILD | WS_VISIBLE | BS_MULTILINE | BS_VCENTER));
        EXPECT_EQ(style & (WS_TABSTOP | WS_BORDER), 0u);
        EXPECT_EQ(button->m_textFormat, row.format);
        // Buttons keep control id 0 and are known by their item id, whereas a text uses its item
        // id for both.
        EXPECT_EQ(::GetDlgCtrlID(*button), 0);
        EXPECT_EQ(button->m_nItemId, 72);
        EXPECT_EQ(button->m_nItemType, GUITYPE_BUTTON);
        EXPECT_EQ(button->m_hItemWnd, button->m_hWnd);
        EXPECT_EQ(button->m_pParentWnd, &m_parent);
    }
}

TEST_F(ItemReaders, ButtonCaptionColoursAreReadOnlyWithACaption)
{
    // Without a caption the fontclr attribute is not looked at, so the colour stays 0 although
    // WHITE is a known name.
    CBitmapBtn* plain = Button(R"(<BUTTON name="BUTTON_OK"><SBMN fontclr="WHITE">reader_pic.bmp</SBMN></BUTTON>)");
    EXPECT_EQ(plain->m_textColors[0], 0u);
    EXPECT_TRUE(plain->m_caption.IsEmpty());

    CBitmapBtn* captioned = Button(R"(<BUTTON name="BUTTON_CANCEL" caption="$Okay" caps="U">
        <SBMN fontclr="WHITE">reader_pic.bmp</SBMN><SBMO fontclr="RED"/><SBMDS fontclr="nonsense"/></BUTTON>)");
    // Index 0 belongs to SBMN, 1 to SBMO and 3 to SBMDS. The element for index 2 is absent and
    // leaves 0, whereas an unknown colour name stores COLOR_NOT_FOUND.
    EXPECT_EQ(captioned->m_textColors[0], 0xFFFFFFu);
    EXPECT_EQ(captioned->m_textColors[1], 0x0000FFu);
    EXPECT_EQ(captioned->m_textColors[2], 0u);
    EXPECT_EQ(captioned->m_textColors[3], COLOR_NOT_FOUND);
    EXPECT_EQ(captioned->m_caption, L"$OKAY") << "no language table: the text as given, caps applied";

    CLangTable language;
    WriteLanguageFile(L"Readers.lang", L"R\r\nx\r\nOkay\r\nAll good\\nnow\\nthen\r\n");
    std::span<const uint8_t> text = GetSkinLangText("Readers.lang");
    ASSERT_TRUE(language.ParseText(text.data(), text.size()));
    // Must be set before the button is read, because the caption is translated at that moment.
    g_pLangTable = &language;
    CBitmapBtn* translated = Button(R"(<BUTTON name="BUTTON_APPLY" caption="$okay" caps="L"/>)");
    // The key is found without its dollar sign and in any letter case. Of the two \n marks in the
    // translation only the first becomes a line break; the second stays as a backslash and an n.
    // Caps are applied to the translated text.
    EXPECT_EQ(translated->m_caption, L"all good\r\nnow\\nthen");
}

TEST_F(ItemReaders, ButtonPicturesAreCutToItsSizeAndTheMaskShapesIt)
{
    CBitmapBtn* button =
        Button(R"(<BUTTON name="BUTTON_OK" ischeckbox="yes"><RECT left="5" top="6" right="20" bottom="20"/>
        <SBMN>reader_pic.bmp</SBMN><SBMD>reader_pic.bmp</SBMD><SBMM>reader_round.bmp</SBMM></BUTTON>)");
    EXPECT_EQ(button->m_bmpNormal.Size(), CSize(20, 20));
    EXPECT_EQ(button->m_bmpDown.Size(), CSize(20, 20));
    EXPECT_TRUE(button->m_bmpOver.IsEmpty());
    EXPECT_EQ(button->m_isCheckBox, 1);
    CRect window;
    ::GetWindowRect(*button, &window);
    EXPECT_EQ(window.Size(), CSize(20, 20));
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(::GetWindowRgn(*button, region), ERROR);
    EXPECT_TRUE(::PtInRegion(region, 10, 10));
    EXPECT_FALSE(::PtInRegion(region, 1, 1));
    ::DeleteObject(region);
}

TEST_F(ItemReaders, ButtonsWithOneMaskShareTheCachesPicturesAndShapeAndEachWindowHasACopy)
{
    const char* xml = R"(<BUTTON name="BUTTON_OK"><RECT right="20" bottom="20"/><SBMN>reader_pic.bmp</SBMN>
        <SBMM>reader_round.bmp</SBMM></BUTTON>)";
    CBitmapBtn* first = Button(xml);
    CBitmapBtn* second = Button(xml);
    EXPECT_EQ(first->m_bmpNormal.Picture(), GetSkinPicture("reader_pic.bmp")) << "no copy of its own";
    EXPECT_EQ(second->m_bmpNormal.Picture(), first->m_bmpNormal.Picture());
    // Asks for the same mask and rectangle as the buttons use, to get the shape that they share.
    HRGN shared = GetSkinShape(GetSkinPicture("reader_round.bmp"), CRect(0, 0, 20, 20));
    ASSERT_NE(shared, nullptr);
    HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(*first, shape), ERROR);
    EXPECT_TRUE(::EqualRgn(shape, shared));
    // A region given to a window belongs to the system and dies with the window. Had the button
    // passed on the shared handle itself, this would destroy the shape for the cache and all later
    // buttons.
    first->DestroyWindow();
    RECT box{};
    EXPECT_EQ(::GetRgnBox(shared, &box), COMPLEXREGION) << "the window had a copy; the cache's shape lives on";
    // Overwrites the first button's shape in the same region object, so one deletion at the end is
    // enough.
    ASSERT_NE(::GetWindowRgn(*second, shape), ERROR);
    EXPECT_TRUE(::EqualRgn(shape, shared));
    ::DeleteObject(shape);
}

TEST_F(ItemReaders, ButtonFontAndTooltip)
{
    // Read first, since the button looks its font up among the items already in the list.
    CFontItem* font = Font(R"(<FONT name="FONT_ARIAL12B" typeface="DejaVu Sans" pitch="12" boldlevel="700"/>)");
    CBitmapBtn* button = Button(R"(<BUTTON name="BUTTON_OK" fontid="FONT_ARIAL12B" tooltip="Press\nhere"/>)");
    EXPECT_EQ(button->m_pFont, font);
    // The window must know the font too, not only the item's pointer.
    EXPECT_EQ(reinterpret_cast<HFONT>(button->SendMessage(WM_GETFONT)), static_cast<HFONT>(*font));
    EXPECT_EQ(button->m_tooltip.m_hWnd, nullptr) << "the tooltip control is made when first needed";
    // The first mouse move makes the tooltip control. In its text the \n mark becomes a blank,
    // unlike in a caption, where it breaks the line.
    RelayMouseMove(*button);
    ASSERT_NE(button->m_tooltip.m_hWnd, nullptr);
    EXPECT_EQ(button->m_tooltip.GetText(button, 1), L"Press here");
}

TEST_F(ItemReaders, WindowIdPlacesItemsInABitmap)
{
    // The host has to be in the list before the button that names it in windowid is read.
    CBitmapItem* host = Bitmap(R"(<BITMAPITEM name="BITMAP_BACKGROUND_RECT" moveable="false">
        <RECT left="100" top="100" right="200" bottom="100"/></BITMAPITEM>)");
    Text(R"(<TEXTITEM name="TEXT_LOGO"/>)");
    CBitmapBtn* inHost = Button(R"(<BUTTON name="BUTTON_OK" windowid="BITMAP_BACKGROUND_RECT"/>)");
    CTextItem* notInText = Text(R"(<TEXTITEM name="TEXT_COLOR" windowid="TEXT_LOGO"/>)");
    // The window's parent and the item's parent pointer must agree, both for a found host and for
    // the fallback to the panel.
    EXPECT_EQ(::GetParent(*inHost), host->m_hWnd);
    EXPECT_EQ(inHost->m_pParentWnd, host);
    EXPECT_EQ(::GetParent(*notInText), m_parent.m_hWnd) << "a text is no host";
    EXPECT_EQ(notInText->m_pParentWnd, &m_parent);
}

TEST_F(ItemReaders, TextItemFormatStyleAndLinks)
{
    struct Row {
        const char* xml;
        UINT format;
        bool notify;
    };
    // Without justify and multiline the format stays 0; the fixed bits of the button captions do
    // not appear here.
    const std::array<Row, 4> rows{{
        {R"(<TEXTITEM name="TEXT_LOGO"/>)", 0, false},
        {R"(<TEXTITEM name="TEXT_LOGO" justify="R"/>)", 0x26, false},
        {R"(<TEXTITEM name="TEXT_LOGO" multiline="1" interactive="1"/>)", DT_LEFT | DT_WORDBREAK, true},
        {R"(<TEXTITEM name="TEXT_LOGO" justify="C" multiline="1" interactive="no"/>)", DT_CENTER | DT_WORDBREAK, false},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        CTextItem* text = Text(row.xml);
        EXPECT_EQ(text->m_textFormat, row.format);
        // A static control reports mouse clicks only with SS_NOTIFY, so just the interactive texts
        // get it.
        EXPECT_EQ(StyleOf(*text), 0x5000000Du | (row.notify ? SS_NOTIFY : 0u));
        EXPECT_EQ(::GetDlgCtrlID(*text), 202) << "the control id is the item id";
        EXPECT_EQ(text->m_nItemType, GUITYPE_TEXTITEM);
    }

    // The link is made only to a button that is marked as a check box. BUTTON_OK is in the list as
    // well but lacks ischeckbox, so the text naming it gets null.
    CBitmapBtn* box = Button(R"(<BUTTON name="BUTTON_CHKBOX_SLCT_SHIFT" ischeckbox="1"/>)");
    Button(R"(<BUTTON name="BUTTON_OK"/>)");
    CTextItem* linked = Text(R"(<TEXTITEM name="TEXT_SLCT_SHIFT" checkboxid="BUTTON_CHKBOX_SLCT_SHIFT"
        textkey="Shift" fontclr="WHITE" fontclrhi="RED" disbfontclr="MIDGREY"/>)");
    CTextItem* notBox = Text(R"(<TEXTITEM name="TEXT_SLCT_CTRL" checkboxid="BUTTON_OK"/>)");
    EXPECT_EQ(linked->m_pCheckBox, box);
    EXPECT_EQ(notBox->m_pCheckBox, nullptr);
    // Without a language table the key itself is shown.
    EXPECT_EQ(linked->m_text, L"Shift");
    EXPECT_EQ(linked->m_textColor, 0xFFFFFFu);
    EXPECT_EQ(linked->m_hoverColor, 0x0000FFu);
    EXPECT_EQ(linked->m_disabledColor, 0x777069u);
}

TEST_F(ItemReaders, BitmapItemTakesInputOnlyWhenNotMoveable)
{
    struct Row {
        const char* xml;
        bool disabled;
    };
    const std::array<Row, 3> rows{{
        {R"(<BITMAPITEM name="BITMAP_ICON_NULL"/>)", true},
        {R"(<BITMAPITEM name="BITMAP_ICON_NULL" moveable="true"/>)", true},
        {R"(<BITMAPITEM name="BITMAP_ICON_NULL" moveable="false"/>)", false},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        CBitmapItem* bitmap = Bitmap(row.xml);
        EXPECT_EQ(StyleOf(*bitmap), 0x50000000u | (row.disabled ? WS_DISABLED : 0u));
        EXPECT_EQ(::GetDlgCtrlID(*bitmap), -1);
    }
    CBitmapItem* part = Bitmap(R"(<BITMAPITEM name="BITMAP_ICON_VESK"><RECT right="25" bottom="10"/>
        <SBMN>reader_pic.bmp</SBMN><SBMM>reader_round.bmp</SBMM></BITMAPITEM>)");
    EXPECT_EQ(part->m_bitmap.Size(), CSize(25, 10));
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(::GetWindowRgn(*part, region), ERROR);
    ::DeleteObject(region);
}

TEST_F(ItemReaders, BitmapWindowMapsAssignmentPicturesAndItsContent)
{
    // Written before the element is read, because the reader looks the picture up by its file
    // name.
    WriteTestPicture(L"reader_inner.bmp", 40, 30, [](int, int) { return RGB(1, 1, 1); });
    auto* window = Read<CBitmapWindow>(
        [&](pugi::xml_node e) { return CreateBitmapWindow(e, &m_parent, &m_items); },
        R"(<BITMAPWINDOW name="BITMAP_SENSWINDOW1" multiline="1" justify="R" caps="L" fontclr="WHITE">
            <RECT right="60" bottom="40"/><SBMN>reader_pic.bmp</SBMN><SBMDS>reader_inner.bmp</SBMDS>
            <BITMAPITEM AssnType="3"><SBMN>reader_pic.bmp</SBMN></BITMAPITEM>
            <BITMAPITEM assntype="3"><SBMN>reader_inner.bmp</SBMN></BITMAPITEM>
            <BITMAPITEM assntype=""><SBMN>reader_round.bmp</SBMN></BITMAPITEM>
            <BITMAPITEM other="1"><SBMN>reader_round.bmp</SBMN></BITMAPITEM></BITMAPWINDOW>)");
    // Comes before the lookups with [], which would add an entry for a missing key and change the
    // count.
    ASSERT_EQ(window->m_assignmentPictures.size(), 2u);
    EXPECT_EQ(window->m_assignmentPictures[3], GetSkinPicture("reader_inner.bmp")) << "the later of one value wins";
    // An empty assntype counts as 0. The attribute is found in any letter case, as AssnType above
    // shows.
    EXPECT_EQ(window->m_assignmentPictures[0], GetSkinPicture("reader_round.bmp"));
    EXPECT_EQ(window->m_textFormat, static_cast<UINT>(DT_RIGHT | DT_WORDBREAK));
    EXPECT_EQ(window->m_capsMode, CAPS_LOWER);
    EXPECT_EQ(window->m_textColor, 0xFFFFFFu);
    // The window is 60 by 40 and the inner picture 40 by 30, so they differ by 20 and 10. Each
    // difference is taken off both sides: left 20, right 60 - 20 = 40, top 10, bottom 40 - 10 =
    // 30.
    EXPECT_EQ(window->m_contentRect, CRect(20, 10, 40, 30)) << "shrunk by the full differences";
    EXPECT_EQ(StyleOf(*window), 0x50000000u);
}

TEST_F(ItemReaders, FontItemsTakeOnlyPositiveSizes)
{
    struct Row {
        const char* xml;
        LONG height;
        LONG weight;
        LONG width;
        const wchar_t* face;
    };
    // Zero and negative sizes are stored as 0, which leaves the choice to GDI. A LOGFONT face name
    // holds 32 characters with its end mark, so the long name is cut after 31.
    const std::array<Row, 3> rows{{
        {R"(<FONT name="FONT_ARIAL10" typeface="DejaVu Sans" pitch="13" boldlevel="700" width="6"/>)", 13, 700, 6,
         L"DejaVu Sans"},
        {R"(<FONT name="FONT_ARIAL10" pitch="0" boldlevel="-1" width="-4"/>)", 0, 0, 0, L""},
        {R"(<FONT name="FONT_ARIAL10" typeface="An Extremely Long Typeface Name Beyond Limits"/>)", 0, 0, 0,
         L"An Extremely Long Typeface Name"},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        CFontItem* font = Font(row.xml);
        LOGFONTW logFont{};
        ASSERT_TRUE(font->GetLogFont(&logFont));
        EXPECT_EQ(logFont.lfHeight, row.height);
        EXPECT_EQ(logFont.lfWeight, row.weight);
        EXPECT_EQ(logFont.lfWidth, row.width);
        EXPECT_STREQ(logFont.lfFaceName, row.face);
        EXPECT_EQ(logFont.lfPitchAndFamily, FF_SWISS);
        EXPECT_EQ(font->m_nItemType, GUITYPE_FONT);
        // A font has no window; its handle is null, not the invalid value that a new item starts
        // with.
        EXPECT_EQ(font->m_hItemWnd, nullptr);
    }
}

TEST_F(ItemReaders, FontFilesOfTheSkinAreAdded)
{
    // The element's text names a font file, and the blanks around it are trimmed. The item itself
    // is not needed here, only what reading it does to the skin's resource.
    Font(R"(<FONT name="FONT_TOVAKREG14" typeface="DejaVu Sans" pitch="14"> DejaVuSans-Bold.ttf </FONT>)");
    SkinResource* file = GetSkinResource(L"DejaVuSans-Bold.ttf", SKINRES_FONT);
    EXPECT_GT(file->fontCount, 0);
}

TEST_F(ItemReaders, AviButtonIsAPlainOwnerDrawnButton)
{
    auto* button = Read<CAVIButton>([&](pugi::xml_node e) { return CreateAVIButton(e, &m_parent); },
                                    R"(<AVIBUTTON name="BUTTON_HELP"><VIDEO>  intro.avi </VIDEO><SOUND>click.wav</SOUND>
           <RECT right="30" bottom="20"/></AVIBUTTON>)");
    EXPECT_EQ(StyleOf(*button), 0x5000000Bu);
    // Blanks around the path are trimmed.
    EXPECT_EQ(button->m_videoPath, L"intro.avi");
    EXPECT_EQ(button->m_soundPath, L"click.wav");
    EXPECT_EQ(button->m_nItemType, GUITYPE_AVIBUTTON);
}

TEST_F(ItemReaders, PanelPicturesAreIdentifiedByTheirElement)
{
    XmlFragment xml(R"(<GUIPANEL><BACKGROUND>reader_pic.bmp</BACKGROUND><MASK>reader_round.bmp</MASK>
                       <BITMAP_ICON_NULL>reader_pic.bmp</BITMAP_ICON_NULL><EMPTY/></GUIPANEL>)");
    EXPECT_TRUE(CreatePanelBitmap(xml.Root(), "BACKGROUND", m_items, &m_parent));
    EXPECT_TRUE(CreatePanelBitmap(xml.Root(), "MASK", m_items, &m_parent));
    EXPECT_TRUE(CreatePanelBitmap(xml.Root(), "BITMAP_ICON_NULL", m_items, &m_parent));
    EXPECT_FALSE(CreatePanelBitmap(xml.Root(), "EMPTY", m_items, &m_parent));
    EXPECT_FALSE(CreatePanelBitmap(xml.Root(), "ABSENT", m_items, &m_parent));
    ASSERT_EQ(m_items.GetCount(), 3u);
    auto* background = static_cast<CPanelBitmap*>(m_items.GetAt(0));
    EXPECT_EQ(background->m_nItemId, -2);
    EXPECT_EQ(m_items.GetAt(1)->m_nItemId, -3);
    EXPECT_EQ(m_items.GetAt(2)->m_nItemId, 137);
    EXPECT_EQ(background->m_nItemType, GUITYPE_PANELBITMAP);
    EXPECT_EQ(background->Size(), CSize(60, 40)) << "the whole picture";
    EXPECT_EQ(background->Picture(), GetSkinPicture("reader_pic.bmp")) << "the cache's, not a copy";
}

}  // namespace

// The on-screen keyboard keys and the keyboard readers: shared pictures cut by each key's rectangle, the key
// definition and the active layout's names, the notifications, and the keyboard-layout settings.
#include <gtest/gtest.h>

#include <array>
#include <span>

#include "EditsTestSupport.h"
#include "gui/GUIItems.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/base/KeyboardDef.h"
#include "gui/KeyboardLayoutSetting.h"
#include "gui/layout/KeyboardReaders.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/SkinResources.h"
#include "gui/widgets/KeyboardKeyItem.h"
#include "gui/widgets/WidgetText.h"
#include "platform/SelectGuard.h"

namespace {

// A pixel of the part, (0, 0) being the part's top-left corner in its picture.
COLORREF PixelOf(const CPicturePart& part, int x, int y)
{
    // The part only records a rectangle, so its left and top are added to reach the whole picture:
    // (0, 0) of a part that starts at (100, 40) reads pixel (100, 40). A coordinate beyond the
    // part's edge would read a neighbouring key's pixels instead of failing. The guard is declared
    // after the DC and is therefore destroyed before it.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CSelectGuard select(dc, part.Picture()->GetSafeHandle());
    return ::GetPixel(dc, part.Source().left + x, part.Source().top + y);
}

// Builds keys from XML text with two separate logging windows, one as parent and one as owner, so
// a test can tell which of them a notification reached. The members are destroyed in reverse
// order, so the keys held by m_items go before the windows they refer to.
class KeyboardKeys : public testing::Test {
protected:
    // Runs once per suite, and again for the derived Desktop suite. The pictures are then simply
    // written anew, while the IsLoaded check keeps the global definition from being loaded twice.
    static void SetUpTestSuite()
    {
        // Whole-keyboard pictures whose every pixel tells where it is.
        WriteTestPicture(L"kk_normal.bmp", 200, 100, [](int x, int y) { return RGB(x, y, 0); });
        // Red and green hold the position and blue names the picture: 0 for normal, 100 for over,
        // 200 for down. Both sides are below 256, so no coordinate wraps in its colour byte.
        WriteTestPicture(L"kk_over.bmp", 200, 100, [](int x, int y) { return RGB(x, y, 100); });
        WriteTestPicture(L"kk_down.bmp", 200, 100, [](int x, int y) { return RGB(x, y, 200); });
        if (!g_keyboardDef.IsLoaded()) {
            // The result is dropped here because the tests that need the definition assert
            // IsLoaded themselves; the others run without it.
            std::span<const uint8_t> definition = GetSkinBinary(L"KeyboardDef.bin");
            (void)g_keyboardDef.LoadDefinition(definition.data(), definition.size());
        }
    }
    // Adds the given attributes to a key with a fixed rectangle. Its right and bottom values act
    // as width and height, so the key covers x 100 to 129 and y 40 to 69. Returns null if the
    // pictures or the key cannot be made; otherwise m_items owns the key and the pointer is valid
    // as long as the item stays there.
    CKeyboardKeyItem* Key(const char* attributes)
    {
        std::string text = std::string(R"(<KBDKEY name="BUTTON_OK" )") + attributes +
                           R"(><RECT left="100" top="40" right="30" bottom="30"/></KBDKEY>)";
        XmlFragment xml(text.c_str());
        // One tag is in lower case and there is no picture for the disabled state; the first test
        // depends on both.
        XmlFragment list(R"(<KBDKEYLIST><BUTTONBITMAPS><sbmn>kk_normal.bmp</sbmn><SBMO>kk_over.bmp</SBMO>
            <SBMD>kk_down.bmp</SBMD></BUTTONBITMAPS></KBDKEYLIST>)");
        std::optional<StateBitmaps> pictures = ReadKeyboardPictures(list.Root());
        if (!pictures)
            return nullptr;
        std::unique_ptr<CKeyboardKeyItem> key =
            CreateKeyboardKeyItem(xml.Root(), &m_parent, &m_items, *pictures, &m_owner);
        // Taken before the move below, which leaves the unique_ptr empty.
        CKeyboardKeyItem* raw = key.get();
        if (key)
            m_items.Add(std::move(key));
        return raw;
    }
    CNotifyLog m_parent;
    CNotifyLog m_owner;
    CGUIItems m_items;
};

TEST_F(KeyboardKeys, AKeyTakesThePartOfTheSharedPicturesUnderItsRectangle)
{
    CKeyboardKeyItem* key = Key("");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(PixelOf(key->m_bmpNormal, 0, 0), RGB(100, 40, 0)) << "the picture name matched without case";
    // The last pixel of the 30 by 30 part: 100 + 29 = 129 and 40 + 29 = 69.
    EXPECT_EQ(PixelOf(key->m_bmpNormal, 29, 29), RGB(129, 69, 0));
    EXPECT_EQ(PixelOf(key->m_bmpOver, 5, 5), RGB(105, 45, 100));
    EXPECT_TRUE(key->m_bmpDisabled.IsEmpty()) << "no shared picture for that state";
    // Compares pointers, not pixels: a copy of the picture would look the same and still fail
    // here.
    EXPECT_EQ(key->m_bmpNormal.Picture(), GetSkinPicture("KK_NORMAL.bmp")) << "shown from the cache, not copied";
    CRect rect;
    key->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(30, 30));
    EXPECT_EQ(key->m_nItemType, GUITYPE_KBDKEY);
    EXPECT_EQ(key->GetDlgCtrlID(), 0);
    EXPECT_TRUE(key->m_isCheckBox);
}

TEST_F(KeyboardKeys, TheDrawnPictureFollowsHoverAndCheck)
{
    CKeyboardKeyItem* key = Key("");
    ASSERT_NE(key, nullptr);
    struct Row {
        const char* name;
        int hover, checked;
        bool disabled;
        const CPicturePart* expected;
    };
    // The hovered row is checked as well, which shows that hover wins over check. Disabling takes
    // hover out of the choice but leaves check in it, so the last row gets the down picture
    // although it is hovered.
    const std::array<Row, 5> rows{{
        {"normal", 0, 0, false, &key->m_bmpNormal},
        {"hovered", 1, 1, false, &key->m_bmpOver},
        {"checked", 0, 1, false, &key->m_bmpDown},
        {"hovered but disabled", 1, 0, true, &key->m_bmpNormal},
        {"checked and disabled", 1, 1, true, &key->m_bmpDown},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        key->m_hover = row.hover;
        key->m_checked = row.checked;
        EXPECT_EQ(&key->ChooseKeyPicture(row.disabled), row.expected);
    }
    // The last row left both at 1, which would make DrawItem pick the over picture and break the
    // pixel check below.
    key->m_hover = 0;
    key->m_checked = 0;
    key->SetCaption(L"Esc", CAPS_NONE);
    CDC dc;
    CBitmap canvas = MakeCanvas(30, 30);
    dc.CreateCompatibleDC(nullptr);
    CSelectGuard select(dc, canvas.GetSafeHandle());
    // Zeroed first, so itemState carries no disabled, pressed or focus bit and the key is drawn in
    // its plain state.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = *key;
    item.hDC = dc;
    item.rcItem = CRect(0, 0, 30, 30);
    key->DrawItem(&item);
    EXPECT_EQ(::GetPixel(dc, 1, 1), RGB(101, 41, 0)) << "the key's own part, behind its caption";
    // Counts exact matches of the caption colour. Smoothed glyph edges may have other colours and
    // the glyph shapes depend on the font, so a low threshold is used instead of an exact count.
    int captionPixels = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            captionPixels += ::GetPixel(dc, x, y) == DEFAULT_CAPTION_COLOR ? 1 : 0;
    EXPECT_GT(captionPixels, 5);
}

TEST_F(KeyboardKeys, AKeyOfTheDefinitionTakesItsCodesAndNameFromTheActiveLayout)
{
    ASSERT_TRUE(g_keyboardDef.IsLoaded());
    CKeyboardKeyItem* key = Key(R"(kbddefid="a A")");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->m_pKeyDef, nullptr);
    EXPECT_EQ(key->m_scanCode, 0x1E);
    // The expected code is asked from the system instead of being written as 'A', since the key at
    // this position gives another letter under some layouts.
    EXPECT_EQ(key->m_virtualKey, static_cast<int>(::MapVirtualKeyExW(0x1E, MAPVK_VSC_TO_VK_EX, nullptr)));
    EXPECT_FALSE(key->m_extended);
    wchar_t name[64] = {};
    ::GetKeyNameTextW(0x1E << 16, name, 64);
    EXPECT_EQ(key->m_keyName, CString(name));
    RelayMouseMove(*key);
    EXPECT_EQ(key->m_tooltip.GetText(key, 1), CString(name));

    // The layout in the message below is the XML one: its tooltip text takes the place of the name
    // from the keyboard layout, while the scan code still comes from the definition.
    CKeyboardKeyItem* named = Key(R"(kbddefid="a A" tooltip="Letter A")");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->m_keyName, CString(L"Letter A")) << "the layout's name is kept";
    EXPECT_EQ(named->m_scanCode, 0x1E);
}

TEST_F(KeyboardKeys, AnUnknownKeyGetsNoDefinitionAndChangesNothing)
{
    ASSERT_TRUE(g_keyboardDef.IsLoaded());
    // Both values are taken before the failed lookup, to show that it neither adds an entry nor
    // alters the one for code 0.
    size_t keys = g_keyboardDef.GetUsableKeyCount();
    int32_t codeZero = g_keyboardDef.GetKeyHashByCode(0);
    CKeyboardKeyItem* key = Key(R"(kbddefid="No Such Key" caption="?")");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->m_pKeyDef, nullptr);
    // Missing codes are -1, so they cannot be confused with a real code 0.
    EXPECT_EQ(key->m_scanCode, -1);
    EXPECT_EQ(key->m_virtualKey, -1);
    EXPECT_TRUE(key->m_keyName.IsEmpty());
    EXPECT_EQ(key->m_caption, CString(L"?"));
    EXPECT_EQ(g_keyboardDef.GetUsableKeyCount(), keys);
    EXPECT_EQ(g_keyboardDef.GetKeyHashByCode(0), codeZero);
}

TEST(KeyNameParam, PutsTheScanCodeAndTheExtendedBitWhereTheLayoutLooks)
{
    struct Row {
        int scan;
        bool extended, numLock;
        LONG expected;
    };
    // The scan code starts at bit 16 and the extended flag is bit 24, so 0x4D extended gives
    // 0x14D0000. Num Lock sets that bit without being marked extended. The accepted range ends at
    // 0x1FF, whose ninth bit itself lands on bit 24; -1 and 0x200 lie outside it and give 0.
    const std::array<Row, 6> rows{{
        {0x1E, false, false, 0x1E << 16},
        {0x4D, true, false, 0x4D << 16 | 1 << 24},
        {0x45, false, true, 0x45 << 16 | 1 << 24},
        {0x1FF, false, false, 0x1FF << 16},
        {-1, false, false, 0},
        {0x200, true, false, 0},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scan);
        EXPECT_EQ(KeyNameParam(row.scan, row.extended, row.numLock), row.expected);
    }
}

// The button's hover handling takes the mouse capture.
class KeyboardKeysDesktop : public KeyboardKeys {};

TEST_F(KeyboardKeysDesktop, HoverAndPressAreReportedToTheOwnerBeforeTheButtonsOwnHandling)
{
    CKeyboardKeyItem* key = Key("");
    ASSERT_NE(key, nullptr);
    // Moves to x = 2, 4 and 6, and each one is reported, not just the first entry into the key.
    for (int x = 2; x < 8; x += 2)
        ::SendMessageW(*key, WM_MOUSEMOVE, 0, MAKELPARAM(x, 5));
    EXPECT_EQ(m_owner.Count(UM_KEY_HOVER), 3u);
    ::SendMessageW(*key, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(*key, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_EQ(m_owner.Count(UM_KEY_PRESSED), 1u);
    // Hover and press share one format: wParam is 0 and lParam is the item id, not the window
    // handle that WM_COMMAND carries.
    for (const LoggedMessage& entry : m_owner.m_log) {
        EXPECT_EQ(entry.wp, 0u);
        EXPECT_EQ(entry.lp, key->m_nItemId);
    }
    ASSERT_EQ(m_parent.Count(WM_COMMAND), 1u) << "the press reaches the parent as the button's command";
    EXPECT_EQ(m_parent.m_log.back().lp, reinterpret_cast<LPARAM>(key->m_hWnd));
    EXPECT_EQ(key->GetCheck(), 0) << "a key does not toggle";
}

TEST_F(KeyboardKeys, TheLoaderReadsKeysOnlyFromAListWithSharedPictures)
{
    // BUTTON_OK names two settings and a key, so an id alone does not identify an item and the
    // lookups below also pass a type. The setting with an unknown name is dropped, which leaves
    // two of the three.
    WriteProgramFile(L"xml\\EditsKeyboard.xml", R"(<ITEMLIST>
        <BITMAPLIST><BITMAPITEM name="BITMAP_BACKGROUND_RECT"><RECT right="200" bottom="100"/>
            <SBMN>kk_normal.bmp</SBMN></BITMAPITEM></BITMAPLIST>
        <KBLAYOUTLIST>
            <KBLAYOUT name="BUTTON_OK" kbdlayout="00000409" kbditems="first"/>
            <KBLAYOUT name="BUTTON_OK" kbdlayout="00000407"/>
            <KBLAYOUT name="NO_SUCH_ITEM" kbdlayout="0000040C"/>
        </KBLAYOUTLIST>
        <KBDKEYLIST windowid="BITMAP_BACKGROUND_RECT"><BUTTONBITMAPS><SBMN>kk_normal.bmp</SBMN></BUTTONBITMAPS>
            <KBDKEY name="BUTTON_OK"><RECT left="10" top="10" right="20" bottom="20"/></KBDKEY>
            <KBDKEY name="BUTTON_CANCEL" kbddefid="a A"><RECT left="40" top="10" right="20" bottom="20"/></KBDKEY>
        </KBDKEYLIST>
    </ITEMLIST>)");
    WriteProgramFile(L"xml\\EditsKeyboardBare.xml", R"(<ITEMLIST><KBDKEYLIST>
            <KBDKEY name="BUTTON_OK"><RECT left="10" top="10" right="20" bottom="20"/></KBDKEY>
        </KBDKEYLIST></ITEMLIST>)");
    // The map is global, so entries from earlier loads would spoil the size check below.
    g_keyboardLayouts.clear();
    CGUIItems items;
    ASSERT_TRUE(LoadLayoutXml(&items, L"EditsKeyboard.xml", &m_parent, false));
    ASSERT_EQ(items.GetCount(), 5u);  // the bitmap, two settings, two keys
    auto* bitmap = items.FindTypedItem(GetItemIdByName(L"BITMAP_BACKGROUND_RECT"), GUITYPE_BITMAPITEM);
    auto* key = static_cast<CKeyboardKeyItem*>(items.FindTypedItem(GetItemIdByName(L"BUTTON_CANCEL"), GUITYPE_KBDKEY));
    ASSERT_TRUE(bitmap && key);
    EXPECT_EQ(::GetParent(*key), bitmap->m_hItemWnd) << "the list's windowid window is the parent";
    EXPECT_EQ(key->GetOwner()->m_hWnd, m_parent.m_hWnd) << "the loading window stays the owner";
    EXPECT_EQ(key->m_scanCode, 0x1E);
    // Both settings count among the items, but the map keeps one per id.
    ASSERT_EQ(g_keyboardLayouts.size(), 1u);
    CKeyboardLayoutSetting* setting = g_keyboardLayouts.begin()->second;
    EXPECT_EQ(setting->m_layout, CString(L"00000407")) << "the later setting of an id replaces the earlier";
    // The earlier setting had kbditems and the later one has none: the entry is replaced as a
    // whole, not merged.
    EXPECT_TRUE(setting->m_itemsText.IsEmpty());
    EXPECT_EQ(setting->m_hItemWnd, nullptr);

    CGUIItems bare;
    ASSERT_TRUE(LoadLayoutXml(&bare, L"EditsKeyboardBare.xml", &m_parent, false));
    EXPECT_EQ(bare.GetCount(), 0u) << "no BUTTONBITMAPS, no keys";
    // The map holds plain pointers to settings owned by items, which is destroyed when this test
    // ends, so they must not stay in it.
    g_keyboardLayouts.clear();
}

}  // namespace

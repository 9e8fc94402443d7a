// A sample panel of the family's widgets (a name field, a key-capture field and a row of keyboard keys cut out of
// whole-keyboard pictures), saved as build/artifacts/edits.bmp for people to look at.
#include <gtest/gtest.h>

#include <span>

#include "EditsTestSupport.h"
#include "gui/GUIItems.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/base/KeyboardDef.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/RawInputRegistrar.h"
#include "gui/SkinResources.h"
#include "gui/widgets/KeyboardKeyItem.h"

namespace {

// Builds a small panel from a layout, puts it into a fixed state and saves what it draws as a
// picture. KeyboardPixel paints the whole key row three times, for the normal, hovered and pressed
// looks, and each key item shows its own part of those pictures. The pictures and the XML are
// written first, then LoadLayoutXml creates the items, then texts and key states are set, and only
// then is the window shown and captured. The constants here and the KBDKEY rectangles in the XML
// describe the same row and have to change together.
constexpr int KEY_TOP = 104;
constexpr int KEY_SIZE = 40;
constexpr int KEY_STEP = 48;
constexpr int KEY_COUNT = 7;

// A picture of the keyboard row: rounded keys with a border on the panel's background.
COLORREF KeyboardPixel(int x, int y, COLORREF face, COLORREF border)
{
    const COLORREF background = RGB(0x16, 0x1D, 0x23);
    // For x = 70 this gives column 1 and an offset of 2 inside that key. Offsets 40 to 47 are the
    // gap between keys.
    int column = (x - 20) / KEY_STEP;
    int kx = (x - 20) % KEY_STEP, ky = y - KEY_TOP;
    // The test for x < 20 is needed because division rounds towards zero: x = 19 would give column
    // 0 with an offset of -1. The column test stops an eighth, cut-off key from starting at x = 20
    // + 7 * 48 = 356, still inside the 380 wide picture.
    if (x < 20 || column >= KEY_COUNT || kx >= KEY_SIZE || ky < 0 || ky >= KEY_SIZE)
        return background;
    // Distances to the nearest vertical and horizontal edge, so one corner rule serves all four
    // corners; an offset of 38 gives 1.
    int dx = std::min(kx, KEY_SIZE - 1 - kx), dy = std::min(ky, KEY_SIZE - 1 - ky);
    if (dx + dy < 3)
        return background;  // the rounded corners
    // The border is two pixels wide, and the sum test rounds its inner corner as well: (2, 2) is
    // still border, (2, 3) is face.
    return dx < 2 || dy < 2 || dx + dy < 5 ? border : face;
}

TEST(EditsScreenshotDesktop, SamplePanel)
{
    // All three pictures have the panel's size and the same geometry, so a key's rectangle cuts
    // the matching piece from each; only face and border colours differ.
    WriteTestPicture(L"ed_panel.bmp", 380, 170,
                     [](int x, int y) { return KeyboardPixel(x, y, RGB(0x26, 0x30, 0x38), RGB(0x3A, 0x48, 0x52)); });
    WriteTestPicture(L"ed_keys_over.bmp", 380, 170,
                     [](int x, int y) { return KeyboardPixel(x, y, RGB(0x1D, 0x4B, 0x57), RGB(0x0B, 0x6E, 0x81)); });
    WriteTestPicture(L"ed_keys_down.bmp", 380, 170,
                     [](int x, int y) { return KeyboardPixel(x, y, RGB(0x0B, 0x6E, 0x81), RGB(0x5F, 0xC4, 0xD6)); });
    // The definition is global to the process and may already have been loaded by an earlier test.
    if (!g_keyboardDef.IsLoaded()) {
        std::span<const uint8_t> definition = GetSkinBinary(L"KeyboardDef.bin");
        (void)g_keyboardDef.LoadDefinition(definition.data(), definition.size());
    }
    // The key positions follow 20 + 48 * n, from 20 to 308, with right and bottom holding the size
    // of 40. The last key has no fontid, unlike the others.
    WriteProgramFile(L"xml\\EditsSample.xml", R"(<ITEMLIST>
        <FONTLIST><FONT name="FONT_ARIAL12" typeface="Arial" pitch="15" boldlevel="700"/></FONTLIST>
        <BITMAPLIST><BITMAPITEM name="BITMAP_BACKGROUND_RECT"><RECT right="380" bottom="170"/>
            <SBMN>ed_panel.bmp</SBMN></BITMAPITEM></BITMAPLIST>
        <EDITCTRLLIST>
            <EDITCTRL name="EDITCTRL_POPUP_NAMEENTRY" fontclr="VORN_HIGHLIGHT" backclr="VORN_PANEL_BACKGROUND"
                bdrclr="VORN_PANEL_BORDER" bdrwidth="2" fontid="FONT_ARIAL12" max="20">
                <RECT left="22" top="22" right="336" bottom="24"/></EDITCTRL>
            <EDITCTRLSKMMO name="EDITCTRL_POPUP_SINGLEKEYENTRY" fontclr="VORN_TAB_SELECT"
                backclr="VORN_PANEL_BACKGROUND" bdrclr="VORN_PANEL_BORDER" bdrwidth="2" fontid="FONT_ARIAL12">
                <RECT left="22" top="62" right="336" bottom="24"/></EDITCTRLSKMMO>
        </EDITCTRLLIST>
        <KBDKEYLIST windowid="BITMAP_BACKGROUND_RECT"><BUTTONBITMAPS><SBMN>ed_panel.bmp</SBMN>
            <SBMO>ed_keys_over.bmp</SBMO><SBMD>ed_keys_down.bmp</SBMD></BUTTONBITMAPS>
            <KBDKEY name="BUTTON_ASSNTHUMBGRID01" kbddefid="Escape" caption="Esc" justify="C" fontid="FONT_ARIAL12"><RECT left="20" top="104" right="40" bottom="40"/></KBDKEY>
            <KBDKEY name="BUTTON_ASSNTHUMBGRID02" kbddefid="Tab" caption="Tab" justify="C" fontid="FONT_ARIAL12"><RECT left="68" top="104" right="40" bottom="40"/></KBDKEY>
            <KBDKEY name="BUTTON_ASSNTHUMBGRID03" kbddefid="F1" caption="F1" justify="C" fontid="FONT_ARIAL12"><RECT left="116" top="104" right="40" bottom="40"/></KBDKEY>
            <KBDKEY name="BUTTON_ASSNTHUMBGRID04" kbddefid="a A" caption="A" justify="C" fontid="FONT_ARIAL12"><RECT left="164" top="104" right="40" bottom="40"/></KBDKEY>
            <KBDKEY name="BUTTON_ASSNTHUMBGRID05" kbddefid="s S" caption="S" justify="C" fontid="FONT_ARIAL12"><RECT left="212" top="104" right="40" bottom="40"/></KBDKEY>
            <KBDKEY name="BUTTON_ASSNTHUMBGRID06" kbddefid="d D" caption="D" justify="C" fontid="FONT_ARIAL12"><RECT left="260" top="104" right="40" bottom="40"/></KBDKEY>
            <KBDKEY name="BUTTON_ASSNTHUMBGRID07" kbddefid="Space" caption="Space" justify="C"><RECT left="308" top="104" right="40" bottom="40"/></KBDKEY>
        </KBDKEYLIST>
    </ITEMLIST>)");
    // Declared before the items so that it is destroyed after them.
    CTestParent panel;
    panel.MoveWindow(0, 0, 380, 170);
    CGUIItems items;
    ASSERT_TRUE(LoadLayoutXml(&items, L"EditsSample.xml", &panel, false));
    // One font, one bitmap, two edit fields and seven keys make 11.
    ASSERT_EQ(items.GetCount(), 11u);
    ::SetWindowTextW(items.FindTypedItem(GetItemIdByName(L"EDITCTRL_POPUP_NAMEENTRY"), GUITYPE_EDITCTRL)->m_hItemWnd,
                     L"Profile 1");
    ::SetWindowTextW(
        items.FindTypedItem(GetItemIdByName(L"EDITCTRL_POPUP_SINGLEKEYENTRY"), GUITYPE_EDITCTRLSK)->m_hItemWnd,
        L"Ctrl + A");
    // The cast relies on the lookup being limited to GUITYPE_KBDKEY, and the result is used
    // unchecked, so pass only names that occur in the layout above.
    auto key = [&](const wchar_t* name) {
        return static_cast<CKeyboardKeyItem*>(items.FindTypedItem(GetItemIdByName(name), GUITYPE_KBDKEY));
    };
    // Set before the window is shown, so the capture has one checked key (A) and one hovered key
    // (Tab) beside the normal ones.
    key(L"BUTTON_ASSNTHUMBGRID04")->m_checked = 1;
    key(L"BUTTON_ASSNTHUMBGRID02")->m_hover = 1;
    panel.ShowWindow(SW_SHOW);
    // RDW_UPDATENOW paints the panel and its children before the call returns; the pumping after
    // it handles messages that are still queued.
    panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages(200);
    std::wstring path = std::wstring(VESK_DIST_DIR) + L"\\..\\artifacts\\edits.bmp";
    EXPECT_TRUE(SaveWindowScreenshot(panel, path));
    // The registration for raw keyboard input belongs to the whole process, so it is given up here
    // for the tests that follow.
    g_rawInputRegistrar.Unregister();
}

}  // namespace

// Damaged layout files: each loads what it can, never crashes, and a panel built on it still comes up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutTestSupport.h"
#include "gui/GUIItems.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/layout/PopupBox.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/FontItem.h"

namespace {

constexpr UINT POPUP_TEMPLATE = 5;

// One damaged layout and what LoadLayoutXml must make of it: its return value and the number of
// items left in the list. In the rows that fail to load, that number is 0.
struct Damage {
    const char* name;
    std::string xml;
    bool loads;
    size_t items;
};

// The background and mask count as two items, so a panel that loads has 2 plus its accepted
// entries: with one font, one button and one text it has 5.
const std::string kFrame = "<BACKGROUND>popup_frame.bmp</BACKGROUND><MASK>popup_frame_mask.bmp</MASK>";

std::vector<Damage> Damages()
{
    // The garbage has an explicit length of 16 because it contains zero bytes; as a plain C string
    // it would end after eight. Entries without a known name are dropped, which leaves the frame's
    // 2, while entries with absurd numbers, missing pictures or bad links still count. In the last
    // row the 2 shows that GUIPANEL wins although it is written second: the font of the ITEMLIST
    // is not added.
    return {
        {"not well-formed", "<GUIPANEL>" + kFrame + "<BUTTONLIST><BUTTON name=\"BUTTON_OK\">", false, 0},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false, 0},
        {"empty panel", "<GUIPANEL/>", false, 0},
        {"panel without background",
         "<GUIPANEL><MASK>popup_frame_mask.bmp</MASK><FONTLIST><FONT name=\"FONT_ARIAL10\"/>"
         "</FONTLIST></GUIPANEL>",
         false, 0},
        {"panel picture that is no picture",
         "<GUIPANEL><BACKGROUND>not_a_picture.bmp</BACKGROUND>"
         "<MASK>popup_frame_mask.bmp</MASK></GUIPANEL>",
         false, 0},
        {"unknown elements and attributes",
         "<GUIPANEL color=\"red\">" + kFrame +
             "<WIDGETLIST><WIDGET name=\"BUTTON_OK\"/></WIDGETLIST>"
             "<BUTTONLIST><SLIDER name=\"BUTTON_OK\"/><BUTTON name=\"BUTTON_OK\" sparkle=\"1\"><GLITTER/></BUTTON>"
             "</BUTTONLIST></GUIPANEL>",
         true, 3},
        {"items without names or with unknown names",
         "<GUIPANEL>" + kFrame +
             "<BUTTONLIST><BUTTON/><BUTTON name=\"\"/><BUTTON name=\"BUTTON_NOPE\"/></BUTTONLIST>"
             "<TEXTLIST><TEXTITEM><RECT right=\"10\" bottom=\"10\"/></TEXTITEM></TEXTLIST></GUIPANEL>",
         true, 2},
        {"absurd numbers",
         "<GUIPANEL>" + kFrame +
             "<FONTLIST><FONT name=\"FONT_ARIAL10\" pitch=\"99999999999\" boldlevel=\"2147483647\""
             " width=\"-99999999999\"/></FONTLIST><BUTTONLIST><BUTTON name=\"BUTTON_OK\" multiline=\"99999999999999\" "
             "caption=\"x\"><RECT left=\"-99999999999\" top=\"99999999999\" right=\"99999999999\" "
             "bottom=\"2147483647\"/>"
             "<SBMN>btn_primary_n.bmp</SBMN><SBMM>btn_mask.bmp</SBMM></BUTTON></BUTTONLIST><TEXTLIST>"
             "<TEXTITEM name=\"TEXT_LOGO\"><RECT left=\"100\" top=\"100\" right=\"-500\" bottom=\"-500\"/></TEXTITEM>"
             "</TEXTLIST></GUIPANEL>",
         true, 5},
        {"missing pictures and fonts",
         "<GUIPANEL>" + kFrame +
             "<FONTLIST><FONT name=\"FONT_ARIAL10\" typeface=\"Nope\">NoSuchFont.ttf</FONT>"
             "</FONTLIST><BUTTONLIST><BUTTON name=\"BUTTON_OK\" fontid=\"FONT_MISSING\"><RECT right=\"96\" "
             "bottom=\"30\"/>"
             "<SBMN>nothing.bmp</SBMN><SBMM>nothing_mask.bmp</SBMM></BUTTON></BUTTONLIST>"
             "<BITMAPLIST><BITMAPITEM name=\"BITMAP_ICON_NULL\"><SBMN>  </SBMN></BITMAPITEM></BITMAPLIST></GUIPANEL>",
         true, 5},
        {"links to items that are not there yet or of another kind",
         "<GUIPANEL>" + kFrame +
             "<BUTTONLIST><BUTTON name=\"BUTTON_OK\" windowid=\"BUTTON_OK\" fontid=\"BUTTON_OK\"/>"
             "</BUTTONLIST><TEXTLIST><TEXTITEM name=\"TEXT_LOGO\" windowid=\"TEXT_LOGO\" checkboxid=\"TEXT_LOGO\"/>"
             "</TEXTLIST></GUIPANEL>",
         true, 4},
        {"two top-level elements: the first kind in root order decides",
         "<ITEMLIST><FONTLIST><FONT name=\"FONT_ARIAL10\"/></FONTLIST></ITEMLIST><GUIPANEL>" + kFrame + "</GUIPANEL>",
         true, 2},
    };
}

class BadLayout : public testing::Test {
protected:
    // Written once, before the first test. The file has to exist so that its row tests a picture
    // that cannot be decoded, not one that is absent.
    static void SetUpTestSuite() { WriteProgramFile(L"skins\\not_a_picture.bmp", "this is text, not a picture"); }
};

TEST_F(BadLayout, LoadsWhatItCanAndThePanelStillComesUp)
{
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        // Each round overwrites the same file, so both loads below must read it anew from disk.
        WriteProgramFile(L"xml\\Damaged.xml", damage.xml);
        CTestParent parent;
        // Declared after the parent, so the items are destroyed first, while their parent window
        // still exists.
        CGUIItems items;
        EXPECT_EQ(LoadLayoutXml(&items, L"Damaged.xml", &parent, false), damage.loads);
        EXPECT_EQ(items.GetCount(), damage.items);

        // The panel loads the same file again on its own. Creation must succeed even for the rows
        // where the load above returned false.
        CPopupBox panel(POPUP_TEMPLATE, L"Damaged.xml", nullptr);
        ASSERT_TRUE(panel.Create());
        EXPECT_TRUE(panel.IsWindow());
        CRect client;
        panel.GetClientRect(&client);
        // A layout that gave no background must still leave the panel with a visible size.
        EXPECT_GT(client.Width(), 0);
        EXPECT_GT(client.Height(), 0);
        // Sent, not posted, so the paint handler has run over the damaged items before the window
        // is destroyed.
        panel.SendMessage(WM_PAINT);
        panel.DestroyWindow();
    }
}

TEST_F(BadLayout, AbsurdRectanglesMakeNoHugePictures)
{
    // 2000000000 still fits in a 32-bit int, so the number arrives intact and it is the picture's
    // size that has to limit the copy.
    WriteProgramFile(L"xml\\Huge.xml", "<ITEMLIST><BUTTONLIST><BUTTON name=\"BUTTON_OK\"><RECT right=\"2000000000\" "
                                       "bottom=\"2000000000\"/><SBMN>btn_primary_n.bmp</SBMN></BUTTON></BUTTONLIST>"
                                       "</ITEMLIST>");
    CTestParent parent;
    CGUIItems items;
    ASSERT_TRUE(LoadLayoutXml(&items, L"Huge.xml", &parent, false));
    // The file holds one button, BUTTON_OK, found here under id 72. Asking for the button type is
    // what makes the cast to CBitmapBtn valid.
    auto* button = static_cast<CBitmapBtn*>(items.FindTypedItem(72, GUITYPE_BUTTON));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_bmpNormal.Size(), CSize(96, 30)) << "the copy stops at the picture's edges";
}

}  // namespace

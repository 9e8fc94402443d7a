// Panels and popups built from layout files: size and shape from their pictures, the order of binding, a modal
// popup closed by a real click, the pictures and texts a panel draws itself, the frame panel's border, and a
// screenshot of the sample popup.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LayoutTestSupport.h"
#include "gui/BitmapRegion.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/widgets/GenericPanel.h"
#include "gui/layout/PanelBitmap.h"
#include "gui/layout/PopupBox.h"
#include "gui/SkinResources.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/BitmapItem.h"
#include "gui/widgets/TextItem.h"
#include "platform/SelectGuard.h"
#include "tests/support/RealInput.h"

namespace {

// One template serves the popup and the plain panel alike, since the tests expect neither to take
// its size from the template.
constexpr UINT POPUP_TEMPLATE = 5;
// BindItems and OnCommand compare numbers, while the layouts give names, so both ids must stay the
// numbers that the names BUTTON_POPUP_OK and its Cancel counterpart resolve to.
constexpr int BUTTON_POPUP_OK = 62;
constexpr int BUTTON_POPUP_CANCEL = 37;

// A popup that closes through its skin buttons, logs the order of its set-up, and runs a script once shown.
class CScriptedPopup : public CPopupBox {
public:
    explicit CScriptedPopup(const wchar_t* layout) : CPopupBox(POPUP_TEMPLATE, layout, nullptr) {}

    // Logs how many items exist at the moment of binding, which shows that they were loaded
    // before. An item the layout lacks is found as null and stays null through the cast:
    // SizedPanel.xml has no Cancel button, so m_cancel is null there.
    void BindItems() override
    {
        m_log.push_back("bind " + std::to_string(m_items.GetCount()));
        // The cast itself checks nothing at run time; asking for GUITYPE_BUTTON is what makes the
        // result fit CBitmapBtn.
        m_ok = static_cast<CBitmapBtn*>(m_items.FindTypedItem(BUTTON_POPUP_OK, GUITYPE_BUTTON));
        m_cancel = static_cast<CBitmapBtn*>(m_items.FindTypedItem(BUTTON_POPUP_CANCEL, GUITYPE_BUTTON));
    }

    // Holds the set-up steps in the order they ran, with item counts; a test compares the whole
    // list, so a new entry anywhere in this class changes what it expects.
    std::vector<std::string> m_log;
    // Runs once from the timer. It has to be set before DoModal, which returns only after the
    // dialog has been ended; the tests that use Create leave it empty, and then the timer does
    // nothing.
    std::function<void(CScriptedPopup&)> m_whenShown;
    // Both pointers are null until BindItems has run, and this class never deletes them.
    CBitmapBtn* m_ok = nullptr;
    CBitmapBtn* m_cancel = nullptr;

protected:
    // The base runs first, so the logged count is the one after its own loading: 3 here means that
    // the items exist as soon as the window does.
    int OnCreate(CREATESTRUCTW* cs) override
    {
        int result = CPopupBox::OnCreate(cs);
        m_log.push_back("create " + std::to_string(m_items.GetCount()));
        return result;
    }
    // Logs after the base returns. With "bind" expected between "create" and "init", the binding
    // has to happen after OnCreate and before the base's initialisation is over.
    BOOL OnInitDialog() override
    {
        BOOL result = CPopupBox::OnInitDialog();
        m_log.push_back("init");
        // The timer puts the script off until the message loop runs, when initialisation is over;
        // a script called directly from here would act on a dialog that is not yet up.
        SetTimer(1, 30);
        return result;
    }
    void OnTimer(UINT_PTR id) override
    {
        // The timer goes before the script starts: a script may pump messages for longer than the
        // 30 ms interval, as the screenshot test does with 100 ms, and a live timer would then
        // enter it again.
        KillTimer(id);
        if (m_whenShown)
            m_whenShown(*this);
    }
    // The sender is found by its window handle in lp and then told apart by its item id. Commands
    // from anything but the two buttons go on to the base.
    BOOL OnCommand(WPARAM wp, LPARAM lp) override
    {
        CGUIItem* item = m_items.FindItemByHwnd(reinterpret_cast<HWND>(lp));
        if (item != nullptr && item->m_nItemId == BUTTON_POPUP_OK) {
            // The value given here is what DoModal returns, so a test can read from the result
            // which button was handled.
            EndDialog(IDOK);
            return TRUE;
        }
        if (item != nullptr && item->m_nItemId == BUTTON_POPUP_CANCEL) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        return CPopupBox::OnCommand(wp, lp);
    }
};

// A real click: press and release over the middle of the button, as the mouse would send them.
void Click(CWnd& button)
{
    // The messages are posted, not sent: this returns before the button has seen them, and they
    // are handled when the message loop runs again. Mouse messages carry client coordinates, so a
    // button of 50 x 20 gets the point (25, 10) wherever it stands in the panel.
    CRect client;
    button.GetClientRect(&client);
    LPARAM middle = MAKELPARAM(client.Width() / 2, client.Height() / 2);
    // The move comes before the press, so the button learns that the mouse is over it first, in
    // the order a hand would cause.
    button.PostMessage(WM_MOUSEMOVE, 0, middle);
    button.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, middle);
    button.PostMessage(WM_LBUTTONUP, 0, middle);
}

class Panels : public testing::Test {
protected:
    // Runs once per suite, not per test. PanelsDesktop is only another name for this class, but
    // its tests form a suite of their own, so the files are written again for them.
    static void SetUpTestSuite()
    {
        // The two halves differ in colour, so a pixel test has to know its side: left of x = 200
        // the bare background is RGB(30, 60, 90).
        WriteTestPicture(L"panel_bg.bmp", 400, 300,
                         [](int x, int) { return x < 200 ? RGB(30, 60, 90) : RGB(90, 60, 30); });
        // Round ends: the region is a stadium of 400 x 300.
        WriteTestPicture(L"panel_mask.bmp", 400, 300, [](int x, int y) {
            // dx is the distance from the straight middle part, columns 150 to 249, and is 0
            // inside it. The corner (2, 2) has dx = 148 and dy = -148; 2 * 148 * 148 = 43808 is
            // not below 22500, so it is white. At (200, 150) both are 0 and the pixel is black.
            int dx = x < 150 ? 150 - x : x > 249 ? x - 249 : 0;
            int dy = y - 150;
            return dx * dx + dy * dy < 150 * 150 ? RGB(0, 0, 0) : RGB(255, 255, 255);
        });
        WriteProgramFile(L"xml\\SizedPanel.xml", R"(<GUIPANEL><BACKGROUND>panel_bg.bmp</BACKGROUND>
            <MASK>panel_mask.bmp</MASK><BUTTONLIST><BUTTON name="BUTTON_POPUP_OK" caption="OK">
            <RECT left="10" top="10" right="50" bottom="20"/></BUTTON></BUTTONLIST></GUIPANEL>)");
        // The background exists but the mask file is never written, so this layout is found and
        // read, yet fails at one of its pictures.
        WriteProgramFile(L"xml\\NoMaskPanel.xml", R"(<GUIPANEL><BACKGROUND>panel_bg.bmp</BACKGROUND>
            <MASK>no_such_mask.bmp</MASK></GUIPANEL>)");
    }
};

TEST_F(Panels, APanelTakesItsSizeFromTheBackgroundAndItsShapeFromTheMask)
{
    CScriptedPopup popup(L"SizedPanel.xml");
    ASSERT_TRUE(popup.Create());
    CRect window;
    popup.GetWindowRect(&window);
    EXPECT_EQ(window, CRect(0, 0, 400, 300)) << "whatever size the template gives";
    EXPECT_EQ(popup.GetPanelRect().Size(), CSize(400, 300));
    // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
    // ERROR for a window without a region, so this also proves that a shape was set.
    HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(popup, shape), ERROR);
    // The expected shape is built from the same cached picture, and the two are compared as areas.
    // This region and the one above belong to the test, which deletes both.
    HRGN expected = CreateRegionFromBitmap(*GetSkinPicture("panel_mask.bmp"));
    EXPECT_TRUE(::EqualRgn(shape, expected));
    EXPECT_TRUE(::PtInRegion(shape, 200, 150));
    EXPECT_FALSE(::PtInRegion(shape, 2, 2)) << "white corners are outside";
    ::DeleteObject(shape);
    ::DeleteObject(expected);
    popup.DestroyWindow();
    // The popup object is on the stack and outlives its window, so it can still be asked: the
    // background object remains, but its picture is gone.
    EXPECT_TRUE(popup.GetBackground()->IsEmpty()) << "the pictures go with the window";
}

TEST_F(Panels, ItemsAreLoadedAtCreationAndBoundBeforeTheDialogsInitialisation)
{
    CScriptedPopup popup(L"SizedPanel.xml");
    ASSERT_TRUE(popup.Create());
    std::vector<std::string> expected{"create 3", "bind 3", "init"};
    EXPECT_EQ(popup.m_log, expected);
    EXPECT_NE(popup.m_ok, nullptr);
    EXPECT_EQ(popup.m_cancel, nullptr) << "a missing item is bound as null";
    popup.DestroyWindow();
}

TEST_F(Panels, APanelWhoseLayoutFailsStillComesUpWithAPlainFill)
{
    // The third letter tells the two layouts apart in the trace: 'S' in NoSuchPanel.xml, 'M' in
    // NoMaskPanel.xml.
    for (const wchar_t* layout : {L"NoSuchPanel.xml", L"NoMaskPanel.xml"}) {
        SCOPED_TRACE(testing::Message() << (layout[2] == L'S' ? "missing file" : "missing mask"));
        CScriptedPopup popup(layout);
        ASSERT_TRUE(popup.Create());
        CRect client;
        popup.GetClientRect(&client);
        EXPECT_GT(client.Width(), 0);
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        // ERROR is the expected answer here: the window has no region and so keeps its full
        // rectangle.
        EXPECT_EQ(::GetWindowRgn(popup, region), ERROR) << "rectangular";
        ::DeleteObject(region);
        // The plain fill is checked only where the panel has no background object at all.
        if (popup.GetBackground() == nullptr) {
            CDC dc;
            CBitmap canvas = MakeCanvas(client.Width(), client.Height());
            dc.CreateCompatibleDC(nullptr);
            // The guard is declared last and so ends first, while the bitmap and the DC it works
            // on still exist.
            CSelectGuard select(dc, canvas.GetSafeHandle());
            popup.PaintBackground(dc);
            EXPECT_EQ(::GetPixel(dc, client.Width() / 2, client.Height() / 2), PANEL_PLAIN_FILL);
        }
        popup.DestroyWindow();
    }
}

TEST_F(Panels, APanelWithoutALayoutTakesItsOwnRectangle)
{
    // A null layout leaves the constructor's rectangle as the only source of the size, 150 x 90.
    // There are no items, so binding has nothing to do.
    struct CPlainPanel : CGUIPanel {
        CPlainPanel() : CGUIPanel(CRect(0, 0, 150, 90), POPUP_TEMPLATE, nullptr) {}
        void BindItems() override {}
    } panel;
    ASSERT_TRUE(panel.Create());
    CRect window;
    panel.GetWindowRect(&window);
    EXPECT_EQ(window, CRect(0, 0, 150, 90));
    panel.DestroyWindow();
}

// Activation, focus and what the screen shows belong to the whole display.
using PanelsDesktop = Panels;

TEST_F(PanelsDesktop, ThePopupRunsModallyAndItsOkButtonClosesIt)
{
    struct Row {
        const char* name;
        bool ok;
        INT_PTR result;
    };
    // Each row gets a popup of its own, because a run ends with its dialog closed.
    for (const Row& row : {Row{"OK", true, IDOK}, Row{"Cancel", false, IDCANCEL}}) {
        SCOPED_TRACE(row.name);
        CScriptedPopup popup(L"SamplePopup.xml");
        bool clicked = false;
        popup.m_whenShown = [&](CScriptedPopup& shown) {
            CBitmapBtn* button = row.ok ? shown.m_ok : shown.m_cancel;
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(shown.IsWindowVisible());
            Click(*button);
            // Says only that the script ran to its end; the click itself is still waiting in the
            // queue. That it was handled shows in DoModal's result.
            clicked = true;
        };
        EXPECT_EQ(popup.DoModal(), row.result);
        EXPECT_TRUE(clicked);
    }
}

TEST_F(PanelsDesktop, ScreenshotOfTheSamplePopup)
{
    CScriptedPopup popup(L"SamplePopup.xml");
    // The picture is stored outside the program folder, in an artifacts folder beside it, which
    // has to exist for the save to succeed.
    std::wstring path = std::wstring(VESK_DIST_DIR) + L"\\..\\artifacts\\sample_popup.bmp";
    popup.m_whenShown = [&](CScriptedPopup& shown) {
        // Above the windows of tests that run beside this one; the mouse rests on the confirming button.
        ::SetWindowPos(shown, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // The hover state is set directly since no mouse is moved; the button shows it only after
        // the repaint that follows.
        shown.m_ok->m_hover = 1;
        shown.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpMessages(100);
        EXPECT_TRUE(SaveWindowScreenshot(shown, path));
        // No button is clicked in this script, so it must end the dialog itself or DoModal would
        // not return.
        shown.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(popup.DoModal(), IDCANCEL);
    EXPECT_NE(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PanelsDesktop, PicturesAndTextsWithoutInputAreDrawnByThePanel)
{
    WriteTestPicture(L"drawn_red.bmp", 40, 40, [](int, int) { return RGB(220, 0, 0); });
    // An all-black mask puts the whole 400 x 300 into the shape, so no tested pixel is cut away.
    WriteTestPicture(L"drawn_mask.bmp", 400, 300, [](int, int) { return RGB(0, 0, 0); });
    // A picture and a text the mouse has nothing to do with; a picture that takes clicks, one with a tooltip, one
    // hosting a button, and a text that takes clicks.
    WriteProgramFile(L"xml\\DrawnPanel.xml", R"(<GUIPANEL>
        <BACKGROUND>panel_bg.bmp</BACKGROUND><MASK>drawn_mask.bmp</MASK>
        <BITMAPLIST>
          <BITMAPITEM name="BITMAP_ICON_VESK">
            <RECT left="20" top="20" right="40" bottom="40"/><SBMN>drawn_red.bmp</SBMN></BITMAPITEM>
          <BITMAPITEM name="BITMAP_ICON_NULL" moveable="false">
            <RECT left="80" top="20" right="40" bottom="40"/><SBMN>drawn_red.bmp</SBMN></BITMAPITEM>
          <BITMAPITEM name="BITMAP_ICON_VESKDRAV" tooltip="Tip">
            <RECT left="140" top="20" right="40" bottom="40"/><SBMN>drawn_red.bmp</SBMN></BITMAPITEM>
          <BITMAPITEM name="BITMAP_BACKGROUND_RECT"><RECT left="20" top="200" right="100" bottom="60"/></BITMAPITEM>
        </BITMAPLIST>
        <BUTTONLIST>
          <BUTTON name="BUTTON_POPUP_OK" caption="OK" windowid="BITMAP_BACKGROUND_RECT">
            <RECT left="5" top="5" right="50" bottom="20"/></BUTTON>
        </BUTTONLIST>
        <TEXTLIST>
          <TEXTITEM name="TEXT_LOGO" textkey="IIIIIIII" fontclr="WHITE">
            <RECT left="20" top="100" right="150" bottom="30"/></TEXTITEM>
          <TEXTITEM name="TEXT_COLOR" textkey="Link" interactive="1">
            <RECT left="20" top="140" right="150" bottom="30"/></TEXTITEM>
        </TEXTLIST></GUIPANEL>)");
    CScriptedPopup popup(L"DrawnPanel.xml");
    ASSERT_TRUE(popup.Create());
    ::SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // The checks below read pixels from the screen, so the panel has to be painted first; pumping
    // lets the items with windows of their own paint too.
    popup.UpdateWindow();
    PumpMessages(100);

    // Only what the mouse has to reach, or what hosts other items, has a window.
    struct Row {
        const wchar_t* name;
        bool window;
    };
    for (const Row& row :
         {Row{L"BITMAP_ICON_VESK", false}, Row{L"BITMAP_ICON_NULL", true}, Row{L"BITMAP_ICON_VESKDRAV", true},
          Row{L"BITMAP_BACKGROUND_RECT", true}, Row{L"TEXT_LOGO", false}, Row{L"TEXT_COLOR", true}}) {
        SCOPED_TRACE(testing::Message() << row.name);
        CGUIItem* item = popup.m_items.FindItem(GetItemIdByName(row.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->HasWindow(), row.window);
        EXPECT_TRUE(item->IsShown());
    }
    // The two are BITMAP_ICON_VESK and TEXT_LOGO, the rows without a window above.
    EXPECT_EQ(popup.DrawnItems().Count(), 2u);

    // The panel draws them over its background: the picture where its rectangle is, the text in its colour.
    CGUIItem* picture = popup.m_items.FindItem(GetItemIdByName(L"BITMAP_ICON_VESK"));
    // In a layout's RECT, right and bottom give width and height: the picture starts at 20 and is
    // 40 wide, so it covers 20 to 59. Point 40 is inside it, 65 is past its edge.
    EXPECT_EQ(ScreenPixel(popup, 40, 40), RGB(220, 0, 0));
    EXPECT_EQ(ScreenPixel(popup, 65, 40), RGB(30, 60, 90)) << "nothing beside it";
    // Where the letters fall depends on the font, so a whole row is searched at y = 115, the
    // middle of the text's rectangle from 100 to 130. One pixel unlike the background is enough.
    bool textDrawn = false;
    for (int x = 20; x < 170 && !textDrawn; ++x)
        textDrawn = ScreenPixel(popup, x, 115) != RGB(30, 60, 90);
    EXPECT_TRUE(textDrawn);

    // Hidden, the background shows through again. An item that goes leaves the panel's list.
    picture->Show(false);
    EXPECT_FALSE(picture->IsShown());
    // Show only changes the state; the pixel can be read once the repaint it causes has been
    // pumped through.
    PumpMessages(100);
    EXPECT_EQ(ScreenPixel(popup, 40, 40), RGB(30, 60, 90));
    picture->Show(true);
    PumpMessages(100);
    EXPECT_EQ(ScreenPixel(popup, 40, 40), RGB(220, 0, 0));
    {
        // The inner block ends the item's life while the panel lives on. Its destructor has to
        // take it off the list, 3 back to 2, because the repaint below walks that list again.
        CBitmapItem extra;
        extra.DrawOnPanel(popup.DrawnItems(), popup, CRect(300, 20, 340, 60));
        EXPECT_EQ(popup.DrawnItems().Count(), 3u);
    }
    EXPECT_EQ(popup.DrawnItems().Count(), 2u);
    popup.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(ScreenPixel(popup, 40, 40), RGB(220, 0, 0));
    popup.DestroyWindow();
}

TEST_F(Panels, FramePanelDrawsItsBorderInsetByHalfItsWidth)
{
    CTestParent parent;
    struct Row {
        int width;
        CRect inner;
        COLORREF left, right, inside;
    };
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    // With width 3 the inner rectangle loses 3 on each side of 50 x 30, which gives (3, 3, 47,
    // 27). Width 0 draws no line, so the inner rectangle is the whole panel and all the pixels
    // stay black.
    for (const Row& row :
         {Row{3, CRect(3, 3, 47, 27), white, white, black}, Row{0, CRect(0, 0, 50, 30), black, black, black}}) {
        SCOPED_TRACE(row.width);
        CGenericPanel frame(row.width);
        ASSERT_TRUE(frame.Create(CRect(10, 10, 60, 40), &parent, nullptr));
        EXPECT_EQ(frame.GetInnerRect(), row.inner);
        CDC dc;
        CBitmap canvas = MakeCanvas(50, 30);
        dc.CreateCompatibleDC(nullptr);
        CSelectGuard select(dc, canvas.GetSafeHandle());
        frame.Draw(dc, CRect(0, 0, 50, 30));
        // Pen centres: 1 on the left and top, 48 and 28 on the right and bottom.
        EXPECT_EQ(::GetPixel(dc, 1, 15), row.left);
        EXPECT_EQ(::GetPixel(dc, 48, 15), row.right);
        EXPECT_EQ(::GetPixel(dc, 25, 1), row.left);
        EXPECT_EQ(::GetPixel(dc, 25, 28), row.right);
        // Columns 4 and 45 lie just within the inner rectangle, which spans 3 to 46, so a line
        // drawn too wide or too far in would show here.
        EXPECT_EQ(::GetPixel(dc, 4, 15), row.inside);
        EXPECT_EQ(::GetPixel(dc, 45, 15), row.inside);
        frame.DestroyWindow();
    }
}

TEST_F(Panels, FramePanelTakesTheFrameRectangleUnlessTheItemIsLarger)
{
    WriteTestPicture(L"panel_frame.bmp", 80, 60, [](int, int) { return RGB(50, 50, 50); });
    CTestParent parent;
    StateBitmaps frame;
    frame.normal = GetSkinPicture("panel_frame.bmp");
    // The frame is 80 x 60 and the first item 60 x 45, so the panel takes the frame's size. The
    // inner rectangle is then the item seen from the frame's corner: 30 - 20 = 10, 25 - 20 = 5, 90
    // - 20 = 70, 70 - 20 = 50.
    frame.rect = CRect(20, 20, 100, 80);
    CGenericPanel small(1);
    ASSERT_TRUE(small.Create(CRect(30, 25, 90, 70), &parent, &frame));
    CRect placed;
    small.GetWindowRect(&placed);
    EXPECT_EQ(placed.Size(), CSize(80, 60));
    EXPECT_EQ(small.GetInnerRect(), CRect(10, 5, 70, 50));
    // At 120 x 90 the item is larger than the frame and keeps its own rectangle. The inner
    // rectangle is all of it, not reduced by the border width of 1.
    CGenericPanel large(1);
    ASSERT_TRUE(large.Create(CRect(0, 0, 120, 90), &parent, &frame));
    large.GetWindowRect(&placed);
    EXPECT_EQ(placed.Size(), CSize(120, 90));
    EXPECT_EQ(large.GetInnerRect(), CRect(0, 0, 120, 90));
}

}  // namespace

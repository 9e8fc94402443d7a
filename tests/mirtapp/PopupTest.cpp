// The program's popups as a user meets them: made from the program folder's layouts, run modally, and driven with
// real key strokes and clicks while they are open.
#include <windows.h>

#include <array>
#include <string>

#include "MirtApp/popups/MirtNameEntryPopup.h"
#include "MirtApp/popups/MirtPopupBoxSingleKeyEntry.h"
#include "MirtApp/popups/MirtWarningDlg.h"
#include "MirtApp/popups/PopupItemIds.h"
#include "MirtApp/popups/SorlaSplashScreenDialog.h"
#include "gui/KeyStroke.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/RawInputRegistrar.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/BitmapItem.h"
#include "gui/widgets/EditItem.h"
#include "gui/widgets/EditItemSingleKeyInputMMO.h"
#include "gui/widgets/TextItem.h"
#include "tests/mirtapp/MainWindowSupport.h"
#include "tests/mirtapp/PopupTestSupport.h"

using namespace popup_ids;

namespace {

std::wstring TextOf(const CTextItem* item)
{
    CString text;
    if (item != nullptr)
        item->GetText(text);
    return text.Str();
}

class PopupDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepareProgramEnvironment(); }
    // Key-capture fields register raw input for their window; a field of an earlier test is gone.
    void SetUp() override { g_rawInputRegistrar.Unregister(); }
    void TearDown() override { g_rawInputRegistrar.Unregister(); }
};

// The user's ways of ending a warning, and the heading it shows with a message appended or the heading replaced.
TEST_F(PopupDesktop, WarningHeadingTakesTheMessageOrItsReplacementAndTheButtonsEndIt)
{
    struct Row {
        const char* name;
        const wchar_t* appended;
        const wchar_t* replacement;
        const wchar_t* heading;  // what the popup shows
        const char* action;      // "ok", "cancel" (clicks) or "escape"
        INT_PTR result;
    };
    const std::array rows{
        Row{"layout heading, OK clicked", nullptr, nullptr, L"Delete profile", "ok", IDOK},
        Row{"message appended, Cancel clicked", L": Gaming", nullptr, L"Delete profile: Gaming", "cancel", IDCANCEL},
        Row{"heading replaced, Esc pressed", L": Gaming", L"$PopupRestoreHeading", L"Restore defaults", "escape",
            IDCANCEL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMirtWarningDlg popup(nullptr, L"ConfirmDeletePopup.xml", row.appended);
        if (row.replacement)
            popup.SetMessage(row.replacement);
        std::wstring shown;
        INT_PTR result = RunPopupWithUser(popup, [&](HWND window) {
            shown = TextOf(popup.GetHeading());
            std::string action = row.action;
            CGUIItem* button = popup.m_items.FindItem(action == "ok" ? BUTTON_POPUP_OK : BUTTON_POPUP_CANCEL);
            if (action == "escape")
                (void)(FocusWithXdotool(window) && RunXdotool(L"key Escape"));
            else if (button != nullptr)
                (void)ClickWindow(button->m_hItemWnd);
        });
        EXPECT_EQ(shown, row.heading);
        EXPECT_EQ(result, row.result);
    }
}

// Typing runs into the edit's limit: the 21st and later characters never arrive; OK hands the name over.
TEST_F(PopupDesktop, ANameHasAtMostTwentyCharactersAndAnEmptyOneIsHandedBackAsSuch)
{
    struct Row {
        const char* name;
        const wchar_t* typed;
        const wchar_t* expected;
    };
    const std::array rows{
        Row{"25 characters typed", L"abcdefghijklmnopqrstuvwxy", L"abcdefghijklmnopqrst"},
        Row{"nothing typed", L"", L""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CString name = L"unchanged";
        CMirtNameEntryPopup popup(L"ProfileNamePopup.xml", nullptr, name);
        std::wstring shown;
        INT_PTR result = RunPopupWithUser(popup, [&](HWND window) {
            HWND edit = popup.GetEdit() ? popup.GetEdit()->m_hWnd : nullptr;
            if (!FocusWithXdotool(window) || edit == nullptr)
                return;
            std::wstring typed = row.typed;
            if (!typed.empty()) {
                RunXdotool(L"type --delay 15 " + typed);
                (void)WaitUntil([&] { return WindowText(edit).size() >= wcslen(row.expected); });
                Sleep(400);  // the strokes after the 20th
            }
            shown = WindowText(edit);
            if (CGUIItem* ok = popup.m_items.FindItem(BUTTON_POPUP_OK))
                (void)ClickWindow(ok->m_hItemWnd);
        });
        EXPECT_EQ(shown, row.expected);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(name.Str(), row.expected) << "the caller tests an empty name";
    }
}

// The rename popup names the profile in its heading; Esc leaves the caller's name as it was.
TEST_F(PopupDesktop, TheRenameHeadingNamesTheCurrentProfile)
{
    struct Row {
        const wchar_t* current;
        const wchar_t* heading;
    };
    for (const Row& row : {Row{L"Gaming", L"Rename profile: Gaming"}, Row{L"", L"Rename profile"}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.current)));
        CString name = row.current;
        CSorlaNameEntryPopup popup(L"ProfileRenamePopup.xml", nullptr, name);
        std::wstring shown;
        INT_PTR result = RunPopupWithUser(popup, [&](HWND window) {
            shown = TextOf(popup.GetHeading());
            (void)(FocusWithXdotool(window) && RunXdotool(L"key Escape"));
        });
        EXPECT_EQ(shown, row.heading);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(name.Str(), row.current);
    }
}

// Esc and Enter are keys like any other here: captured, never closing. OK waits for a key; Shift held with the key
// shows on its indicator, also when it is let go first; OK then hands the key over.
TEST_F(PopupDesktop, TheSingleKeyPopupCapturesEscAndEnterAndOkWaitsForAKey)
{
    SingleKeyEntryResult key;
    CMirtPopupBoxSingleKeyEntry popup(nullptr, &key);
    bool okEnabledBefore = true, openAfterEscape = false, openAfterEnter = false, okEnabledAfter = false;
    std::wstring escapeShown, enterShown;
    bool shiftShown = false;
    INT_PTR result = RunPopupWithUser(popup, [&](HWND window) {
        CEditItemSingleKeyInputMMO* edit = popup.GetKeyEdit();
        CBitmapBtn* ok = popup.GetOkButton();
        if (edit == nullptr || ok == nullptr || !FocusWithXdotool(window))
            return;
        okEnabledBefore = IsWindowEnabled(ok->m_hWnd) != FALSE;
        auto pressAndWait = [&](const wchar_t* keys, uint16_t scan) {
            RunXdotool(keys);
            (void)WaitUntil([&] { return edit->m_capturedScan == scan && edit->m_captureState == CAPTURE_RELEASED; });
            Sleep(2100);  // the field ignores a new key within a second (whole seconds) of the last capture
        };
        pressAndWait(L"key Escape", 0x01);
        escapeShown = WindowText(edit->m_hWnd);
        openAfterEscape = IsWindowVisible(window) != FALSE;
        okEnabledAfter = IsWindowEnabled(ok->m_hWnd) != FALSE;
        pressAndWait(L"key Return", 0x1C);
        enterShown = WindowText(edit->m_hWnd);
        openAfterEnter = IsWindowVisible(window) != FALSE;
        // xdotool lets Shift go before A: the key keeps the Shift it was pressed with.
        pressAndWait(L"key shift+a", 0x1E);
        shiftShown = popup.GetModifierBox(0) != nullptr && popup.GetModifierBox(0)->GetCheck() == 1;
        (void)ClickWindow(ok->m_hWnd);
    });
    EXPECT_FALSE(okEnabledBefore);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_FALSE(escapeShown.empty());
    EXPECT_TRUE(okEnabledAfter);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_NE(enterShown, escapeShown);
    EXPECT_TRUE(shiftShown);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(key.scanCode, 0x1E);
    EXPECT_EQ(key.virtualKey, 'A');
    EXPECT_EQ(key.modifiers & KEYFLAG_SHIFT, KEYFLAG_SHIFT);
    EXPECT_FALSE(key.keyText.IsEmpty());
}

// With nothing captured, OK (here the button's command, since the disabled button takes no click) keeps the popup
// open; Cancel then clears the caller's key.
TEST_F(PopupDesktop, TheSingleKeyPopupStaysOpenOnOkWithoutAKeyAndCancelClearsTheKey)
{
    SingleKeyEntryResult key;
    key.keyText = L"old";
    key.scanCode = 0x10;
    key.virtualKey = 'Q';
    key.modifiers = KEYFLAG_CTRL;
    CMirtPopupBoxSingleKeyEntry popup(nullptr, &key);
    bool openAfterOk = false;
    INT_PTR result = RunPopupWithUser(popup, [&](HWND window) {
        CBitmapBtn* ok = popup.GetOkButton();
        CGUIItem* cancel = popup.m_items.FindItem(BUTTON_POPUP_CANCEL);
        if (ok == nullptr || cancel == nullptr || !FocusWithXdotool(window))
            return;
        key.modifiers = 0;  // what a popup opened for a new key starts from
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(ok->m_hWnd), BN_CLICKED),
                     reinterpret_cast<LPARAM>(ok->m_hWnd));
        Sleep(200);
        openAfterOk = IsWindowVisible(window) != FALSE;
        (void)ClickWindow(cancel->m_hItemWnd);
    });
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(key.keyText.IsEmpty());
    EXPECT_EQ(key.scanCode, 0);
    EXPECT_EQ(key.virtualKey, 0);
    EXPECT_EQ(key.modifiers, 0);
}

// The splash from a layout that lacks some loading pictures: the missing ones are empty steps, never shown, and at
// most one picture shows at a time.
TEST_F(PopupDesktop, ASplashWithMissingFramesAnimatesOverThoseItHas)
{
    std::wstring file = TempLayoutFile(L"SplashFew.xml", R"xml(<ITEMLIST><BITMAPLIST>
        <BITMAPITEM name="BITMAP_LOADING1"><RECT left="0" top="0" right="48" bottom="48"/><SBMN>splash_loading_1.bmp</SBMN></BITMAPITEM>
        <BITMAPITEM name="BITMAP_LOADING2"><RECT left="0" top="0" right="48" bottom="48"/><SBMN>splash_loading_2.bmp</SBMN></BITMAPITEM>
        <BITMAPITEM name="BITMAP_LOADING7"><RECT left="0" top="0" right="48" bottom="48"/><SBMN>splash_loading_7.bmp</SBMN></BITMAPITEM>
        </BITMAPLIST></ITEMLIST>)xml");
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CSorlaSplashScreenDialog splash;
    ASSERT_TRUE(LoadLayoutFile(file.c_str(), &host, &splash.m_items, false));
    splash.BindItems();
    const auto& frames = splash.Frames();
    ASSERT_EQ(frames.size(), 10u);
    auto shown = [&] {
        int count = 0, at = -1;
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i] && (GetWindowLongPtrW(frames[i]->m_hWnd, GWL_STYLE) & WS_VISIBLE))
                ++count, at = int(i);
        return count > 1 ? -2 : at;
    };
    std::array<int, 20> seen{};
    for (int& step : seen) {
        step = shown();
        splash.StepFrame();
    }
    const std::array<int, 20> expected{0, 1, -1, -1, -1, -1, 6, -1, -1, -1, 0, 1, -1, -1, -1, -1, 6, -1, -1, -1};
    EXPECT_EQ(seen, expected);
}

// The splash runs until the start-up read closes it, from another thread, once it shows; its frames turn meanwhile.
TEST_F(PopupDesktop, TheSplashAnimatesUntilTheStartUpReadClosesIt)
{
    CSorlaSplashScreenDialog splash;
    size_t framesSeen = 0;
    INT_PTR result = RunPopupWithUser(splash, [&](HWND) {
        size_t first = splash.CurrentFrame();
        (void)WaitUntil([&] { return splash.CurrentFrame() != first; }, 2000);
        framesSeen = splash.CurrentFrame() != first ? 2 : 1;
        splash.CloseSplashWhenVisible();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(framesSeen, 2u);
    EXPECT_EQ(splash.Frames().size(), 10u);
}

}  // namespace

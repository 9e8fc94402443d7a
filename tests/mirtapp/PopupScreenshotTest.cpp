// What the user sees of every popup and of the splash, as the callers open them: written to
// build/screenshots/popup_<name>.png for people to look at.
#include <windows.h>

#include <array>
#include <string>

#include "MirtApp/popups/MirtNameEntryPopup.h"
#include "MirtApp/popups/MirtPopupBoxSingleKeyEntry.h"
#include "MirtApp/popups/MirtWarningDlg.h"
#include "MirtApp/popups/SorlaSplashScreenDialog.h"
#include "gui/RawInputRegistrar.h"
#include "gui/widgets/EditItem.h"
#include "gui/widgets/EditItemSingleKeyInputMMO.h"
#include "platform/ComInitGuard.h"
#include "tests/mirtapp/MainWindowSupport.h"
#include "tests/mirtapp/PopupTestSupport.h"

namespace {

// The longest name a profile or macro can have, as the callers append it.
constexpr const wchar_t* kLongName = L": Competitive Gaming";

// The pictures go to a folder beside the dist folder: NoMousePopup ends as
// screenshots\popup_NoMousePopup.png, one level above VESK_DIST_DIR.
std::wstring ScreenshotPath(const std::wstring& name)
{
    return std::wstring(VESK_DIST_DIR) + L"\\..\\screenshots\\popup_" + name + L".png";
}

// Lets the popup paint, saves it, then closes it as the window's close would.
void ShootAndClose(HWND window, const std::wstring& name, bool& saved)
{
    CComInitGuard com;  // the picture encoder, on the user's thread
    // This runs on the user's thread, so the popup's own modal loop goes on and can paint during
    // the sleep.
    Sleep(400);
    saved = SaveWindowPng(window, ScreenshotPath(name));
    // Closing does not depend on saved: a picture that failed must still end the modal loop, or
    // the test would never get past RunPopupWithUser.
    PostMessageW(window, WM_CLOSE, 0, 0);
}

// Raw input registration is shared by the whole program, so it is dropped on both sides of each
// test: a key field's registration must not outlive its window.
class PopupScreenshotDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepareProgramEnvironment(); }
    void SetUp() override { g_rawInputRegistrar.Unregister(); }
    void TearDown() override { g_rawInputRegistrar.Unregister(); }
};

TEST_F(PopupScreenshotDesktop, EveryWarningAsItsCallerOpensIt)
{
    // With both texts null the popup keeps the heading of its layout.
    struct Row {
        const wchar_t* file;
        const wchar_t* appended;     // ": " and a name, as the callers append it
        const wchar_t* replacement;  // the heading a caller puts in place of the layout's
    };
    const std::array rows{
        Row{L"NoMousePopup", nullptr, nullptr},
        Row{L"RestorePopup", nullptr, L"Restore defaults : Competitive Gami..."},
        Row{L"ProfileLimitReachedPopup", nullptr, L"Create profile"},
        Row{L"DuplicateProfileWarningPopup", kLongName, nullptr},
        Row{L"ExportProfileWarningPopup", kLongName, nullptr},
        Row{L"ImporttProfileWarningPopup", nullptr, L"Import profile"},
        Row{L"ImportProfileFailedPopup", nullptr, nullptr},
        Row{L"ImportMacroFailedPopup", nullptr, nullptr},
        Row{L"EmptyNamePopup", nullptr, nullptr},
        Row{L"DisallowDeletePopup", kLongName, nullptr},
        Row{L"ConfirmDeletePopup", kLongName, nullptr},
        Row{L"NoClickPopup", nullptr, nullptr},
        Row{L"DuplicateMacroWarningPopup", kLongName, nullptr},
        Row{L"DefaultDelayWarningPopup", nullptr, nullptr},
        Row{L"ExportMacroWarningPopup", kLongName, nullptr},
        Row{L"ConfirmDeleteMacroPopup", kLongName, nullptr},
        Row{L"SelectApplicationWarningPopup", kLongName, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.file)));
        // The heading is settled before the popup runs: DuplicateProfileWarningPopup loads
        // DuplicateProfileWarningPopup.xml and gets ": Competitive Gaming" appended.
        CMirtWarningDlg popup(nullptr, (std::wstring(row.file) + L".xml").c_str(), row.appended);
        if (row.replacement)
            popup.SetMessage(row.replacement);
        // Starts false for each row, so a popup whose callback never ran fails the check below.
        bool saved = false;
        EXPECT_EQ(RunPopupWithUser(popup, [&](HWND window) { ShootAndClose(window, row.file, saved); }), IDCANCEL);
        EXPECT_TRUE(saved);
    }
}

TEST_F(PopupScreenshotDesktop, TheNamePopupsWithANameTyped)
{
    struct Row {
        const wchar_t* file;
        const wchar_t* current;  // the rename popup's current name
    };
    for (const Row& row : {Row{L"ProfileNamePopup", L""}, Row{L"MacroNamePopup", L""},
                           Row{L"ProfileRenamePopup", L"Competitive Gaming"}}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.file)));
        // Declared before the popup that is given it, so it is destroyed after the popup.
        CString name = row.current;
        std::wstring file = std::wstring(row.file) + L".xml";
        std::unique_ptr<CMirtNameEntryPopup> popup;
        // An empty current name picks the plain name popup; only the ProfileRenamePopup row, with
        // "Competitive Gaming", takes the rename one.
        if (*row.current)
            popup = std::make_unique<CSorlaNameEntryPopup>(file.c_str(), nullptr, name);
        else
            popup = std::make_unique<CMirtNameEntryPopup>(file.c_str(), nullptr, name);
        bool saved = false;
        RunPopupWithUser(*popup, [&](HWND window) {
            HWND edit = popup->GetEdit() ? popup->GetEdit()->m_hWnd : nullptr;
            // Without an edit or the focus the typing is skipped, yet the popup is still shot and
            // closed.
            if (edit != nullptr && FocusWithXdotool(window)) {
                // The inner quotes keep the name with its space one argument. Its 16 characters
                // fit the name field's limit of twenty, so the wait can match the whole text.
                RunXdotool(L"type --delay 10 \"Tournament Night\"");
                (void)WaitUntil([&] { return WindowText(edit) == L"Tournament Night"; });
            }
            ShootAndClose(window, row.file, saved);
        });
        EXPECT_TRUE(saved);
    }
}

TEST_F(PopupScreenshotDesktop, TheSingleKeyPopupWithCtrlAHeld)
{
    SingleKeyEntryResult key;
    CMirtPopupBoxSingleKeyEntry popup(nullptr, &key);
    bool saved = false;
    RunPopupWithUser(popup, [&](HWND window) {
        if (popup.GetKeyEdit() != nullptr && FocusWithXdotool(window)) {
            // Ctrl goes down and stays down while A is pressed and released, so the picture is
            // taken with Ctrl still held. The wait looks for 0x1E, the scan code of A.
            RunXdotool(L"keydown Control_L key a");
            (void)WaitUntil([&] { return popup.GetKeyEdit()->m_capturedScan == 0x1E; });
        }
        ShootAndClose(window, L"SingleKeyPopup", saved);
        // Outside the condition, so that it runs on every path: a Ctrl left down in the X server
        // would turn the keys of later tests into shortcuts.
        RunXdotool(L"keyup Control_L");
    });
    EXPECT_TRUE(saved);
}

TEST_F(PopupScreenshotDesktop, TheSplash)
{
    CSorlaSplashScreenDialog splash;
    bool saved = false;
    // The splash has no button to press here; the WM_CLOSE posted after the picture ends it.
    RunPopupWithUser(splash, [&](HWND window) { ShootAndClose(window, L"SplashScreen", saved); });
    EXPECT_TRUE(saved);
}

}  // namespace

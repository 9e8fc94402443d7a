// The system open and save dialogs, run for real: a second thread waits for the dialog, checks what it shows, gives
// it the keyboard focus and types a file name with xdotool, as a user would, then presses Enter.
#include "platform/FileDialog.h"
#include "platform/Wnd.h"
#include "tests/support/RealInput.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <thread>

namespace {

struct DialogSeen {
    DWORD thread = 0;
    HWND dialog = nullptr;
    HWND owner = nullptr;
    std::wstring fileType;  // the selected entry of the file-type box
};

BOOL CALLBACK FindFileDialog(HWND wnd, LPARAM param)
{
    wchar_t name[16] = {};
    ::GetClassNameW(wnd, name, 16);
    if (::lstrcmpW(name, L"#32770") != 0 || !::IsWindowVisible(wnd))
        return TRUE;
    reinterpret_cast<DialogSeen*>(param)->dialog = wnd;
    return FALSE;
}

// The dialog runs on the test thread: this one only reads it, polling its file-name box for up to ten seconds.
bool WaitForFileNameText(HWND dialog, const std::wstring& text)
{
    for (int i = 0; i < 200; ++i) {
        wchar_t shown[MAX_PATH] = {};
        ::GetDlgItemTextW(dialog, cmb13, shown, MAX_PATH);
        if (text == shown)
            return true;
        ::Sleep(50);
    }
    return false;
}

// What the user does: waits up to ten seconds for the dialog, reads it, then types the text and presses the key.
// A dialog that cannot be given the focus is cancelled, so the test never hangs.
void TypeIntoDialog(DialogSeen* seen, std::wstring text, std::wstring finalKey)
{
    for (int i = 0; i < 200 && seen->dialog == nullptr; ++i) {
        ::Sleep(50);
        ::EnumThreadWindows(seen->thread, &FindFileDialog, reinterpret_cast<LPARAM>(seen));
    }
    if (seen->dialog == nullptr)
        return;
    seen->owner = ::GetWindow(seen->dialog, GW_OWNER);
    HWND types = ::GetDlgItem(seen->dialog, cmb1);
    wchar_t shown[128] = {};
    ::GetWindowTextW(types, shown, 128);
    seen->fileType = shown;
    auto xWindow = reinterpret_cast<uintptr_t>(::GetPropW(seen->dialog, L"__wine_x11_whole_window"));
    if (xWindow == 0 || !RunXdotool(L"windowfocus " + std::to_wstring(xWindow))) {
        ::PostMessageW(seen->dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    ::Sleep(500);  // the focus reaches the dialog's thread
    // Wine does not wait for a host program to finish, so each step waits for what it should have caused.
    if (!text.empty()) {
        RunXdotool(L"type --delay 20 \"" + text + L"\"");
        if (!WaitForFileNameText(seen->dialog, text)) {
            ::PostMessageW(seen->dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return;
        }
    }
    RunXdotool(L"key " + finalKey);
}

std::wstring TempFolder()
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    std::filesystem::path folder = std::filesystem::path(temp) / L"vesk-filedialog";
    std::filesystem::create_directories(folder);
    return folder.wstring();
}

// The owner passed is a child; the dialog must belong to its top-level window.
class FileDialogDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_top.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, CRect(10, 10, 200, 200), nullptr, 0));
        ASSERT_TRUE(m_child.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &m_top, 7));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    // Runs the dialog while the user types; the dialog's result.
    INT_PTR RunTyping(CFileDialog& dialog, const std::wstring& text, const std::wstring& finalKey)
    {
        m_seen.thread = ::GetCurrentThreadId();
        std::thread user(&TypeIntoDialog, &m_seen, text, finalKey);
        INT_PTR result = dialog.DoModal();
        user.join();
        return result;
    }
    CWnd m_top;
    CWnd m_child;
    DialogSeen m_seen;
    std::wstring m_folder = TempFolder();
};

TEST_F(FileDialogDesktop, OpenAndSaveReturnTheTypedPath)
{
    std::wstring existing = m_folder + L"\\chosen.tkp";
    ::CloseHandle(::CreateFileW(existing.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    struct Row {
        const char* name;
        bool open;
        std::wstring typed;
        const wchar_t* key;
        INT_PTR result;
        std::wstring expected;  // the path read back after OK
    };
    const std::array rows{
        Row{"open, the full path typed", true, existing, L"Return", IDOK, existing},
        Row{"save, a name in the initial folder gets the default extension", false, L"saved", L"Return", IDOK,
            m_folder + L"\\saved.tkp"},
        Row{"open, cancelled", true, L"", L"Escape", IDCANCEL, L""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_seen = DialogSeen{};
        CFileDialog dialog(row.open, L"tkp", L".tkp", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                           L"tkp Profile Files (*.tkp)|*.tkp||", &m_child);
        dialog.SetInitialFolder(m_folder.c_str());
        ASSERT_EQ(RunTyping(dialog, row.typed, row.key), row.result);
        EXPECT_EQ(m_seen.owner, m_top.m_hWnd);
        EXPECT_EQ(m_seen.fileType, L"tkp Profile Files (*.tkp)");
        if (row.result == IDOK) {
            EXPECT_EQ(std::wstring(dialog.GetPathName()), row.expected);
            EXPECT_EQ(std::wstring(dialog.GetFileName()), row.expected.substr(m_folder.size() + 1));
            EXPECT_EQ(std::wstring(dialog.GetFileExt()), L"tkp");
        }
    }
}

}  // namespace

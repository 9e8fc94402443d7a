// The tray program itself, started from the program folder: one instance, the menu's commands and the mouse's
// launch requests reach it, it follows a model pulled out and plugged in, and "Close Tray Icon" ends it. One test, so that no two instances race for the
// single-instance mutex when tests run side by side.
#include "SysTrayTestSupport.h"
#include "tests/support/DevSimCalls.h"
#include "tests/support/ShellDesktop.h"

#include "SysTray/Resource.h"
#include "SysTray/TrayMessages.h"
#include "platform/Handle.h"

#include <wtsapi32.h>

namespace {

struct Found {
    DWORD processId;
    HWND window;
};

BOOL CALLBACK FindTrayWindow(HWND window, LPARAM param)
{
    auto* found = reinterpret_cast<Found*>(param);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    wchar_t className[16] = {}, title[32] = {};
    GetClassNameW(window, className, 16);
    GetWindowTextW(window, title, 32);
    if (processId != found->processId || wcscmp(className, L"#32770") || wcscmp(title, L"VeskDravSysTray"))
        return TRUE;
    found->window = window;
    return FALSE;
}

CHandle StartTray()
{
    std::wstring exe = std::wstring(VESK_DIST_DIR) + L"\\VeskDravSysTray.exe";
    std::wstring command = L"\"" + exe + L"\"";
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, VESK_DIST_DIR, &si, &pi))
        return CHandle();
    CloseHandle(pi.hThread);
    return CHandle(pi.hProcess);
}

// Points the programs' real "InstallDir" at an empty folder for one test and puts the old value back: the program
// folder holds the configuration program, which the tray's commands would start.
class CInstallDirElsewhere {
public:
    CInstallDirElsewhere()
    {
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Tovak\\Vesk", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &m_key, nullptr);
        wchar_t old[MAX_PATH + 1] = {};
        DWORD size = sizeof(old) - sizeof(wchar_t);
        m_hadValue = RegQueryValueExW(m_key, L"InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) ==
                     ERROR_SUCCESS;
        m_old = old;
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, temp);
        std::wstring empty = std::wstring(temp) + L"vesk-empty-install";
        CreateDirectoryW(empty.c_str(), nullptr);
        Set(empty + L"\\");
    }
    ~CInstallDirElsewhere()
    {
        if (m_hadValue)
            Set(m_old);
        else
            RegDeleteValueW(m_key, L"InstallDir");
        RegCloseKey(m_key);
    }

private:
    void Set(const std::wstring& value)
    {
        RegSetValueExW(m_key, L"InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

    HKEY m_key = nullptr;
    bool m_hadValue = false;
    std::wstring m_old;
};

}  // namespace

using TrayProgramTest = TrayTest;

TEST_F(TrayProgramTest, RunsOnceFollowsCommandsAndEventsAndCloses)
{
    CInstallDirElsewhere installDir;
    CHandle tray = StartTray();
    ASSERT_TRUE(tray);
    Found found{GetProcessId(tray.Get()), nullptr};
    ASSERT_TRUE(PumpUntil([&] { return !EnumWindows(FindTrayWindow, reinterpret_cast<LPARAM>(&found)); }, 15000));
    PumpMessagesFor(500);  // its start-up connections are made

    CHandle second = StartTray();
    ASSERT_TRUE(second);
    ASSERT_EQ(WaitForSingleObject(second.Get(), 10000), WAIT_OBJECT_0) << "a second instance ends at once";
    DWORD code = 1;
    GetExitCodeProcess(second.Get(), &code);
    EXPECT_EQ(code, 0u);

    SendMessageW(found.window, WM_COMMAND, ID_PROFILE1 + 3, 0);  // no menu built yet: nothing
    EXPECT_EQ(ActiveName(), L"Profile 1");
    // The configuration program is not in the folder InstallDir names: the double click starts nothing and fails quietly.
    SendMessageW(found.window, UM_TRAYNOTIFY, kTrayIconId, WM_LBUTTONDBLCLK);
    SendMessageW(found.window, WM_COMMAND, ID_LOAD_CONFIGURATOR, 0);
    EXPECT_EQ(WaitForSingleObject(tray.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

    const std::wstring program = MakeMarkerProgram(L"from the mouse.exe");
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventApplication, 1, 0, program.c_str()));
    EXPECT_TRUE(PumpUntil([&] { return FileExists(program + L".ran"); }, 10000)) << "events reach the other process";

    PostMessageW(found.window, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
    EXPECT_TRUE(PumpUntil([&] { return Dump().find(L"recording mode 1") != std::wstring::npos; }, 5000));
    PostMessageW(found.window, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);

    // Plugged in and pulled out while it runs: the stand-in tells every window as the system does. The wireless
    // mouse goes and the wired one stays: the recording light is put out there and the connections move to it.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(static_cast<DWORD>(Model::WiredMouse), TRUE));
    CDevSimCalls calls(m_control.Get());
    calls.Clear();
    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(static_cast<DWORD>(Model::WirelessMouse), FALSE));
    EXPECT_FALSE(calls.CallsOf(L"ILed::TurnOff").empty()) << calls.Narrow();
    const std::wstring fromWired = MakeMarkerProgram(L"from the wired mouse.exe");
    ASSERT_HRESULT_SUCCEEDED(
        m_control->RaiseEvent(static_cast<DWORD>(Model::WiredMouse), kSimEventApplication, 1, 0, fromWired.c_str()));
    EXPECT_TRUE(PumpUntil([&] { return FileExists(fromWired + L".ran"); }, 10000)) << "connected to the wired mouse";
    // Nothing attached, then the wireless mouse plugged in again: connected to it once more.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(static_cast<DWORD>(Model::WiredMouse), FALSE));
    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(static_cast<DWORD>(Model::WirelessMouse), TRUE));
    const std::wstring replugged = MakeMarkerProgram(L"after the plug.exe");
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventApplication, 1, 0, replugged.c_str()));
    EXPECT_TRUE(PumpUntil([&] { return FileExists(replugged + L".ran"); }, 10000)) << "connected again after the plug";

    PostMessageW(found.window, WM_COMMAND, ID_CLOSE_TRAY_ICON, 0);
    ASSERT_EQ(WaitForSingleObject(tray.Get(), 15000), WAIT_OBJECT_0);
    GetExitCodeProcess(tray.Get(), &code);
    EXPECT_EQ(code, 0u);
}

namespace {

// The tray program in a Wine desktop with a taskbar: the on-screen displays it shows put no button there.
TEST_F(TrayProgramTest, TheOnScreenDisplaysPutNoButtonOnTheTaskbar)
{
    CInstallDirElsewhere installDir;
    CShellDesktop desktop;
    ASSERT_TRUE(desktop.Start(std::wstring(VESK_DIST_DIR) + L"\\VeskDravSysTray.exe"));
    HWND tray = desktop.WaitForWindow(L"#32770", 20000, L"VeskDravSysTray", true);
    ASSERT_NE(tray, nullptr);
    // The tray connects to the mouse's events while it starts: the events are raised until a display shows.
    HWND shown = nullptr;
    for (int i = 0; i < 30 && shown == nullptr; ++i) {
        ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventProfile, 0, 0, nullptr));
        ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventDpi, 1600, 1600, nullptr));
        shown = desktop.WaitForWindow(L"mvs_osd", 500);
        if (shown == nullptr)
            shown = desktop.WaitForWindow(L"mvs_osdslider", 0);
    }
    ASSERT_NE(shown, nullptr) << "a display showed";
    Sleep(300);  // the taskbar takes the new window
    EXPECT_FALSE(desktop.HasTaskbarButton(shown));
    EXPECT_FALSE(desktop.HasTaskbarButton(tray)) << "nor has the hidden window";
}

}  // namespace

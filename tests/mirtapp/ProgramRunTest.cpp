// VeskDravConfig started for real: its window, the single-instance rule, the charging dock's splash, and a clean end.
// The program runs with a private stand-in state and an install folder without the tray program, so no tray
// program is started beside it.
#include "MirtApp/SingleInstance.h"
#include "ProgramProcess.h"

#include "MirtApp/ProgramTitle.h"
#include "tests/mirtapp/MainWindowSupport.h"
#include "tests/mirtapp/PopupTestSupport.h"
#include "tests/support/ShellDesktop.h"

#include <gtest/gtest.h>

namespace {

constexpr DWORD kWindowWaitMs = 30000;

std::wstring TempFolder()
{
    wchar_t path[MAX_PATH];
    GetTempPathW(MAX_PATH, path);
    return path;
}

class ProgramRunDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CreateDirectoryW(EmptyInstallDir().c_str(), nullptr); }
    static std::wstring EmptyInstallDir() { return TempFolder() + L"vesk-mirtapp-no-tray"; }

    void SetUp() override
    {
        ASSERT_TRUE(DevSimCtl(L"reset"));
        for (const wchar_t* model : {L"wireless", L"dock", L"wired"})
            DevSimCtl(std::wstring(L"detach ") + model);
    }

    bool StartProgram(CProgramProcess& program) { return program.Start(DistPath(L"VeskDravConfig.exe")); }

    // The window or one of its items has the keyboard focus of the window's thread (within a short wait).
    static bool HasFocus(HWND window)
    {
        GUITHREADINFO info{sizeof info};
        for (int i = 0; i < 100; ++i, Sleep(20))
            if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
                (info.hwndFocus == window || IsChild(window, info.hwndFocus)))
                return true;
        return false;
    }

    // Closes the main window the way the system does and expects the program to end cleanly.
    static void CloseAndExpectCleanEnd(CProgramProcess& program, HWND window)
    {
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitExit(kWindowWaitMs), 0u);
    }

    CScopedAppRegistryValue m_installDir{L"InstallDir", EmptyInstallDir() + L"\\"};
    CScopedAppRegistryValue m_language{L"Language", L"English"};
};

TEST_F(ProgramRunDesktop, ShowsItsMainWindowWithAMouseAndEndsCleanly)
{
    for (const wchar_t* attach : {L"wireless", L"wired"}) {
        SCOPED_TRACE(attach);
        SetUp();
        ASSERT_TRUE(DevSimCtl(std::wstring(L"attach ") + attach));
        CProgramProcess program;
        ASSERT_TRUE(StartProgram(program));
        HWND window = program.WaitForWindow(kSingleInstanceClass, kWindowWaitMs);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(HasFocus(window)) << "keys go to the shown window";
        CloseAndExpectCleanEnd(program, window);
    }
}

// Without a mouse only the no-mouse popup shows, under the program's title; its OK ends the program.
TEST_F(ProgramRunDesktop, WithoutAMouseOnlyTheNoMousePopupShowsAndItsOkEndsTheProgram)
{
    CProgramProcess program;
    ASSERT_TRUE(StartProgram(program));
    HWND popup = program.WaitForWindow(L"#32770", kWindowWaitMs);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(WindowText(popup), std::wstring(kProgramTitle)) << "its taskbar button names the program";
    EXPECT_EQ(program.FindWindowOfProcess(kSingleInstanceClass), nullptr) << "no main window behind it";
    EXPECT_TRUE(HasFocus(popup));
    PrepareProgramEnvironment();  // the screenshot's encoder
    EXPECT_TRUE(SaveWindowPng(popup, DistPath(L"..\\screenshots\\no_mouse_at_start.png")));
    HWND ok = OnlyButtonOf(popup);
    ASSERT_NE(ok, nullptr) << "the popup's one button";
    ASSERT_TRUE(ClickWindow(ok));
    EXPECT_EQ(program.WaitExit(kWindowWaitMs), 0u);
}

TEST_F(ProgramRunDesktop, ASecondStartEndsAndLeavesTheFirstInstanceAlone)
{
    ASSERT_TRUE(DevSimCtl(L"attach wired"));
    CProgramProcess first;
    ASSERT_TRUE(StartProgram(first));
    HWND window = first.WaitForWindow(kSingleInstanceClass, kWindowWaitMs);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_MINIMIZE);

    CProgramProcess second;
    ASSERT_TRUE(StartProgram(second));
    EXPECT_EQ(second.WaitExit(kWindowWaitMs), 0u);
    EXPECT_EQ(second.FindWindowOfProcess(nullptr), nullptr);
    // The first instance came back from the task bar.
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(first.WaitExit(0), STILL_ACTIVE);
    CloseAndExpectCleanEnd(first, window);
}

TEST_F(ProgramRunDesktop, TheDockShowsTheSplashUntilItIsReadyThenTheMainWindow)
{
    ASSERT_TRUE(DevSimCtl(L"attach dock"));
    ASSERT_TRUE(DevSimCtl(L"ready 0"));
    CProgramProcess program;
    ASSERT_TRUE(StartProgram(program));
    HWND splash = program.WaitForWindow(L"#32770", kWindowWaitMs);
    ASSERT_NE(splash, nullptr);
    Sleep(500);
    EXPECT_EQ(program.FindWindowOfProcess(kSingleInstanceClass), nullptr);

    // The link comes up at once: the dock is ready and reports its firmware version.
    ASSERT_TRUE(DevSimCtl(L"link-delay 0"));
    ASSERT_TRUE(DevSimCtl(L"ready 1"));
    HWND window = program.WaitForWindow(kSingleInstanceClass, kWindowWaitMs);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindow(splash));
    CloseAndExpectCleanEnd(program, window);
}

// In a Wine desktop with a taskbar, the splash's button there says whose it is.
TEST_F(ProgramRunDesktop, TheSplashsTaskbarButtonNamesTheProgram)
{
    PrepareProgramEnvironment();  // the screenshot's encoder
    ASSERT_TRUE(DevSimCtl(L"attach dock"));
    ASSERT_TRUE(DevSimCtl(L"ready 0"));
    CShellDesktop desktop;
    ASSERT_TRUE(desktop.Start(DistPath(L"VeskDravConfig.exe")));
    HWND splash = desktop.WaitForWindow(L"#32770", kWindowWaitMs);
    ASSERT_NE(splash, nullptr);
    wchar_t title[64] = {};
    GetWindowTextW(splash, title, 64);
    EXPECT_STREQ(title, kProgramTitle);
    Sleep(300);  // the taskbar takes the new window
    EXPECT_TRUE(desktop.HasTaskbarButton(splash));
    EXPECT_TRUE(SaveWindowPng(GetDesktopWindow(), DistPath(L"..\\screenshots\\splash_taskbar.png")));
}

TEST_F(ProgramRunDesktop, ClosingTheSplashBeforeTheDockAnswersEndsTheProgramWithoutItsWindow)
{
    ASSERT_TRUE(DevSimCtl(L"attach dock"));
    ASSERT_TRUE(DevSimCtl(L"ready 0"));
    CProgramProcess program;
    ASSERT_TRUE(StartProgram(program));
    HWND splash = program.WaitForWindow(L"#32770", kWindowWaitMs);
    ASSERT_NE(splash, nullptr);
    PostMessageW(splash, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitExit(kWindowWaitMs), 0u);
    EXPECT_EQ(FindWindowW(kSingleInstanceClass, nullptr), nullptr);
}

}  // namespace

// Two starts at the same moment: the first one's guard is held for its whole life, so exactly one main window
// opens, and the other start brings it forward and ends. Several times, since it is a race.
TEST_F(ProgramRunDesktop, TwoStartsAtTheSameMomentOpenOneMainWindow)
{
    ASSERT_TRUE(DevSimCtl(L"attach wired"));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        CProgramProcess a, b;
        ASSERT_TRUE(StartProgram(a));
        ASSERT_TRUE(StartProgram(b));
        CProgramProcess* shown = nullptr;
        CProgramProcess* other = nullptr;
        const ULONGLONG end = GetTickCount64() + kWindowWaitMs;
        while (shown == nullptr && GetTickCount64() < end) {
            if (a.FindWindowOfProcess(kSingleInstanceClass))
                shown = &a, other = &b;
            else if (b.FindWindowOfProcess(kSingleInstanceClass))
                shown = &b, other = &a;
            else
                Sleep(20);
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(other->WaitExit(kWindowWaitMs), 0u) << "the second start ends";
        EXPECT_EQ(other->FindWindowOfProcess(nullptr), nullptr);
        HWND window = shown->FindWindowOfProcess(kSingleInstanceClass);
        ASSERT_NE(window, nullptr);
        CloseAndExpectCleanEnd(*shown, window);
    }
}

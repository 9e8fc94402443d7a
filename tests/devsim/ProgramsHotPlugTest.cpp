// The configuration program started for real hears the stand-in pull its mouse out as from the system: it says the
// mouse is gone and ends. (The tray program's side is in the tray's tests.)
#include "DevSimTestSupport.h"
#include "MirtApp/SingleInstance.h"
#include "tests/mirtapp/ProgramProcess.h"
#include "tests/support/RealInput.h"

namespace {

constexpr DWORD kWaitMs = 30000;

class ProgramsHotPlugDesktop : public DevSimTest {
protected:
    static std::wstring EmptyInstallDir()
    {
        const std::wstring folder = TempPath(L"vesk-devsim-no-tray");
        CreateDirectoryW(folder.c_str(), nullptr);
        return folder + L"\\";
    }
    // The program folder holds the tray program, which the configuration program would start.
    CScopedAppRegistryValue m_installDir{L"InstallDir", EmptyInstallDir()};
    CScopedAppRegistryValue m_language{L"Language", L"English"};
};

TEST_F(ProgramsHotPlugDesktop, TheConfigurationProgramSaysItsMouseIsGoneWhenItIsPulledOutAndEnds)
{
    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(static_cast<DWORD>(Model::WirelessMouse), TRUE));
    CProgramProcess program;
    ASSERT_TRUE(program.Start(DistPath(L"VeskDravConfig.exe")));
    HWND window = program.WaitForWindow(kSingleInstanceClass, kWaitMs);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(program.FindWindowOfProcess(L"#32770"), nullptr);

    // Plugging another model in changes nothing for the running window.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(static_cast<DWORD>(Model::WiredMouse), TRUE));
    Sleep(300);
    EXPECT_EQ(program.FindWindowOfProcess(L"#32770"), nullptr);
    EXPECT_EQ(program.WaitExit(0), static_cast<DWORD>(STILL_ACTIVE));

    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(static_cast<DWORD>(Model::WirelessMouse), FALSE));
    HWND popup = program.WaitForWindow(L"#32770", kWaitMs);
    ASSERT_NE(popup, nullptr) << "the no-mouse popup";
    HWND ok = OnlyButtonOf(popup);
    ASSERT_NE(ok, nullptr) << "the popup's one button";
    ASSERT_TRUE(ClickWindow(ok));
    EXPECT_EQ(program.WaitExit(kWaitMs), 0u) << "the program ends once the user has read it";
}

}  // namespace

#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An application whose InitInstance result is chosen by the test; with TRUE it opens a main window that
// closes itself as soon as the loop runs.
class CTestApp : public CWinApp {
public:
    explicit CTestApp(BOOL initResult) : m_initResult(initResult) {}
    std::vector<std::string> log;

    BOOL InitInstance() override
    {
        log.push_back("InitInstance");
        if (!m_initResult)
            return FALSE;
        if (!m_main.CreateEx(0, nullptr, L"main", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0))
            return FALSE;
        m_pMainWnd = &m_main;
        m_main.PostMessage(WM_CLOSE);
        return TRUE;
    }
    int Run() override
    {
        log.push_back("Run");
        return CWinApp::Run();
    }
    int ExitInstance() override
    {
        log.push_back("ExitInstance");
        return 9;
    }

private:
    BOOL m_initResult;
    CWnd m_main;
};

TEST(CWinApp, EntryRunsTheLoopOnlyWhenInitInstanceSucceeds)
{
    {
        CTestApp app(FALSE);
        EXPECT_EQ(&app, AfxGetApp());
        EXPECT_EQ(9, AfxWinMain(GetModuleHandleW(nullptr), L"", SW_SHOWNORMAL));
        EXPECT_EQ((std::vector<std::string>{"InitInstance", "ExitInstance"}), app.log);
    }
    EXPECT_EQ(nullptr, AfxGetApp());
    {
        CTestApp app(TRUE);
        EXPECT_EQ(9, AfxWinMain(GetModuleHandleW(nullptr), L"/x", SW_SHOWNORMAL));
        EXPECT_EQ((std::vector<std::string>{"InitInstance", "Run", "ExitInstance"}), app.log);
        EXPECT_EQ(nullptr, app.m_pMainWnd);  // cleared when the main window went
        EXPECT_STREQ(L"/x", app.m_lpCmdLine);
    }
}

TEST(CWinApp, WithoutAnApplicationTheEntryFails)
{
    EXPECT_EQ(-1, AfxWinMain(GetModuleHandleW(nullptr), L"", SW_SHOWNORMAL));
}

}  // namespace

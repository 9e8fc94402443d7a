/*
 * Ties the one application object to the program entry. Its constructor registers it in g_pApp,
 * AfxWinMain finds it there, stores the start parameters and runs it on the calling thread. The
 * object must therefore be constructed before AfxWinMain is called.
 */
#include "platform/WinApp.h"

#include "platform/Log.h"
#include "platform/Module.h"
#include "platform/Wnd.h"

namespace {

CWinApp* g_pApp = nullptr;

}  // namespace

CWinApp::CWinApp(const wchar_t* appName) : m_hInstance(AfxGetInstanceHandle()), m_pszAppName(appName)
{
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::RunMainThread() noexcept
{
    // Must come before InitInstance, so that AfxGetMainWnd finds this object from there on.
    AttachToCurrentThread();
    try {
        if (!InitInstance())
            return ExitInstance();
        return Run();
    } catch (...) {
        LogMessage(L"exception left the application");
        return -1;
    }
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* thread = CWinThread::GetCurrent();
    return thread ? thread->m_pMainWnd : nullptr;
}

int AfxWinMain(HINSTANCE instance, const wchar_t* commandLine, int showCommand)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_hInstance = instance;
    app->m_lpCmdLine = commandLine ? commandLine : L"";
    app->m_nCmdShow = showCommand;
    return app->RunMainThread();
}

// The tray program's application object: one instance per session, the hidden window as the main window.
#include "SysTray/MirtSysTrayDlg.h"
#include "SysTray/Resource.h"
#include "platform/CommonControls.h"
#include "platform/Handle.h"
#include "platform/WinApp.h"

namespace {

class CMirtSysTrayApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        // Held (never released) for the life of the process; a failed creation does not stop the start.
        m_instanceMutex.Reset(CreateMutexW(nullptr, FALSE, L"VeskDravSysTray"));
        if (m_instanceMutex && GetLastError() == ERROR_ALREADY_EXISTS)
            return FALSE;
        (void)EnsureCommonControls(ICC_WIN95_CLASSES);  // a failure is logged and does not stop the start
        CWinApp::InitInstance();
        AfxEnableControlContainer();
        SetRegistryKey(L"Local AppWizard-Generated Applications");

        auto* window = new CMirtSysTrayDlg;
        m_pMainWnd = window;
        if (window->Create(IDD_MIRTSYSTRAY_DIALOG))
            return TRUE;
        m_pMainWnd = nullptr;
        delete window;  // its window never got as far as deleting it
        return FALSE;
    }

    int ExitInstance() override
    {
        // The window deletes itself when destroyed; one still here was never closed.
        delete m_pMainWnd;
        m_pMainWnd = nullptr;
        return CWinApp::ExitInstance();
    }

private:
    CHandle m_instanceMutex;
};

CMirtSysTrayApp theApp;

}  // namespace

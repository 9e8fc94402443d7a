#pragma once
// CWinApp: the program's one application object, the CWinThread of the main thread.
//
// Derive from it and define one global object. The program entry (wWinMain, or AfxWinMain when called
// directly) calls InitInstance; only when it returns TRUE does Run pump messages until WM_QUIT (posted when
// m_pMainWnd is destroyed, or by anyone). ExitInstance runs either way and its result is the exit code.
#include "platform/WinThread.h"

class CWinApp : public CWinThread {
public:
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance = nullptr;
    const wchar_t* m_pszAppName = nullptr;
    const wchar_t* m_lpCmdLine = L"";
    int m_nCmdShow = SW_SHOWNORMAL;

    BOOL InitInstance() override;
    HICON LoadIcon(UINT id) const { return ::LoadIconW(m_hInstance, MAKEINTRESOURCEW(id)); }
    // Accepted for code written against the usual application class; settings live elsewhere.
    void SetRegistryKey(const wchar_t*) {}

private:
    friend int AfxWinMain(HINSTANCE instance, const wchar_t* commandLine, int showCommand);
    int RunMainThread() noexcept;
};

CWinApp* AfxGetApp();
// The calling thread's main window (the application's on the main thread), or null.
CWnd* AfxGetMainWnd();
inline void AfxEnableControlContainer()
{
}

// The program entry behind wWinMain: runs the application object; -1 when there is none.
int AfxWinMain(HINSTANCE instance, const wchar_t* commandLine, int showCommand);

// CProgressPanelThread: the user-interface thread of one progress panel. The panel's window is made and driven
// here, so that it keeps painting and animating while the program's main thread is busy in a long call. It is
// fed only by the thread messages below, posted with PostThreadMessage.
#pragma once

#include <deque>
#include <memory>

#include "platform/CString.h"
#include "platform/CriticalSection.h"
#include "platform/Event.h"
#include "platform/WinThread.h"

class CProgressPanel;
class CProgressPanelItem;

constexpr UINT UM_PP_SETPERCENT = WM_APP + 1;   // wParam: percent
constexpr UINT UM_PP_SETHEADING = WM_APP + 2;   // wParam: const wchar_t*, valid until the thread has taken it
constexpr UINT UM_PP_SETSTATUS = WM_APP + 4;    // wParam: const wchar_t* (PostProgressStatus keeps it valid)
constexpr UINT UM_PP_STARTBOUNCE = WM_APP + 8;  // wParam: the step interval in ms
constexpr UINT UM_PP_STOPBOUNCE = WM_APP + 16;
// The exit code of the WM_QUIT that ends the thread.
constexpr int PROGRESS_PANEL_QUIT_CODE = 69;

class CProgressPanelThread : public CWinThread {
public:
    // item: not owned; it owns this object and deletes it after the thread has ended (no auto-delete).
    explicit CProgressPanelThread(CProgressPanelItem* item);
    ~CProgressPanelThread() override;

    // Posts a status text; the thread object keeps a copy until the thread has taken it, so posts may follow
    // each other faster than the thread takes them. False when the thread does not run.
    bool PostProgressStatus(const wchar_t* text);
    // Waits (handling this thread's messages meanwhile) until the thread has made its window or failed to;
    // true when it has a window.
    bool WaitForPanel(DWORD timeoutMs);

    CProgressPanel* GetPanel() const { return m_pPanel.get(); }

    BOOL InitInstance() override;
    int ExitInstance() override;
    bool OnThreadMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    bool CreatePanelWindow();
    void TakeStatus(const wchar_t* text);

    std::unique_ptr<CProgressPanel> m_pPanel;
    CProgressPanelItem* m_pItem;
    CEvent m_started{false, true};  // set when InitInstance has finished, window or not
    CCriticalSection m_statusLock;
    std::deque<CString> m_statusTexts;  // posted, not yet taken; a deque keeps their addresses while it grows
};

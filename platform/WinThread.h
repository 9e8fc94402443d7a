#pragma once
// CWinThread: a thread of ours, of one of two kinds.
// - A worker runs a plain function (AfxBeginThread(proc, param, priority, ...)).
// - A user-interface thread (a class derived from CWinThread, started with CreateThread) runs InitInstance, then
//   its message loop (Run) until WM_QUIT, then ExitInstance, whose result is the thread's exit code (by default
//   the WM_QUIT code). InitInstance returning FALSE skips the loop. Messages posted to the thread itself reach
//   OnThreadMessage; window messages go through the PreTranslateMessage walk. CreateThread returns once the
//   thread has its message queue, so PostThreadMessage right after it is not lost (unless started suspended).
//
// m_bAutoDelete (default true): the thread deletes its object when it ends; keep it false to wait on m_hThread
// and delete the object yourself. m_hThread is kept open until the object goes. No C++ exception leaves the
// thread: one that escapes is logged and the thread ends with kExceptionExitCode.
#include <windows.h>

#include <functional>
#include <optional>

#include "platform/Handle.h"

class CWnd;

using AFX_THREADPROC = UINT (*)(void* param);

class CWinThread {
public:
    static constexpr DWORD kExceptionExitCode = 0xE0000001;

    CWinThread() = default;
    CWinThread(AFX_THREADPROC proc, void* param) : m_pfnThreadProc(proc), m_pThreadParams(param) {}
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    virtual ~CWinThread();

    // flags: CREATE_SUSPENDED and STACK_SIZE_PARAM_IS_A_RESERVATION. False when no thread could be started.
    [[nodiscard]] bool CreateThread(DWORD flags = 0, UINT stackSize = 0, SECURITY_ATTRIBUTES* security = nullptr);

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    bool m_bAutoDelete = true;
    CWnd* m_pMainWnd = nullptr;  // not owned; cleared (and the loop ended) when that window is destroyed

    operator HANDLE() const { return m_hThread; }
    CWnd* GetMainWnd() const { return m_pMainWnd; }
    bool SetThreadPriority(int priority) { return ::SetThreadPriority(m_hThread, priority) != FALSE; }
    int GetThreadPriority() const { return ::GetThreadPriority(m_hThread); }
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    DWORD SuspendThread() { return ::SuspendThread(m_hThread); }
    bool PostThreadMessage(UINT msg, WPARAM wp, LPARAM lp) const
    {
        return ::PostThreadMessageW(m_nThreadID, msg, wp, lp) != FALSE;
    }

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    // Thread messages go to OnThreadMessage, window messages through CWnd::WalkPreTranslateTree.
    virtual bool PreTranslateMessage(MSG* msg);
    // A message posted to the thread (no window); true when handled.
    virtual bool OnThreadMessage(UINT msg, WPARAM wp, LPARAM lp);

    // The object of the calling thread (its CWinApp on the main thread), or null.
    static CWinThread* GetCurrent();

protected:
    // Makes this object the calling thread's (the application does this for the main thread).
    void AttachToCurrentThread();
    int m_nQuitCode = 0;  // the code of the WM_QUIT that ended Run

private:
    friend CWinThread* AfxBeginThread(AFX_THREADPROC, void*, int, UINT, DWORD, SECURITY_ATTRIBUTES*);
    bool Start(DWORD flags, UINT stackSize, SECURITY_ATTRIBUTES* security, std::optional<int> priority);
    static unsigned __stdcall Entry(void* self);
    unsigned RunThread() noexcept;

    AFX_THREADPROC m_pfnThreadProc = nullptr;
    void* m_pThreadParams = nullptr;
    HANDLE m_hQueueReady = nullptr;  // signalled once the thread has a message queue; not owned
};

// Starts a worker thread running proc(param) at the given priority; null on failure.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, void* param, int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD flags = 0, SECURITY_ATTRIBUTES* security = nullptr);

// Runs work on a worker thread that owns it: what work captures lives until the thread ends, so the caller may stop
// waiting for the thread at any time (a bounded wait at exit) and go. The handle is the caller's own, to wait on;
// it is empty when no thread could be started (work has not run then).
CHandle StartOwnedWorker(std::function<void()> work);

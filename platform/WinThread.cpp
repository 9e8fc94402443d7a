#include "platform/WinThread.h"

#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/MessageLoop.h"
#include "platform/Wnd.h"

#include <process.h>

#include <memory>

namespace {

thread_local CWinThread* t_currentThread = nullptr;

}  // namespace

CWinThread::~CWinThread()
{
    if (m_hThread)
        CloseHandle(m_hThread);
    if (t_currentThread == this)
        t_currentThread = nullptr;
}

CWinThread* CWinThread::GetCurrent()
{
    return t_currentThread;
}

void CWinThread::AttachToCurrentThread()
{
    t_currentThread = this;
    m_nThreadID = GetCurrentThreadId();
}

bool CWinThread::CreateThread(DWORD flags, UINT stackSize, SECURITY_ATTRIBUTES* security)
{
    return Start(flags, stackSize, security, std::nullopt);
}

bool CWinThread::Start(DWORD flags, UINT stackSize, SECURITY_ATTRIBUTES* security, std::optional<int> priority)
{
    // The handle stays open after the thread ends, so an object can start only one thread.
    if (m_hThread)
        return false;
    bool suspended = (flags & CREATE_SUSPENDED) != 0;
    CEvent queueReady(false, true);
    // A suspended thread cannot signal until it is resumed, so Start does not wait for it and must
    // not leave it a pointer to this local event.
    m_hQueueReady = suspended ? nullptr : queueReady.m_hObject;
    unsigned id = 0;
    // Suspended at first in either case: a thread that ran at once could end and delete this
    // object before the members below are written.
    unsigned createFlags = CREATE_SUSPENDED | (flags & STACK_SIZE_PARAM_IS_A_RESERVATION);
    auto thread = reinterpret_cast<HANDLE>(_beginthreadex(security, stackSize, &Entry, this, createFlags, &id));
    if (!thread) {
        LogMessage(L"_beginthreadex failed: %d", errno);
        return false;
    }
    m_hThread = thread;
    m_nThreadID = id;
    // CreateThread passes no priority, which leaves the system's default.
    if (priority)
        ::SetThreadPriority(thread, *priority);
    if (suspended)
        return true;
    ::ResumeThread(thread);
    // From here on the object may be gone already (auto-delete): only locals are used.
    WaitForSingleObject(queueReady, INFINITE);
    return true;
}

unsigned __stdcall CWinThread::Entry(void* self)
{
    auto* thread = static_cast<CWinThread*>(self);
    t_currentThread = thread;
    unsigned code = thread->RunThread();
    CWnd::DeleteTempMap();
    t_currentThread = nullptr;
    // Read only now, so the flag may still be changed while the thread runs. Nothing may touch the
    // object after the delete, which is why the code is kept in a local.
    if (thread->m_bAutoDelete)
        delete thread;
    return code;
}

unsigned CWinThread::RunThread() noexcept
{
    try {
        MSG msg;
        PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // makes the queue before anyone posts
        // The member is cleared before the signal, because Start may return at once and destroy
        // the event.
        if (m_hQueueReady)
            SetEvent(std::exchange(m_hQueueReady, nullptr));
        // A worker skips InitInstance, Run and ExitInstance; its function's result is the exit
        // code.
        if (m_pfnThreadProc)
            return m_pfnThreadProc(m_pThreadParams);
        if (!InitInstance())
            return static_cast<unsigned>(ExitInstance());
        return static_cast<unsigned>(Run());
    } catch (...) {
        LogMessage(L"exception left thread %lu", GetCurrentThreadId());
        return kExceptionExitCode;
    }
}

BOOL CWinThread::InitInstance()
{
    // A derived class that does not override this ends without entering the loop.
    return FALSE;
}

int CWinThread::Run()
{
    MSG msg;
    for (;;) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW gives 0 for WM_QUIT and -1 on an error, which ends the loop with m_nQuitCode
        // unchanged.
        if (got == 0) {
            m_nQuitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (got < 0)
            break;
        RouteMessage(msg);
        CWnd::DeleteTempMap();  // the outermost loop: no handler holds a temporary now
    }
    return ExitInstance();
}

int CWinThread::ExitInstance()
{
    return m_nQuitCode;
}

bool CWinThread::PreTranslateMessage(MSG* msg)
{
    if (!msg->hwnd)
        return OnThreadMessage(msg->message, msg->wParam, msg->lParam);
    return CWnd::WalkPreTranslateTree(msg);
}

bool CWinThread::OnThreadMessage(UINT, WPARAM, LPARAM)
{
    return false;
}

// With m_bAutoDelete set, the returned pointer is good only while the thread runs. To keep the
// object, start with CREATE_SUSPENDED, clear m_bAutoDelete, then call ResumeThread.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, void* param, int priority, UINT stackSize, DWORD flags,
                           SECURITY_ATTRIBUTES* security)
{
    auto* thread = new CWinThread(proc, param);
    if (thread->Start(flags, stackSize, security, priority))
        return thread;
    // No thread exists to delete the object, so it is done here.
    delete thread;
    return nullptr;
}

namespace {

UINT RunOwnedWork(void* param)
{
    std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(param));
    if (*work)
        (*work)();
    return 0;
}

}  // namespace

CHandle StartOwnedWorker(std::function<void()> work)
{
    auto owned = std::make_unique<std::function<void()>>(std::move(work));
    // Suspended, so that the handle is copied before the thread can end and its object (auto-delete) go.
    CWinThread* thread = AfxBeginThread(&RunOwnedWork, owned.get(), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (thread == nullptr)
        return CHandle();
    HANDLE copy = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), thread->m_hThread, ::GetCurrentProcess(), &copy, SYNCHRONIZE, FALSE,
                           0)) {
        LogMessage(L"DuplicateHandle failed: %lu", ::GetLastError());
        *owned = nullptr;  // nothing to wait on: the thread ends at once without the work
        copy = nullptr;
    }
    (void)owned.release();  // the thread's from here on
    thread->ResumeThread();
    return CHandle(copy);
}

#include "platform/Event.h"
#include "platform/WinThread.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

constexpr UINT UM_PING = WM_APP + 1;
constexpr UINT UM_WHO = WM_USER + 1;

// A window that reports the thread it handles messages on and ends its thread's loop on WM_CLOSE.
class CThreadWnd : public CWnd {
public:
    DWORD createdOnThread = 0;

protected:
    int OnCreate(CREATESTRUCTW* cs) override
    {
        createdOnThread = GetCurrentThreadId();
        return CWnd::OnCreate(cs);
    }
    bool OnUserMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) override
    {
        if (msg != UM_WHO) return false;
        result = static_cast<LRESULT>(GetCurrentThreadId());
        return true;
    }
};

// A user-interface thread with a main window and a hook for thread messages.
class CUiThread : public CWinThread {
public:
    CThreadWnd window;
    CEvent pinged;
    std::atomic<WPARAM> pingValue = 0;

    BOOL InitInstance() override
    {
        if (!window.CreateEx(0, nullptr, L"thread window", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0)) return FALSE;
        m_pMainWnd = &window;
        return TRUE;
    }
    int ExitInstance() override { return CWinThread::ExitInstance() + 100; }
    bool OnThreadMessage(UINT msg, WPARAM wp, LPARAM) override
    {
        if (msg != UM_PING) return false;
        pingValue = wp;
        pinged.SetEvent();
        return true;
    }
};

TEST(CWinThread, UiThreadPumpsItsOwnWindowAndHandlesThreadMessages)
{
    CUiThread thread;
    thread.m_bAutoDelete = false;
    ASSERT_TRUE(thread.CreateThread());
    ASSERT_NE(nullptr, thread.m_hThread);

    ASSERT_TRUE(thread.PostThreadMessage(UM_PING, 7, 0));  // straight after the start: must not be lost
    ASSERT_TRUE(thread.pinged.Lock(5000));
    EXPECT_EQ(7u, thread.pingValue.load());

    EXPECT_EQ(thread.m_nThreadID, thread.window.createdOnThread);
    EXPECT_EQ(static_cast<LRESULT>(thread.m_nThreadID), thread.window.SendMessage(UM_WHO));

    thread.window.PostMessage(WM_CLOSE);  // destroys the main window, which ends the loop
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.m_hThread, 5000));
    DWORD code = 0;
    GetExitCodeThread(thread.m_hThread, &code);
    EXPECT_EQ(100u, code);
    EXPECT_EQ(nullptr, thread.m_pMainWnd);
    EXPECT_EQ(nullptr, thread.window.m_hWnd);
}

TEST(CWinThread, FailedInitInstanceSkipsTheLoop)
{
    struct CFailing : CWinThread {
        BOOL InitInstance() override { return FALSE; }
        int ExitInstance() override { return 5; }
    } thread;
    thread.m_bAutoDelete = false;
    ASSERT_TRUE(thread.CreateThread());
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 5000));
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(5u, code);
}

UINT RecordPriority(void* param)
{
    *static_cast<int*>(param) = GetThreadPriority(GetCurrentThread());
    return 3;
}

UINT Throw(void*) { throw std::runtime_error("worker failed"); }

TEST(AfxBeginThread, WorkerStartsSuspendedWithItsPriorityAndKeepsItsHandle)
{
    int seenPriority = 0;
    CWinThread* worker = AfxBeginThread(&RecordPriority, &seenPriority, THREAD_PRIORITY_HIGHEST, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, worker);
    worker->m_bAutoDelete = false;  // safe: the thread has not run yet
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(*worker, 50));
    EXPECT_EQ(1u, worker->ResumeThread());
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(*worker, 5000));
    DWORD code = 0;
    GetExitCodeThread(*worker, &code);
    EXPECT_EQ(3u, code);
    EXPECT_EQ(THREAD_PRIORITY_HIGHEST, seenPriority);
    delete worker;
}

TEST(AfxBeginThread, ExceptionDoesNotLeaveTheThread)
{
    CWinThread* worker = AfxBeginThread(&Throw, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, worker);
    worker->m_bAutoDelete = false;
    worker->ResumeThread();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(*worker, 5000));
    DWORD code = 0;
    GetExitCodeThread(*worker, &code);
    EXPECT_EQ(CWinThread::kExceptionExitCode, code);
    delete worker;
}

}  // namespace

#include "platform/Event.h"
#include "platform/MessageLoop.h"
#include "platform/Static.h"
#include "platform/WinThread.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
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
        if (msg != UM_WHO)
            return false;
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
        if (!window.CreateEx(0, nullptr, L"thread window", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0))
            return FALSE;
        m_pMainWnd = &window;
        return TRUE;
    }
    int ExitInstance() override { return CWinThread::ExitInstance() + 100; }
    bool OnThreadMessage(UINT msg, WPARAM wp, LPARAM) override
    {
        if (msg != UM_PING)
            return false;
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

// A thread that puts a child window of its own under a parent of another thread (as a progress panel does),
// and takes it down itself before it ends.
class CPanelThread : public CWinThread {
public:
    static constexpr UINT UM_STOP = WM_APP + 2;
    CWnd* parent = nullptr;
    CStatic panel;

    BOOL InitInstance() override
    {
        // No parent notification: the parent's thread may be waiting for this one.
        return panel.CreateEx(WS_EX_NOPARENTNOTIFY, L"STATIC", L"panel", WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 10),
                              parent, 9);
    }
    int ExitInstance() override
    {
        panel.DestroyWindow();
        return CWinThread::ExitInstance();
    }
    bool OnThreadMessage(UINT msg, WPARAM, LPARAM) override
    {
        if (msg != UM_STOP)
            return false;
        PostQuitMessage(69);
        return true;
    }
};

// Under Wine 8 destroying the parent at the end takes about 2 s (it had a child of another thread).
TEST(CWinThread, ChildWindowOfASecondThreadUnderAParentOfThisOne)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 50), nullptr, 0));
    CPanelThread thread;
    thread.m_bAutoDelete = false;
    thread.parent = &parent;
    ASSERT_TRUE(thread.CreateThread());

    HWND panel = nullptr;
    for (int i = 0; i < 200 && !panel; ++i) {
        (void)WaitWithMessageLoop(thread.m_hThread, 10);
        panel = ::GetDlgItem(parent, 9);
    }
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(thread.m_nThreadID, GetWindowThreadProcessId(panel, nullptr));
    EXPECT_EQ(&thread.panel, CWnd::FromHandlePermanent(panel));  // found from this thread as well
    parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);

    ASSERT_TRUE(thread.PostThreadMessage(CPanelThread::UM_STOP, 0, 0));
    ASSERT_TRUE(WaitWithMessageLoop(thread.m_hThread, 5000));
    DWORD code = 0;
    GetExitCodeThread(thread.m_hThread, &code);
    EXPECT_EQ(69u, code);
    EXPECT_FALSE(IsWindow(panel));
}

UINT RecordPriority(void* param)
{
    *static_cast<int*>(param) = GetThreadPriority(GetCurrentThread());
    return 3;
}

UINT Throw(void*)
{
    throw std::runtime_error("worker failed");
}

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

// The worker owns its work: the caller may stop waiting and drop the handle while the work still runs, and what the
// work holds goes only when it has ended.
TEST(StartOwnedWorker, TheWorkKeepsWhatItHoldsUntilItEnds)
{
    CEvent go(false, true);
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    std::atomic<int> seen{0};
    {
        CHandle worker = StartOwnedWorker([held, &go, &seen] {
            WaitForSingleObject(go, 5000);
            seen = *held;
        });
        ASSERT_TRUE(worker.IsValid());
        held.reset();
        EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(worker.Get(), 100)) << "a bounded wait that gives up";
    }
    EXPECT_FALSE(watch.expired()) << "the running work still holds its captures";
    go.SetEvent();
    for (int i = 0; i < 250 && !watch.expired(); ++i)
        Sleep(20);
    EXPECT_TRUE(watch.expired()) << "freed by the thread when the work ended";
    EXPECT_EQ(seen, 7);
}

}  // namespace

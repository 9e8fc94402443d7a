/*
 * Passes retrieved messages through pre-translation and dispatch, and runs a nested loop that does
 * the same while waiting for a kernel object.
 */
#include "platform/MessageLoop.h"

#include "platform/Log.h"
#include "platform/WinThread.h"
#include "platform/Wnd.h"

void RouteMessage(MSG& msg) noexcept
{
    // Stays false when pre-translation throws, so the message is still dispatched.
    bool handled = false;
    try {
        CWinThread* thread = CWinThread::GetCurrent();
        handled = thread ? thread->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(&msg);
    } catch (...) {
        LogMessage(L"exception in PreTranslateMessage of message 0x%04X", msg.message);
    }
    if (handled)
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

bool WaitWithMessageLoop(HANDLE object, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        DWORD left = INFINITE;
        if (timeoutMs != INFINITE) {
            ULONGLONG now = GetTickCount64();
            // Tested first because the unsigned subtraction would wrap once the deadline has
            // passed: deadline 1000 at time 1250 must give 0.
            left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        }
        DWORD result = MsgWaitForMultipleObjects(1, &object, FALSE, left, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED_0)
            return true;
        if (result != WAIT_OBJECT_0 + 1)
            return false;  // time-out or failure
        MSG msg;
        // Empties the queue before waiting again, since messages already seen by a peek no longer
        // wake the wait.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            RouteMessage(msg);
        }
    }
}

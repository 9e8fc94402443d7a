#include "platform/MessageLoop.h"

#include "platform/Log.h"
#include "platform/WinThread.h"
#include "platform/Wnd.h"

void RouteMessage(MSG& msg) noexcept
{
    bool handled = false;
    try {
        CWinThread* thread = CWinThread::GetCurrent();
        handled = thread ? thread->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(&msg);
    } catch (...) {
        LogMessage(L"exception in PreTranslateMessage of message 0x%04X", msg.message);
    }
    if (handled) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

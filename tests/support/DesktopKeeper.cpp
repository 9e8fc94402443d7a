// desktop_keeper: keeps a Wine session's desktop in use for a whole test run.
// Wine closes a desktop's window process one second after the last other process has left the desktop, and the
// next process that needs it starts a new one, which takes that process's error output. Started by a test, that
// new desktop process would hold the test's output pipe, and ctest would wait for it until the test's time-out.
// This process stays on the desktop, with no visible window, until the session's server is stopped.
#include <windows.h>

int wmain()
{
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!window)
        return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}

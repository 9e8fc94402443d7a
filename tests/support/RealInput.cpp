/*
 * Drives the real pointer and keyboard focus through the host's xdotool under Wine, and pumps or
 * waits so that a test can see the effect. The pointer functions build one xdotool command line in
 * screen coordinates and hand it to RunXdotool, which may return before the input has arrived. A
 * caller therefore follows them with one of the pumps or with PumpUntil, since the window's thread
 * must handle its messages for anything to happen. The tooltip functions read back what the
 * calling thread's tooltips show.
 */
#include "tests/support/RealInput.h"

#include "platform/MessageLoop.h"

// True means only that the program was started: its exit code is not read, and the wait ends after
// 10 seconds at the latest.
bool RunXdotool(const std::wstring& arguments)
{
    // Z: is Wine's drive for the host's root directory. The string is a local copy because
    // CreateProcessW may write into the command line it is given.
    std::wstring command = L"Z:\\usr\\bin\\xdotool " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // Wine starts a program of the X host without handing out handles: no process handle, and a thread "handle"
    // that is none (closing it would close whatever handle of ours has that value). There is nothing to wait on.
    if (!process.hProcess)
        return true;
    ::WaitForSingleObject(process.hProcess, 10000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

// Climbs to the top-level window first, so a child control can be passed too. The result is 0 when
// the property is not there.
uintptr_t XWindowOf(HWND window)
{
    return reinterpret_cast<uintptr_t>(::GetPropW(::GetAncestor(window, GA_ROOT), L"__wine_x11_whole_window"));
}

bool FocusWindow(HWND window)
{
    uintptr_t xWindow = XWindowOf(window);
    return xWindow != 0 && RunXdotool(L"windowfocus " + std::to_wstring(xWindow));
}

bool ClickWindow(HWND window)
{
    RECT rect{};
    if (!::GetWindowRect(window, &rect))
        return false;
    // GetWindowRect already gives screen coordinates, so the centre needs no conversion: edges 100
    // and 300 give 200.
    int x = (rect.left + rect.right) / 2;
    int y = (rect.top + rect.bottom) / 2;
    // Not --sync: xdotool then waits for a motion that never comes when the pointer is there already (two popups
    // of one size put their buttons at the same place). The X server keeps the order of the move and the click.
    return RunXdotool(L"mousemove " + std::to_wstring(x) + L" " + std::to_wstring(y) + L" click 1");
}

COLORREF ScreenPixel(HWND window, int x, int y)
{
    POINT point{x, y};
    ::ClientToScreen(window, &point);
    // The DC of the whole screen gives the colour really displayed, including that of another
    // window lying on top.
    HDC screen = ::GetDC(nullptr);
    COLORREF colour = ::GetPixel(screen, point.x, point.y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

namespace {

std::wstring ScreenPoint(HWND window, POINT client)
{
    POINT screen = client;
    (void)::ClientToScreen(window, &screen);
    return std::to_wstring(screen.x) + L" " + std::to_wstring(screen.y);
}

// The text in then is appended as it is, so it must be empty or begin with a space. With the
// client area's origin at (100, 100), client point (50, 40) and a click, the command is "mousemove
// 150 140 click 1".
bool PointerCommand(HWND window, POINT client, const wchar_t* then)
{
    return ::IsWindow(window) && RunXdotool(L"mousemove " + ScreenPoint(window, client) + then);
}

}  // namespace

bool MovePointerTo(HWND window, POINT client)
{
    return PointerCommand(window, client, L"");
}

bool ClickAtPoint(HWND window, POINT client)
{
    return PointerCommand(window, client, L" click 1");
}

bool DragPointer(HWND window, POINT from, POINT to)
{
    // The stop halfway makes the window see a move with the button down before the final one: from
    // (10, 10) to (50, 30) it is (30, 20). All points are converted before the drag begins, so a
    // window that moves meanwhile does not shift them.
    const POINT halfway{(from.x + to.x) / 2, (from.y + to.y) / 2};
    const std::wstring moves = L" sleep 0.15 mousedown 1 sleep 0.15 mousemove " + ScreenPoint(window, halfway) +
                               L" sleep 0.15 mousemove " + ScreenPoint(window, to) + L" sleep 0.15 mouseup 1";
    return PointerCommand(window, from, moves.c_str());
}

namespace {

void HandleMessagesFor(DWORD milliseconds, void (*handle)(MSG& msg))
{
    const ULONGLONG end = ::GetTickCount64() + milliseconds;
    // The queue is drained at least once, even for 0 milliseconds. The short sleep keeps the loop
    // from using a full processor.
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            handle(msg);
        ::Sleep(5);
    } while (::GetTickCount64() < end);
}

}  // namespace

void PumpMessagesFor(DWORD milliseconds)
{
    HandleMessagesFor(milliseconds, [](MSG& msg) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    });
}

void RouteMessagesFor(DWORD milliseconds)
{
    HandleMessagesFor(milliseconds, [](MSG& msg) { RouteMessage(msg); });
}

void PumpAllButTimers()
{
    MSG msg;
    // Two ranges leave out exactly WM_TIMER (0x0113): up to 0x0112, and from 0x0114. The loop ends
    // when both are empty.
    while (::PeekMessageW(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
           ::PeekMessageW(&msg, nullptr, WM_TIMER + 1, 0xFFFFFFFF, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Sleeps without handling messages, so it suits conditions that don't depend on this thread's
// windows. The condition is tested before the time: a timeout of 50 tests at 0, 20, 40 and 60 ms,
// and 0 tests once.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    for (DWORD waited = 0;; waited += 20) {
        if (condition())
            return true;
        if (waited >= timeoutMs)
            return false;
        ::Sleep(20);
    }
}

// Counts time as WaitUntil does, but handles messages between the tests. Only the nominal 20 ms
// per round are counted, so slow handlers lengthen the real wait.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs, void (*pump)(DWORD milliseconds))
{
    for (DWORD waited = 0;; waited += 20) {
        if (condition())
            return true;
        if (waited >= timeoutMs)
            return false;
        pump(20);
    }
}

std::vector<HWND> ToolTipWindows()
{
    std::vector<HWND> windows;
    // Captures nothing, since the system needs a plain function pointer; the vector travels
    // through the LPARAM instead.
    auto collect = [](HWND window, LPARAM windows) -> BOOL {
        wchar_t className[32] = L"";
        ::GetClassNameW(window, className, 32);
        if (_wcsicmp(className, L"tooltips_class32") == 0)
            reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
        // TRUE keeps the enumeration going, so every tooltip window of the thread is collected.
        return TRUE;
    };
    ::EnumThreadWindows(::GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<std::wstring> ShownToolTipTexts()
{
    std::vector<std::wstring> texts;
    for (HWND window : ToolTipWindows()) {
        // A tooltip control can exist while it shows nothing, so hidden ones don't count.
        if (!::IsWindowVisible(window))
            continue;
        wchar_t text[256] = L"";
        ::GetWindowTextW(window, text, 256);  // a tooltip's window text is the tip it shows
        texts.push_back(text);
    }
    return texts;
}

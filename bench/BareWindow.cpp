// bare_window: the yardstick of the start-up and working-set figures. A plain Win32 program that registers a class,
// opens one top-level window and runs its message loop, nothing else.
#include <windows.h>

namespace {

LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wp, LPARAM lp)
{
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"VeskBareWindow";
    if (::RegisterClassW(&wc) == 0)
        return 1;
    HWND window = ::CreateWindowExW(0, wc.lpszClassName, L"Bare window", WS_POPUP | WS_VISIBLE, 100, 100, 960, 620,
                                    nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return 1;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}

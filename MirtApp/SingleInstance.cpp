#include "MirtApp/SingleInstance.h"

#include "platform/Handle.h"

namespace {

// The dialog manager keeps its data in the window's extra bytes; the MinGW header gives the 32-bit figure (30),
// too small for the pointer-sized fields of a 64-bit dialog.
#ifdef _WIN64
constexpr int kDialogWindowExtra = 48;
#else
constexpr int kDialogWindowExtra = DLGWINDOWEXTRA;
#endif

void BringForward(HWND window)
{
    HWND popup = GetLastActivePopup(window);
    BringWindowToTop(window);
    if (IsIconic(popup))
        ShowWindow(popup, SW_RESTORE);
    else
        SetForegroundWindow(popup);
}

}  // namespace

bool RegisterSingleInstanceClass(HINSTANCE instance, UINT iconId)
{
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_BYTEALIGNWINDOW;
    wc.lpfnWndProc = DefDlgProcW;
    wc.cbWndExtra = kDialogWindowExtra;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconId));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kSingleInstanceClass;
    return RegisterClassW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

InstanceCheck CheckSingleInstance()
{
    CHandle mutex(CreateMutexW(nullptr, FALSE, kSingleInstanceMutex));
    // Without the guard the window test still runs: two starts at once may then both go on, as they may anyway
    // until the first one's window exists.
    DWORD wait = mutex ? WaitForSingleObject(mutex.Get(), kSingleInstanceWaitMs) : WAIT_FAILED;
    if (wait == WAIT_TIMEOUT) return InstanceCheck::Busy;
    InstanceCheck result = InstanceCheck::First;
    if (HWND other = FindWindowW(kSingleInstanceClass, nullptr)) {
        BringForward(other);
        result = InstanceCheck::OtherRunning;
    }
    if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) ReleaseMutex(mutex.Get());
    return result;
}

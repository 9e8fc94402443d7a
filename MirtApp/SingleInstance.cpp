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

CSingleInstance::~CSingleInstance()
{
    if (m_held)
        ReleaseMutex(m_mutex);
    if (m_mutex != nullptr)
        CloseHandle(m_mutex);
}

bool CSingleInstance::TryTake(DWORD waitMs)
{
    // An abandoned guard (the first instance ended without releasing it) is taken all the same.
    const DWORD wait = WaitForSingleObject(m_mutex, waitMs);
    m_held = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    return m_held;
}

InstanceCheck CSingleInstance::Check(DWORD waitMs)
{
    constexpr DWORD kStepMs = 50;
    m_mutex = CreateMutexW(nullptr, FALSE, kSingleInstanceMutex);
    // Without the guard only the window test is left.
    const bool guarded = m_mutex != nullptr;
    if (guarded && TryTake(0)) {
        // A window of the class without the guard: an instance that is closing, or one of an older build.
        if (HWND other = FindWindowW(kSingleInstanceClass, nullptr)) {
            BringForward(other);
            return InstanceCheck::OtherRunning;
        }
        return InstanceCheck::First;
    }
    for (DWORD waited = 0;; waited += kStepMs) {
        if (HWND other = FindWindowW(kSingleInstanceClass, nullptr)) {
            BringForward(other);
            return InstanceCheck::OtherRunning;
        }
        if (!guarded)
            return InstanceCheck::First;
        if (waited >= waitMs)
            return InstanceCheck::Busy;
        if (TryTake(kStepMs))
            return InstanceCheck::First;  // the first one ended without a window
    }
}

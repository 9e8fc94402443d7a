// A Wine desktop with a taskbar, as a user of Wine meets the programs: `explorer /desktop=shell,<size> <program>`
// starts a program in it. The test, on a desktop of its own, finds that desktop's windows through the desktop, and
// reads what the taskbar shows from the taskbar's buttons (one per window, whose control id is the window).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CShellDesktop {
public:
    CShellDesktop() = default;
    CShellDesktop(const CShellDesktop&) = delete;
    CShellDesktop& operator=(const CShellDesktop&) = delete;
    // Ends every process that has a window on the desktop (the desktop itself then goes).
    ~CShellDesktop();

    // Starts the program (a full path) in the desktop, the folder of the program current; false when explorer
    // could not be started.
    bool Start(const std::wstring& program, const std::wstring& arguments = L"");
    // A top-level window of the desktop of that class (and title, when given), shown unless hiddenToo; null when
    // none comes within timeoutMs.
    HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs, const wchar_t* title = nullptr,
                       bool hiddenToo = false) const;
    // Whether the taskbar shows a button for the window; false without a taskbar.
    bool HasTaskbarButton(HWND window) const;

private:
    std::vector<HWND> Windows() const;
};

/*
 * Launches a program on a Wine desktop of a fixed name and then watches that desktop from outside.
 * Start only sets things going; the waiting and taskbar queries list the desktop's windows afresh
 * on each call, so no handle or desktop is kept between calls. The destructor uses the same
 * listing to find the processes to end. Since the name is fixed, two objects alive together would
 * see, and end, the same programs.
 */
#include "tests/support/ShellDesktop.h"

#include <algorithm>
#include <set>

namespace {

constexpr const wchar_t* kDesktopName = L"shell";  // Wine shows the taskbar on the desktop of this name
constexpr const wchar_t* kDesktopSize = L"1024x768";

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// IsWindowVisible answers false for every window of another desktop: it asks whether the window's ancestors end
// in the caller's own desktop window.
bool HasShownStyle(HWND window)
{
    // Reads the window's own style bit only, so a shown window inside a hidden parent still counts
    // as shown.
    return (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::wstring TitleOf(HWND window)
{
    wchar_t title[128] = {};
    ::GetWindowTextW(window, title, 128);
    return title;
}

}  // namespace

CShellDesktop::~CShellDesktop()
{
    // A set, so that a process with several windows is ended once.
    std::set<DWORD> processes;
    for (HWND window : Windows()) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        // Judged window by window: the taskbar's process is still added if it also has a window of
        // another class here.
        if (process != ::GetCurrentProcessId() && ClassOf(window) != L"Shell_TrayWnd")
            processes.insert(process);
    }
    for (DWORD id : processes)
        if (HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
            ::TerminateProcess(process, 1);
            ::WaitForSingleObject(process, 5000);
            ::CloseHandle(process);
        }
}

bool CShellDesktop::Start(const std::wstring& program, const std::wstring& arguments)
{
    // Needs a full path: C:\apps\a.exe gives C:\apps.
    const std::wstring folder = program.substr(0, program.find_last_of(L'\\'));
    // The quotes keep a path with spaces in one piece. The string is not const because
    // CreateProcessW may write into its command line.
    std::wstring command = L"explorer.exe /desktop=" + std::wstring(kDesktopName) + L"," + kDesktopSize + L" \"" +
                           program + L"\" " + arguments;
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                          &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // True means only that explorer started; the program's windows come later, hence
    // WaitForWindow.
    return true;
}

std::vector<HWND> CShellDesktop::Windows() const
{
    std::vector<HWND> windows;
    HDESK desktop = ::OpenDesktopW(kDesktopName, 0, FALSE, DESKTOP_ENUMERATE | DESKTOP_READOBJECTS);
    // A desktop that does not exist yet counts as one without windows, so a caller can simply
    // poll.
    if (desktop == nullptr)
        return windows;
    ::EnumDesktopWindows(
        desktop,
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    ::CloseDesktop(desktop);
    return windows;
}

HWND CShellDesktop::WaitForWindow(const wchar_t* className, DWORD timeoutMs, const wchar_t* title, bool hiddenToo) const
{
    // Looks before it checks the time, so a timeout of 0 still looks once; 120 looks at 0, 50, 100
    // and 150 ms. Only the sleeps are counted, not the time the listing takes.
    for (DWORD waited = 0;; waited += 50) {
        for (HWND window : Windows())
            if ((hiddenToo || HasShownStyle(window)) && ClassOf(window) == className &&
                (title == nullptr || TitleOf(window) == title))
                return window;
        if (waited >= timeoutMs)
            return nullptr;
        ::Sleep(50);
    }
}

bool CShellDesktop::HasTaskbarButton(HWND window) const
{
    std::vector<HWND> all = Windows();
    auto taskbar = std::find_if(all.begin(), all.end(), [](HWND w) { return ClassOf(w) == L"Shell_TrayWnd"; });
    if (taskbar == all.end())
        return false;
    // Carries the question in and the answer out through the callback's single LPARAM.
    struct Search {
        HWND window;
        bool shown;
    } search{window, false};
    ::EnumChildWindows(
        *taskbar,
        [](HWND button, LPARAM lp) {
            auto* s = reinterpret_cast<Search*>(lp);
            if (::GetWindowLongPtrW(button, GWLP_ID) == reinterpret_cast<LONG_PTR>(s->window) && HasShownStyle(button))
                s->shown = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.shown;
}

#include "ProgramProcess.h"

#include "MirtApp/AppRegistry.h"

#include <vector>

CProgramProcess::~CProgramProcess()
{
    // The zero timeout asks whether the process still runs without waiting. TerminateProcess
    // returns before the process is gone, hence the wait of up to 5 s after it.
    if (m_process && WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.Get(), 1);
        WaitForSingleObject(m_process.Get(), 5000);
    }
}

bool CProgramProcess::Start(const std::wstring& program, const std::wstring& arguments)
{
    // The quotes keep a path with spaces one argument. The string stays a local, since
    // CreateProcessW may write into the buffer.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, VESK_DIST_DIR, &si,
                        &pi))
        return false;
    CloseHandle(pi.hThread);
    m_process.Reset(pi.hProcess);
    m_id = pi.dwProcessId;
    return true;
}

DWORD CProgramProcess::WaitExit(DWORD timeoutMs)
{
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(m_process.Get(), timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(m_process.Get(), &code);
    return code;
}

namespace {

struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM lp)
{
    auto* search = reinterpret_cast<WindowSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != search->processId || !IsWindowVisible(window))
        return TRUE;
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    if (search->className && _wcsicmp(name, search->className) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND CProgramProcess::FindWindowOfProcess(const wchar_t* className) const
{
    WindowSearch search{m_id, className, nullptr};
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND CProgramProcess::WaitForWindow(const wchar_t* className, DWORD timeoutMs) const
{
    for (DWORD waited = 0;; waited += 50) {
        if (HWND window = FindWindowOfProcess(className))
            return window;
        // Checked after the search, so a timeout of 0 still looks once; 120 looks at 0, 50, 100
        // and 150 ms.
        if (waited >= timeoutMs)
            return nullptr;
        Sleep(50);
    }
}

HWND OnlyButtonOf(HWND popup)
{
    HWND button = FindWindowExW(popup, nullptr, L"Button", nullptr);
    return button != nullptr && FindWindowExW(popup, button, L"Button", nullptr) == nullptr ? button : nullptr;
}

std::wstring DistPath(const wchar_t* name)
{
    return std::wstring(VESK_DIST_DIR) + L"\\" + name;
}

bool DevSimCtl(const std::wstring& arguments)
{
    CProgramProcess ctl;
    // A tool still running after 30 s yields STILL_ACTIVE, which counts as failure, and the
    // destructor then ends it.
    return ctl.Start(DistPath(L"devsimctl.exe"), arguments) && ctl.WaitExit(30000) == 0;
}

CScopedAppRegistryValue::CScopedAppRegistryValue(const wchar_t* name, const std::wstring& value) : m_name(name)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kAppRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (auto old = ReadRegistryString(key, name)) {
        m_hadValue = true;
        m_oldValue = *old;
    }
    // The size is in bytes and includes the terminating null: "English" takes 16.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

CScopedAppRegistryValue::~CScopedAppRegistryValue()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kAppRegistryKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    if (m_hadValue)
        RegSetValueExW(key, m_name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(m_oldValue.c_str()),
                       static_cast<DWORD>((m_oldValue.size() + 1) * sizeof(wchar_t)));
    else
        RegDeleteValueW(key, m_name.c_str());
    RegCloseKey(key);
}

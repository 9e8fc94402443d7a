// A program the tray tests start: it writes "<its own path>.ran" and ends, or with "--wait <ms>" first waits that
// long (a process to be found running).
#include <windows.h>

#include <cwchar>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int)
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring marker = std::wstring(self) + L".ran";
    HANDLE file = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (const wchar_t* wait = wcsstr(commandLine, L"--wait "))
        Sleep(static_cast<DWORD>(_wtoi(wait + 7)));
    return 0;
}

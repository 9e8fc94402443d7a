// tray_idle_bench: what the tray program costs while nothing happens, beside a bare message-loop program measured
// over the same span: both are started, left to settle, and their CPU time over 60 s (or the seconds given as the
// argument) is printed as a percentage of one processor. The tray runs on a private stand-in state with the
// wireless mouse attached, so its timers, connections and battery reads are those of a normal session.
#include "platform/Handle.h"
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

constexpr DWORD kSettleMs = 5000;

struct Program {
    CHandle process;
    DWORD id = 0;
    std::wstring exe;
};

Program Start(const std::wstring& exe)
{
    std::wstring command = L"\"" + exe + L"\"";
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, VESK_DIST_DIR, &si, &pi))
        return {};
    CloseHandle(pi.hThread);
    return {CHandle(pi.hProcess), pi.dwProcessId, exe};
}

// Wine reports no CPU time for other processes, so the times come from the Linux side (through drive Z:): the
// process whose command line is the program's path, its threads' scheduler times summed.
std::string ReadText(const std::wstring& path)
{
    CHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    std::string text;
    if (!file.IsValid())
        return text;
    char buffer[4096];
    for (DWORD n = 0; ReadFile(file.Get(), buffer, sizeof buffer, &n, nullptr) && n > 0;)
        text.append(buffer, n);
    return text;
}

std::wstring ProcFolderOf(const std::wstring& exe)
{
    const std::string wanted(exe.begin(), exe.end());
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &data);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    std::wstring found;
    do {
        if (data.cFileName[0] < L'0' || data.cFileName[0] > L'9')
            continue;
        const std::wstring folder = std::wstring(L"Z:\\proc\\") + data.cFileName;
        const std::string command = ReadText(folder + L"\\cmdline");
        if (command.compare(0, wanted.size() + 1, wanted.c_str(), wanted.size() + 1) == 0)
            found = folder;
    } while (found.empty() && FindNextFileW(search, &data));
    FindClose(search);
    return found;
}

// CPU time of all threads of the process, in nanoseconds.
double CpuNs(const std::wstring& procFolder)
{
    double total = 0;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((procFolder + L"\\task\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (data.cFileName[0] < L'0' || data.cFileName[0] > L'9')
            continue;
        total += strtod(ReadText(procFolder + L"\\task\\" + data.cFileName + L"\\schedstat").c_str(), nullptr);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return total;
}

bool Running(const Program& p)
{
    return p.process && WaitForSingleObject(p.process.Get(), 0) == WAIT_TIMEOUT;
}

BOOL CALLBACK CloseWindowsOf(HWND window, LPARAM pid)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(pid))
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

void Stop(Program& p)
{
    if (!Running(p))
        return;
    EnumWindows(CloseWindowsOf, static_cast<LPARAM>(p.id));
    if (WaitForSingleObject(p.process.Get(), 10000) != WAIT_OBJECT_0)
        TerminateProcess(p.process.Get(), 1);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const DWORD seconds = argc > 1 ? wcstoul(argv[1], nullptr, 10) : 60;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring state = std::wstring(temp) + L"vesk-tray-idle-bench-" + std::to_wstring(GetCurrentProcessId());
    SetEnvironmentVariableW(L"VESK_DEVSIM_STATE", state.c_str());

    Program tray = Start(std::wstring(VESK_DIST_DIR) + L"\\VeskDravSysTray.exe");
    Program bare = Start(std::wstring(VESK_BENCH_PROGRAM_DIR) + L"\\bare_idle_loop.exe");
    int result = 1;
    Sleep(kSettleMs);
    if (!Running(tray)) {
        fwprintf(stderr, L"tray_idle_bench: the tray program did not keep running (is another one running?)\n");
    } else if (!Running(bare)) {
        fwprintf(stderr, L"tray_idle_bench: the bare program did not start\n");
    } else if (ProcFolderOf(tray.exe).empty() || ProcFolderOf(bare.exe).empty()) {
        fwprintf(stderr, L"tray_idle_bench: the programs' Linux processes were not found under Z:\\proc\n");
    } else {
        const std::wstring trayProc = ProcFolderOf(tray.exe), bareProc = ProcFolderOf(bare.exe);
        const double trayBefore = CpuNs(trayProc), bareBefore = CpuNs(bareProc);
        const ULONGLONG start = GetTickCount64();
        Sleep(seconds * 1000);
        const double elapsedNs = static_cast<double>(GetTickCount64() - start) * 1e6;
        wprintf(L"tray_idle_cpu_pct: %.3f %%\n", 100.0 * (CpuNs(trayProc) - trayBefore) / elapsedNs);
        wprintf(L"bare_idle_cpu_pct: %.3f %%\n", 100.0 * (CpuNs(bareProc) - bareBefore) / elapsedNs);
        result = 0;
    }
    Stop(tray);
    Stop(bare);
    DeleteFileW(state.c_str());
    return result;
}

// memory_bench: what the configuration program holds in memory once its main window is up, and the tray program once
// it has started, beside a bare Win32 program (bare_window.exe) with its window up. Prints medians. (How long the
// start-up takes is measured from outside, on the display: painted_startup_bench.py.)
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kWindowLimitMs = 20000;
constexpr int kRounds = 5;

struct Program {
    std::wstring path;
    const wchar_t* windowClass;  // null: any class
    const wchar_t* title;
    bool hidden;  // its main window is never shown: ready once it exists
    std::vector<double> workingSetMb;
};

std::wstring Folder(const wchar_t* path)
{
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

double Now()
{
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

HWND ReadyWindow(const Program& program)
{
    HWND window = ::FindWindowW(program.windowClass, program.title);
    return window != nullptr && (program.hidden || ::IsWindowVisible(window)) ? window : nullptr;
}

// Ends a running instance of the program (the tray program, started by the configuration program).
void EndRunningInstance(const Program& program)
{
    HWND window = ::FindWindowW(program.windowClass, program.title);
    DWORD processId = 0;
    if (window == nullptr || ::GetWindowThreadProcessId(window, &processId) == 0)
        return;
    if (HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId)) {
        ::TerminateProcess(process, 0);
        ::WaitForSingleObject(process, 5000);
        ::CloseHandle(process);
    }
}

// Starts the program, waits for its window to be shown, reads its working set after a short settling time and ends
// it; false when the window never came. The first round also warms the wineserver and the file cache.
bool RunOnce(Program& program)
{
    std::wstring command = L"\"" + program.path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring folder = Folder(program.path.c_str());
    double start = Now();
    if (!::CreateProcessW(program.path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &process)) {
        std::fprintf(stderr, "memory_bench: cannot start %ls (error %lu)\n", program.path.c_str(), ::GetLastError());
        return false;
    }
    bool shown = false;
    while (Now() - start < kWindowLimitMs) {
        if (ReadyWindow(program) != nullptr) {
            shown = true;
            break;
        }
        ::Sleep(1);
    }
    if (shown) {
        ::Sleep(program.hidden ? 2000 : 500);
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof(counters);
        if (::GetProcessMemoryInfo(process.hProcess, &counters, sizeof(counters)))
            program.workingSetMb.push_back(static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0));
    }
    ::TerminateProcess(process.hProcess, 0);
    ::WaitForSingleObject(process.hProcess, 5000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // The next start must not find this one's window.
    for (int i = 0; i < 500 && ::FindWindowW(program.windowClass, program.title) != nullptr; ++i)
        ::Sleep(10);
    return shown;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The bare program is built beside this one, in tools\.
std::wstring BareProgramPath()
{
    wchar_t self[MAX_PATH];
    DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return Folder(std::wstring(self, length).c_str()) + L"tools\\bare_window.exe";
}

}  // namespace

int wmain()
{
    Program bare{BareProgramPath(), L"VeskBareWindow", nullptr, false, {}};
    Program config{
        std::wstring(VESK_DIST_DIR) + L"\\VeskDravConfig.exe", L"SINGLE_INSTANCE_APP_VESK", nullptr, false, {}};
    Program tray{std::wstring(VESK_DIST_DIR) + L"\\VeskDravSysTray.exe", L"#32770", L"VeskDravSysTray", true, {}};
    for (int i = 0; i < kRounds; ++i) {
        bool started = RunOnce(bare) && RunOnce(config);
        if (!started && i == 0) {
            std::fprintf(stderr, "memory_bench: a program did not show its window within %lu ms\n", kWindowLimitMs);
            return 1;
        }
    }
    // The tray program as the configuration program leaves it running, started afresh.
    for (int i = 0; i < 3; ++i) {
        EndRunningInstance(tray);
        (void)RunOnce(tray);
    }
    double bareMb = Median(bare.workingSetMb);
    std::printf("config_ws_mb: %.1f MB (bare %.1f MB)\n", Median(config.workingSetMb), bareMb);
    std::printf("tray_ws_mb: %.1f MB (bare %.1f MB)\n", Median(tray.workingSetMb), bareMb);
    return 0;
}

// Starting the tray program beside the configuration program.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/Handle.h"

inline constexpr const wchar_t* kTrayProgramFile = L"VeskDravSysTray.exe";

// The tray program's full path: <folder>\VeskDravSysTray.exe when folder is an absolute path to an existing
// folder, otherwise in programFolder (which ends in a backslash). The folder only ever names where the file is:
// the file name is fixed and no command line is built from it.
std::wstring TrayProgramPath(const std::wstring& folder, const std::wstring& programFolder);

// Opens that file with the verb "open", no parameters, shown normally; false when it could not be started.
bool StartTrayProgram(const std::wstring& path);

// Starts the tray program on a thread of its own, so that the configuration program's window does not wait for the
// shell to start it; a failure is logged. The object waits for that thread when it goes, at most kExitWaitMs: a
// shell that takes longer is left to the process exit.
class CTrayStart {
public:
    static constexpr DWORD kExitWaitMs = 3000;
    // What starts the program at the path; false when it could not be started.
    using Starter = std::function<bool(const std::wstring& path)>;

    explicit CTrayStart(std::wstring path, Starter start = &StartTrayProgram);
    CTrayStart(const CTrayStart&) = delete;
    CTrayStart& operator=(const CTrayStart&) = delete;
    ~CTrayStart();

private:
    CHandle m_thread;  // empty when the start ran on the caller's thread
};

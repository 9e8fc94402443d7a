// Starting the configuration program (and the stand-in's control tool) from a test, in the program folder, with
// a private stand-in state and registry values that the test chooses.
#pragma once

#include "platform/Handle.h"

#include <windows.h>

#include <string>

// A started process; killed at the end of the test if it still runs.
class CProgramProcess {
public:
    CProgramProcess() = default;
    CProgramProcess(const CProgramProcess&) = delete;
    CProgramProcess& operator=(const CProgramProcess&) = delete;
    ~CProgramProcess();

    bool Start(const std::wstring& program, const std::wstring& arguments = L"");
    DWORD Id() const { return m_id; }
    // The exit code, or STILL_ACTIVE when it did not end within timeoutMs.
    DWORD WaitExit(DWORD timeoutMs);
    // A visible top-level window of the process, of the class when one is given; null after timeoutMs.
    HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs) const;
    HWND FindWindowOfProcess(const wchar_t* className) const;

private:
    CHandle m_process;
    DWORD m_id = 0;
};

// The button of a popup with one button, of whichever process.
HWND OnlyButtonOf(HWND popup);

std::wstring DistPath(const wchar_t* name);
// Runs devsimctl with the arguments and waits; true on exit status 0.
bool DevSimCtl(const std::wstring& arguments);

// Sets a string value of HKLM\Software\Tovak\Vesk for the life of the object, then restores the old one.
class CScopedAppRegistryValue {
public:
    CScopedAppRegistryValue(const wchar_t* name, const std::wstring& value);
    ~CScopedAppRegistryValue();

private:
    std::wstring m_name;
    bool m_hadValue = false;
    std::wstring m_oldValue;
};

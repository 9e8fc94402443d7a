// The configuration program runs once: its main window is of a class of its own, and a second start brings the
// first instance's window forward instead.
#pragma once

#include <windows.h>

inline constexpr const wchar_t* kSingleInstanceClass = L"SINGLE_INSTANCE_APP_VESK";
inline constexpr const wchar_t* kSingleInstanceMutex = L"CSingleInstanceApp{B98C6AA5-57C0}";
// How long a second start waits for the first one's main window (its start-up reads the device first).
inline constexpr DWORD kSingleInstanceWaitMs = 10000;

// Registers the main window's class (a dialog class with the program's icon on a black background); false when
// the class is neither registered now nor already.
bool RegisterSingleInstanceClass(HINSTANCE instance, UINT iconId);

enum class InstanceCheck {
    First,         // no other instance: go on
    Busy,          // another instance holds the guard but showed no window in time: end silently
    OtherRunning,  // another instance's window was brought forward: end
};

// The named guard of the first instance, held for the instance's whole life: two starts at the same moment cannot
// both be first. A later start waits (at most kSingleInstanceWaitMs) for the first one's main window, brings it to
// the top and restores or activates its last active popup; when the first one ends meanwhile, it becomes first.
class CSingleInstance {
public:
    CSingleInstance() = default;
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;
    ~CSingleInstance();

    InstanceCheck Check(DWORD waitMs = kSingleInstanceWaitMs);

private:
    bool TryTake(DWORD waitMs);

    HANDLE m_mutex = nullptr;  // owned
    bool m_held = false;
};

// The configuration program runs once: its main window is of a class of its own, and a second start brings the
// first instance's window forward instead.
#pragma once

#include <windows.h>

inline constexpr const wchar_t* kSingleInstanceClass = L"SINGLE_INSTANCE_APP_VESK";
inline constexpr const wchar_t* kSingleInstanceMutex = L"CSingleInstanceApp{B98C6AA5-57C0}";
inline constexpr DWORD kSingleInstanceWaitMs = 1000;

// Registers the main window's class (a dialog class with the program's icon on a black background); false when
// the class is neither registered now nor already.
bool RegisterSingleInstanceClass(HINSTANCE instance, UINT iconId);

enum class InstanceCheck {
    First,         // no other instance: go on
    Busy,          // the guard could not be taken in time: end silently
    OtherRunning,  // another instance's window was brought forward: end
};

// Takes the named guard (held only for this test), looks for a window of the class and, when one exists, brings
// it to the top and restores or activates its last active popup.
InstanceCheck CheckSingleInstance();

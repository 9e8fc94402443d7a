#pragma once
// The main window's timers. The window and its write path (CWritePath) share the window's timer ids, so every id
// is given here, once.
#include <windows.h>

enum MainWindowTimer : UINT_PTR {
    kNoDeviceTimer = 1,      // the no-mouse popup, then close
    kActivationTimer = 2,    // ends the loading progress
    kStatusTimer = 3,        // battery and firmware status every second
    kWriteWatchTimer = 4,    // a write's outcome, OK's wait for an idle device
    kFailureShownTimer = 5,  // hides a failed write's heading in the progress panel
    kPaintedTimer = 6,       // the window has painted: its icons, the progress panel
};

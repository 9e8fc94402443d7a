#pragma once
// Messages that the configuration program's threads, and the main window itself, post to its main window.
#include <windows.h>

// The write-all thread found the device layer idle: the window's thread writes now. No parameters.
constexpr UINT UM_WRITE_ALL_READY = WM_USER + 900;
// The device layer saw another model attached: the window's thread reads it and refreshes. No parameters.
constexpr UINT UM_DEVICE_MODEL_CHANGED = WM_USER + 901;
// A status run delivered a battery reading or the firmware version: the window shows them now. No parameters.
constexpr UINT UM_STATUS_READ = WM_USER + 904;

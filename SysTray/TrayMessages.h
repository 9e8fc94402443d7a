// Messages and timers of the tray program's windows.
#pragma once
#include <windows.h>

// The tray icon's callback to the hidden window: wParam the icon id, lParam the mouse message.
inline constexpr UINT UM_TRAYNOTIFY = WM_USER + 100;
// Posted to an on-screen-display window: show the current content.
inline constexpr UINT UM_OSD_SHOW = WM_USER + 12;

inline constexpr UINT kTrayIconId = 129;

// Timers of the hidden window.
inline constexpr UINT_PTR TIMER_APP_PROFILE_SWITCH = 700;
inline constexpr UINT_PTR TIMER_TRAY_CLICK = 701;
inline constexpr UINT_PTR TIMER_BATTERY_REFRESH = 702;
inline constexpr UINT kAppProfileSwitchMs = 5000;
inline constexpr UINT kBatteryRefreshMs = 100;

// Timer of each on-screen-display window: hides it this long after the last show.
inline constexpr UINT_PTR TIMER_OSD_HIDE = 101;
inline constexpr UINT kOsdShowMs = 2000;

// Profile items of the tray menu.
inline constexpr int kMaxMenuProfiles = 20;

// Resource ids of the tray program, shared by SysTray.rc and the code (plain #defines, so that windres reads them).
#pragma once

#define IDM_ABOUTBOX 0x0010  // system-menu command of the About box
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MIRTSYSTRAY_DIALOG 102
#define IDR_MAINFRAME 128  // multi-size program icon
#define IDR_TRAYMENU 129   // the tray icon's popup menu
#define IDI_TRAYICON 131   // the 16x16 notification-area icon
#define IDC_ABOUT_SECONDLINE 1000
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define ID_LOAD_CONFIGURATOR 32770
#define ID_PROFILE1 32771  // .. ID_PROFILE1 + 19: the device's profiles in order
#define ID_PROFILE20 32790
#define ID_CLOSE_TRAY_ICON 33000

#pragma once
// The common controls (comctl32.dll): the window classes of list views, headers, tooltips and animations, image
// lists and flat scroll bars. The DLL is loaded from the system folder when the first of them is needed and kept
// until the program ends (CSystemLibrary): an import would load it into every start, also before a first window
// that has no common control in it.
//
// Each function returns what the system function returns, or the failure value named beside it when the DLL or the
// function is missing (logged). The declarations of commctrl.h (types, messages, ICC_ and ILC_ flags) stay in use;
// only its functions are reached through here, never called directly.
#include <windows.h>

#include <commctrl.h>

// Registers the window classes of the ICC_ flags given; call it before each creation of a common control's window
// (Windows registers them here, Wine when the DLL is loaded). False when they could not be registered.
[[nodiscard]] bool EnsureCommonControls(DWORD classes);

// The ImageList_ functions. Null, false, -1 or 0 on failure.
HIMAGELIST ImageListCreate(int cx, int cy, UINT flags, int initial, int grow);
bool ImageListDestroy(HIMAGELIST list);
int ImageListAdd(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageListGetImageCount(HIMAGELIST list);
bool ImageListGetIconSize(HIMAGELIST list, int* cx, int* cy);
bool ImageListDraw(HIMAGELIST list, int image, HDC dc, int x, int y, UINT style);
bool ImageListDrawEx(HIMAGELIST list, int image, HDC dc, int x, int y, int cx, int cy, COLORREF back, COLORREF fore,
                     UINT style);

// Flat scroll bars for window (InitializeFlatSB, FlatSB_EnableScrollBar). False on failure.
bool InitializeFlatScrollBars(HWND window);
bool EnableFlatScrollBar(HWND window, int bar, UINT arrows);

// The notifications of the report list (CXListCtrl) to its owner window, all sent (SendMessage). Where lParam
// is an XListNotify, it is the address of one on the sender's stack, valid only during the send.
#pragma once

#include <windows.h>

// wParam: the list's HWND; lParam: {row key, 3, const wchar_t* text}: a row-menu entry changed column key 3
// (the full path of a chosen file, or an empty text).
constexpr UINT UM_LIST_CELLTEXT = WM_USER + 301;
// wParam: the list's HWND; lParam: {row key, column index, BYTE* new state (0 or 1)}.
constexpr UINT UM_LIST_CHECK = WM_USER + 302;
// wParam: the row key; lParam: the list's HWND. Every left press on a row that takes clicks.
constexpr UINT UM_LIST_ROWCLICK = WM_USER + 508;
// wParam: the list's HWND; lParam: {row key, sub-item index, 0}.
constexpr UINT UM_LIST_DBLCLK = WM_USER + 516;
// wParam: the list's HWND; lParam: {row key, 0, 0}; sent before the row menu opens, so the owner can adjust it.
constexpr UINT UM_LIST_MENU = WM_USER + 518;
// wParam: the list's HWND; lParam: {row key, 0, const wchar_t* entry text}: a row-menu entry the list does not
// handle itself (also the empty text when nothing was chosen).
constexpr UINT UM_LIST_MENUCMD = WM_USER + 520;
// wParam: the list's HWND; lParam: {row key, column index, const wchar_t* new text}: an in-place edit committed
// with a changed text.
constexpr UINT UM_LIST_EDITDONE = WM_USER + 521;

struct XListNotify {
    int rowKey;
    int column;
    LPARAM data;  // the third field: a text, a BYTE* state or 0, as the message says
};

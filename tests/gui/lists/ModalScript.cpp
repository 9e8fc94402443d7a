/*
 * Finds the open popup list through the mouse capture, holds a script back until there is one, and
 * plays pointer moves and clicks on its rows with synchronous messages.
 */
#include "ModalScript.h"

CStepScript::Options InPopupList(UINT interval)
{
    CStepScript::Options options;
    options.intervalMs = interval;
    options.ready = [] { return PopupList() != nullptr; };
    return options;
}

HWND PopupList()
{
    // GetCapture sees only windows of the calling thread, so steps must run on the list's own
    // thread.
    return ::GetCapture();
}

void HoverRow(HWND list, int row)
{
    ::SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(10, row * 18 + 9));
}

void PressRow(HWND list, int row)
{
    HoverRow(list, row);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, row * 18 + 9));
    ::SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(10, row * 18 + 9));
}

// UM_ITEM_CHANGED: sent by widgets whose value a capture or a choice set (the key-capture edit, the colour
// button), wParam 0, lParam the sending window; receivers tell the senders apart by lParam.
#pragma once

#include <windows.h>

constexpr UINT UM_ITEM_CHANGED = WM_USER + 223;

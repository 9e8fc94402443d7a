// The first line of an edit window, as the name and key popups take it on OK.
#pragma once

#include "platform/CString.h"

#include <windows.h>

// Empty for a null window or an empty first line; cut at its first NUL.
CString ReadEditFirstLine(HWND edit);

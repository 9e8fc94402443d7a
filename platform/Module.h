#pragma once
// The module our windows, dialog templates, icons and strings come from: the program itself.
#include <windows.h>

inline HINSTANCE AfxGetInstanceHandle()
{
    return GetModuleHandleW(nullptr);
}
inline HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

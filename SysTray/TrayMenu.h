// Fills the tray's popup menu (the first submenu of menu resource 129) for a build of the profile list.
#pragma once
#include "platform/CString.h"

#include <windows.h>

#include <vector>

class CLangTable;

// First item: the translation of labelKey, or its built-in text when there is none. Then, when there are names, a
// separator and the first 20 names, the one equal to activeName (exactly) checked; the unused profile items are
// removed. "Close Tray Icon" takes the translation of "$CloseTrayIcon" when there is one.
void FillTrayMenu(HMENU popup, const std::vector<CString>& names, const CString& activeName, const CLangTable* table,
                  const wchar_t* labelKey);

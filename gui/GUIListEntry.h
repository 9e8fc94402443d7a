// One entry of a list widget (drop-down lists, list panels) and of the lists that the pages fill.
#pragma once

#include <windows.h>

#include "platform/CString.h"

struct GUIListEntry {
    GUIListEntry(const CString& text, INT_PTR data, const CString& text2 = CString())
        : text(text), text2(text2), data(data)
    {
    }

    CString text;
    CString text2;     // the row's tooltip in popup and embedded lists; empty unless given
    INT_PTR data = 0;  // the caller's value, or the CListPanelItem that is the entry's sub-list (0: none)
    BYTE flag = 0;     // set by a popup list when the entry's sub-list has no entries
};

/*
 * Looks entries up by position or by text. Both wrapper searches end in the same linear scan, so
 * among duplicate texts the first wins, and -1 means no entry.
 */
#include "gui/widgets/ListEntries.h"

#include <commctrl.h>

#include <cwchar>

CString EntryText(const std::vector<GUIListEntry>& entries, int index)
{
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return CString();
    return entries[index].text;
}

int FindEntry(const std::vector<GUIListEntry>& entries, const wchar_t* text)
{
    if (text == nullptr)
        return -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (std::wcscmp(entries[i].text.GetString(), text) == 0)
            return static_cast<int>(i);
    return -1;
}

int FindEntry(const std::vector<GUIListEntry>& entries, const ListFindInfo& find)
{
    return (find.flags & LVFI_STRING) ? FindEntry(entries, find.text) : -1;
}

int CurrentEntry(const std::vector<GUIListEntry>& entries, const CString& current)
{
    // An empty text means nothing is current, even if some entry's own text is empty.
    return current.IsEmpty() ? -1 : FindEntry(entries, current.GetString());
}

CListPanelItem* SubListOf(const GUIListEntry& entry)
{
    return reinterpret_cast<CListPanelItem*>(entry.data);
}

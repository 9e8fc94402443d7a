// The entry operations the drop-down lists and list panels share. Texts are compared untranslated and exactly,
// letter case included.
#pragma once

#include <vector>

#include "gui/GUIListEntry.h"

class CListPanelItem;

// A search record: only LVFI_STRING searches (by text) exist.
struct ListFindInfo {
    UINT flags = 0;
    const wchar_t* text = nullptr;
};

// The entry's text; empty outside 0..count-1.
CString EntryText(const std::vector<GUIListEntry>& entries, int index);
// The first entry whose text equals text; -1 when none.
int FindEntry(const std::vector<GUIListEntry>& entries, const wchar_t* text);
// FindEntry for an LVFI_STRING record; -1 for any other.
int FindEntry(const std::vector<GUIListEntry>& entries, const ListFindInfo& find);
// The current entry named by a shown text: -1 when the text is empty.
int CurrentEntry(const std::vector<GUIListEntry>& entries, const CString& current);
// The entry's sub-list (its data), or null.
CListPanelItem* SubListOf(const GUIListEntry& entry);

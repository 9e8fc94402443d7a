// The name tables (vocabulary) that turn the names written in layout files, language files and code into
// numbers. BuildGuiVocabulary fills them once at start-up, before the first layout file is loaded; they stay
// unchanged until exit, and the strings they point to are constants.
//
// Every name -> key lookup walks its table in ascending key order and returns the first key whose name equals
// the given one without regard to letter case, so where two keys carry one name the lower key is found
// ("$macro" gives 6, never 7). A miss gives -1 (for a colour 0xFFFFFFFF).
#pragma once

#include <windows.h>

#include <map>
#include <string_view>

using NameTable = std::map<int, const wchar_t*>;

extern NameTable g_itemIdNames;             // item id -> item name (ItemIdTable.h)
extern NameTable g_windowsActionNames;      // Windows action 1..17 -> language key
extern NameTable g_buttonFunctionKeys;      // button-function code 0..63 -> language key of its short name
extern NameTable g_buttonFunctionHelpKeys;  // button-function code 0..63 -> language key of its explanation
extern NameTable g_colorNames;              // COLORREF -> colour name
extern NameTable g_listColumnIds;           // list column id -> LCITEM_* name
extern NameTable g_listControlTypes;        // report-list cell control type -> name
extern NameTable g_macroColumnTypes;        // macro-display column type -> name

void BuildGuiVocabulary();

int GetItemIdByName(std::wstring_view name);
const wchar_t* GetItemNameById(int id);  // null when the id is not in the table
int GetWindowsActionId(std::wstring_view name);
int GetButtonFunctionId(std::wstring_view name);
COLORREF GetColorByName(std::wstring_view name);
int GetListColumnId(std::wstring_view name);
int GetListControlType(std::wstring_view name);
int GetMacroColumnType(std::wstring_view name);

constexpr COLORREF COLOR_NOT_FOUND = 0xFFFFFFFF;

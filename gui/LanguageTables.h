// The loaded language tables, the current one, and the fixed map between language ids (the item ids 0 to 14)
// and the language names that the registry value "Language" holds.
#pragma once

#include <map>
#include <string_view>

class CLangTable;

extern std::map<int, const wchar_t*> LanguageIdMap;  // language id -> registry name
// Every table loaded, by language id. The tables belong to the item list "Language.xml" was loaded into.
extern std::map<int, CLangTable*> g_languageTables;
// The current language's table; null until start-up chooses one (every text is then shown unchanged).
extern CLangTable* g_pLangTable;
extern int g_nLanguageFilter;  // the language id to load, -1 for all

void BuildLanguageIdMap();
// The first id (ascending) whose name equals name without regard to case; -1 when none. "English" gives 0.
int LanguageIdFromName(std::wstring_view name);
// The current language's replacement of a font item id, or the id unchanged.
int GetLanguageFontId(int fontId);

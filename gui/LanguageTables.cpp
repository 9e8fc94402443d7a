/*
 * Maps language names to ids and redirects font ids through the current language's table.
 * BuildLanguageIdMap has to run before LanguageIdFromName, which finds nothing in an empty map.
 */
#include "gui/LanguageTables.h"

#include "gui/LangTable.h"
#include "gui/base/NoCase.h"

std::map<int, const wchar_t*> LanguageIdMap;
std::map<int, CLangTable*> g_languageTables;
CLangTable* g_pLangTable = nullptr;
int g_nLanguageFilter = -1;

void BuildLanguageIdMap()
{
    // Ids 10 to 14 have tables of their own but share the registry name of English.
    LanguageIdMap = {
        {0, L"English"},  {1, L"ChineseSimplified"}, {2, L"ChineseTraditional"},
        {3, L"French"},   {4, L"FrenchCanadian"},    {5, L"German"},
        {6, L"Korean"},   {7, L"Russian"},           {8, L"Japanese"},
        {9, L"Spanish"},  {10, L"English"},          {11, L"English"},
        {12, L"English"}, {13, L"English"},          {14, L"English"},
    };
}

int LanguageIdFromName(std::wstring_view name)
{
    for (const auto& [id, text] : LanguageIdMap)
        if (EqualNoCase(text, name))
            return id;
    return -1;
}

int GetLanguageFontId(int fontId)
{
    // Zero means "no replacement", with or without a table, so a font cannot be remapped to id 0.
    int replacement = g_pLangTable ? g_pLangTable->GetFontRemap(fontId) : 0;
    return replacement != 0 ? replacement : fontId;
}

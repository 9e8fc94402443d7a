#include "gui/widgets/WidgetText.h"

#include "gui/LangTable.h"
#include "gui/LanguageTables.h"

CString TranslateText(const wchar_t* text)
{
    return TranslateOr(g_pLangTable, text, text);
}

int ReplaceNewlineEscapes(CString& text)
{
    return text.Replace(L"\\n", L" ");
}

void BreakAtFirstNewlineEscape(CString& text)
{
    int at = text.Find(L"\\n");
    if (at < 0)
        return;
    // Two characters go and two come in at the same place, so the text keeps its length.
    text.Delete(at, 2);
    text.Insert(at, L"\r\n");
}

void ApplyCaps(CString& text, int capsMode)
{
    if (capsMode == CAPS_UPPER)
        text.MakeUpper();
    else if (capsMode == CAPS_LOWER)
        text.MakeLower();
}

void BreakAndApplyCaps(CString& text, int capsMode)
{
    BreakAtFirstNewlineEscape(text);
    ApplyCaps(text, capsMode);
}

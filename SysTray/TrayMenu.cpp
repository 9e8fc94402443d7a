#include "SysTray/TrayMenu.h"

#include "SysTray/Resource.h"
#include "SysTray/TrayMessages.h"
#include "SysTray/TrayRules.h"
#include "gui/LangTable.h"

#include <algorithm>

namespace {

CString ItemText(HMENU menu, UINT id)
{
    wchar_t text[256] = {};
    GetMenuStringW(menu, id, text, static_cast<int>(std::size(text)), MF_BYCOMMAND);
    return text;
}

// Replaces the item's whole state, so it ends up unchecked unless extraFlags says otherwise; the
// id is passed again to keep it.
void SetItemText(HMENU menu, UINT id, const CString& text, UINT extraFlags = 0)
{
    ModifyMenuW(menu, id, MF_BYCOMMAND | MF_STRING | extraFlags, id, text);
}

}  // namespace

void FillTrayMenu(HMENU popup, const std::vector<CString>& names, const CString& activeName, const CLangTable* table,
                  const wchar_t* labelKey)
{
    const int n = std::min(static_cast<int>(names.size()), kMaxMenuProfiles);
    // The separator goes in before the first profile item, which must therefore still exist at
    // this point. With 3 names, ids 32771 to 32773 are then filled and 32774 to 32790 deleted;
    // with none, all twenty go and no separator is added.
    if (n > 0)
        InsertMenuW(popup, ID_PROFILE1, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
    for (int i = 0; i < n; ++i)
        SetItemText(popup, ID_PROFILE1 + i, names[i], names[i].Compare(activeName) == 0 ? MF_CHECKED : 0);
    for (int i = n; i < kMaxMenuProfiles; ++i)
        DeleteMenu(popup, ID_PROFILE1 + i, MF_BYCOMMAND);

    // Without a translation the items keep their resource texts, never a bare key.
    SetItemText(popup, ID_LOAD_CONFIGURATOR, TranslateOr(table, labelKey, ItemText(popup, ID_LOAD_CONFIGURATOR)));
    SetItemText(popup, ID_CLOSE_TRAY_ICON, TranslateOr(table, L"$CloseTrayIcon", ItemText(popup, ID_CLOSE_TRAY_ICON)));
}

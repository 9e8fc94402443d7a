#include "MirtApp/pages/MacroPageItems.h"

#include <cwchar>
#include <string>

#include "MirtApp/popups/EditFirstLine.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/EditItem.h"
#include "gui/widgets/MacroDisplayItem.h"

using namespace mainwnd_ids;

CMacroDisplayItem* CMacroPageItems::Display() const
{
    return Item<CMacroDisplayItem>(MACRO_DISPLAY);
}

void CMacroPageItems::Enable(int id, bool enable) const
{
    CGUIItem* item = m_host.BoundItem(COLL_MANAGE_MACROS, id);
    if (item == nullptr || !item->HasWindow())
        return;
    ::EnableWindow(item->m_hItemWnd, enable);
    if (item->m_nItemType != GUITYPE_EDITCTRL)
        return;
    if (auto* edit = static_cast<CEditItem*>(item); edit->m_pFrame)
        edit->m_pFrame->Invalidate(true);
}

void CMacroPageItems::SetListOpens(int id, bool opens) const
{
    auto* list = Item<CDropdownListItem>(id);
    if (list == nullptr)
        return;
    list->m_bDisabled = !opens;
    list->Invalidate(true);
}

bool CMacroPageItems::IsChecked(int id) const
{
    auto* box = Item<CBitmapBtn>(id);
    return box != nullptr && box->GetCheck() != 0;
}

void CMacroPageItems::SetChecked(int id, bool checked) const
{
    if (auto* box = Item<CBitmapBtn>(id))
        box->SetCheck(checked ? 1 : 0);
}

std::optional<uint32_t> CMacroPageItems::EditNumber(int editId) const
{
    auto* edit = Item<CEditItem>(editId);
    const CString text = ReadEditFirstLine(edit != nullptr ? edit->m_hWnd : nullptr);
    if (text.IsEmpty())
        return std::nullopt;
    return static_cast<uint32_t>(std::wcstoul(text.GetString(), nullptr, 10));
}

void CMacroPageItems::SetEditNumber(int editId, uint32_t value) const
{
    if (auto* edit = Item<CEditItem>(editId); edit && edit->m_hWnd)
        edit->SetWindowText(std::to_wstring(value).c_str());
}

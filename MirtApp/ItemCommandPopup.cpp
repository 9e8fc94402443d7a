/*
 * Offers a control's command to OnItemCommand first and falls back to CPopupBox when it returns no
 * result.
 */
#include "MirtApp/ItemCommandPopup.h"

BOOL CItemCommandPopup::OnCommand(WPARAM wp, LPARAM lp)
{
    if (lp == 0) return CPopupBox::OnCommand(wp, lp);
    CGUIItem* item = m_items.FindItemByHwnd(reinterpret_cast<HWND>(lp));
    if (!item) return FALSE;
    if (std::optional<BOOL> result = OnItemCommand(item->m_nItemId)) return *result;
    return CPopupBox::OnCommand(wp, lp);
}

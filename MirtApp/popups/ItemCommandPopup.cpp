/*
 * Finds the item that sent a command and lets OnItemCommand act on its id, which a derived popup
 * can override.
 */
#include "MirtApp/popups/ItemCommandPopup.h"

#include "MirtApp/popups/PopupItemIds.h"

BOOL CItemCommandPopup::OnCommand(WPARAM wp, LPARAM lp)
{
    if (lp == 0)
        return CPopupBox::OnCommand(wp, lp);
    CGUIItem* item = m_items.FindItemByHwnd(reinterpret_cast<HWND>(lp));
    if (!item)
        return FALSE;
    // An empty optional means not handled, whereas a contained FALSE is a final answer and does
    // not reach the base class.
    if (std::optional<BOOL> result = OnItemCommand(item->m_nItemId))
        return *result;
    return CPopupBox::OnCommand(wp, lp);
}

std::optional<BOOL> CItemCommandPopup::OnItemCommand(int itemId)
{
    if (itemId == popup_ids::BUTTON_POPUP_OK) {
        OnOK();
        return TRUE;
    }
    if (itemId == popup_ids::BUTTON_POPUP_CANCEL) {
        OnCancel();
        return FALSE;
    }
    return std::nullopt;
}

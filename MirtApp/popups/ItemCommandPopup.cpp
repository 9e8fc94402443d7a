#include "MirtApp/popups/ItemCommandPopup.h"

#include "MirtApp/ProgramTitle.h"
#include "MirtApp/Resource.h"
#include "MirtApp/popups/PopupItemIds.h"

BOOL CItemCommandPopup::OnInitDialog()
{
    BOOL result = CPopupBox::OnInitDialog();
    if (::GetWindow(m_hWnd, GW_OWNER) == nullptr) {
        SetWindowText(kProgramTitle);
        auto icon = static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                                    IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
        SetIcon(icon, true);
        SetIcon(icon, false);
    }
    return result;
}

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

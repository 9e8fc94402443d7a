/*
 * Stores the two attribute texts unread and marks the item as having no window.
 */
#include "gui/KeyboardLayoutSetting.h"

std::map<int, CKeyboardLayoutSetting*> g_keyboardLayouts;

CKeyboardLayoutSetting::CKeyboardLayoutSetting(const CString& layout, const CString& itemsText)
    : m_layout(layout), m_itemsText(itemsText)
{
    m_nItemType = GUITYPE_KBLAYOUT;
    m_hItemWnd = nullptr;
}

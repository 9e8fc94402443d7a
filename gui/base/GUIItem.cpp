/*
 * Shows, hides and queries an item's window, each step guarded by HasWindow.
 */
#include "gui/base/GUIItem.h"

// Pure virtual, yet derived destructors call it, so a definition must exist.
CGUIItem::~CGUIItem() = default;

bool CGUIItem::HasWindow() const
{
    return m_hItemWnd != nullptr && m_hItemWnd != INVALID_HANDLE_VALUE;
}

bool CGUIItem::IsShown() const
{
    return HasWindow() && (::GetWindowLongPtrW(m_hItemWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CGUIItem::Show(bool bShow)
{
    if (HasWindow())
        ::ShowWindow(m_hItemWnd, bShow ? SW_SHOW : SW_HIDE);
}

#include "platform/WndToolTips.h"

void CWndToolTips::Relay(const MSG& msg)
{
    if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST)
        return;
    if (m_hWnd == nullptr) {
        if (!Create(&m_owner))
            return;
        m_tool = nullptr;  // the tool of a control that went with an earlier window
    }
    HWND child = ChildAt(msg.pt);
    if (child != m_tool)
        SetTool(child);
    if (m_tool == nullptr)
        return;
    // The control finds a window's tool by the message's window, and the pointer may be over a grandchild.
    MSG relayed = msg;
    POINT point = msg.pt;
    ::ScreenToClient(m_tool, &point);
    relayed.hwnd = m_tool;
    relayed.lParam = MAKELPARAM(point.x, point.y);
    RelayEvent(&relayed);
}

bool CWndToolTips::OnReflectNotify(NMHDR* header, LRESULT* result)
{
    if (header->code != TTN_GETDISPINFOW)
        return false;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    m_text = m_owner.GetToolTipText(CWnd::FromHandle(reinterpret_cast<HWND>(header->idFrom)));
    info->lpszText = const_cast<wchar_t*>(m_text.GetString());
    info->szText[0] = L'\0';
    info->hinst = nullptr;
    *result = 0;
    return true;
}

HWND CWndToolTips::ChildAt(POINT screenPoint) const
{
    m_owner.ScreenToClient(&screenPoint);
    HWND child = ::ChildWindowFromPointEx(m_owner.m_hWnd, screenPoint, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    return child == m_owner.m_hWnd ? nullptr : child;
}

void CWndToolTips::SetTool(HWND child)
{
    if (m_tool != nullptr)
        DelTool(&m_owner, m_tool);
    m_tool = child != nullptr && AddTool(&m_owner, child) ? child : nullptr;
}

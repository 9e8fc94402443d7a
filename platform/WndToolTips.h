#pragma once
// CWndToolTips: the tool tips of one window's children (CWnd::EnableToolTips). A tooltip control owned by the
// window, made on the first mouse message for the window or one of its descendants (so a window the pointer never
// reaches loads no common controls), with one tool at a time: the visible child under the pointer. The control asks
// for the text when it is about to show the tip; the window answers with CWnd::GetToolTipText, and a child without
// text shows nothing.
#include "platform/ToolTipCtrl.h"

class CWndToolTips : public CToolTipCtrl {
public:
    explicit CWndToolTips(CWnd& owner) : m_owner(owner) {}

    // A message of the PreTranslateMessage walk that reached the owner: a mouse message moves the tool to the
    // child under the pointer and is relayed to the control as that child's; other messages pass untouched.
    void Relay(const MSG& msg);

protected:
    bool OnReflectNotify(NMHDR* header, LRESULT* result) override;

private:
    HWND ChildAt(POINT screenPoint) const;
    void SetTool(HWND child);

    CWnd& m_owner;
    HWND m_tool = nullptr;  // the child the tool is for, or none
    CString m_text;         // the text last given: the control copies it after the notification returns
};

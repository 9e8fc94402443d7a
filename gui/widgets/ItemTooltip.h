// The tooltip of a skin item: one tool over the item's client area. Its control, a popup window that costs as much
// as the item itself to make, is created when the item first relays a mouse message to it, not when the text is set.
#pragma once

#include <windows.h>

#include "platform/CString.h"
#include "platform/ToolTipCtrl.h"

class CWnd;

class CItemTooltip : public CToolTipCtrl {
private:
    friend void SetItemTooltip(const wchar_t* text, CItemTooltip& tooltip, CWnd& item);
    friend void RelayTooltipMessage(CItemTooltip& tooltip, CWnd& item, MSG* msg);
    CString m_pendingText;  // the text set before the control exists
    bool m_hasPendingText = false;
};

// Nothing for a null text. Without a control yet, the text waits for it; with one, the tool (id 1) is added when
// it has none, and the text is shown through the language table, each backslash-n escape as a space, and the
// tooltip activated.
void SetItemTooltip(const wchar_t* text, CItemTooltip& tooltip, CWnd& item);
// A widget's PreTranslateMessage: for a mouse message, creates its (inactive) tooltip when there is none, gives it
// a waiting text, then relays the message; other messages pass untouched.
void RelayTooltipMessage(CItemTooltip& tooltip, CWnd& item, MSG* msg);

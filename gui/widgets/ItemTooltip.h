// The tooltip of a skin item: one tool over the item's client area, created on first use.
#pragma once

#include <windows.h>

class CToolTipCtrl;
class CWnd;

// Nothing for a null text. Creates the tooltip (inactive) when it has no window, adds the tool (id 1) when it
// has none, then shows the text through the language table, each backslash-n escape as a space, and activates it.
void SetItemTooltip(const wchar_t* text, CToolTipCtrl& tooltip, CWnd& item);
// A widget's PreTranslateMessage: creates its (inactive) tooltip when there is none, then relays the message.
void RelayTooltipMessage(CToolTipCtrl& tooltip, CWnd& item, MSG* msg);

/*
 * The tooltip window is made only when the first mouse message is relayed; a text set before that
 * waits in the tooltip as pending. Once the window exists, texts are shown directly.
 */
#include "gui/widgets/ItemTooltip.h"

#include "gui/widgets/WidgetText.h"

namespace {

void EnsureTooltip(CToolTipCtrl& tooltip, CWnd& item)
{
    if (tooltip.m_hWnd != nullptr)
        return;
    // Stays inactive until there is a text.
    if (tooltip.Create(&item))
        tooltip.Activate(false);
}

void ShowTooltipText(const wchar_t* text, CToolTipCtrl& tooltip, CWnd& item)
{
    // The tool is added once, with the client area of that moment; later calls replace its text.
    if (tooltip.GetToolCount() == 0) {
        CRect client;
        item.GetClientRect(&client);
        tooltip.AddTool(&item, text, client, 1);
    }
    CString tip = TranslateText(text);
    ReplaceNewlineEscapes(tip);
    tooltip.UpdateTipText(tip, &item, 1);
    tooltip.Activate(true);
}

}  // namespace

void SetItemTooltip(const wchar_t* text, CItemTooltip& tooltip, CWnd& item)
{
    if (text == nullptr || item.m_hWnd == nullptr)
        return;
    if (tooltip.m_hWnd == nullptr) {
        tooltip.m_pendingText = text;
        tooltip.m_hasPendingText = true;
        return;
    }
    ShowTooltipText(text, tooltip, item);
}

void RelayTooltipMessage(CItemTooltip& tooltip, CWnd& item, MSG* msg)
{
    // A tooltip acts on mouse messages alone; the paint and timer messages every item gets make none.
    if (msg->message < WM_MOUSEFIRST || msg->message > WM_MOUSELAST)
        return;
    EnsureTooltip(tooltip, item);
    // If creation failed, the pending text is kept and the next mouse message tries again.
    if (tooltip.m_hWnd == nullptr)
        return;
    // Comes before the relay, so that this message already meets an active tool.
    if (tooltip.m_hasPendingText) {
        tooltip.m_hasPendingText = false;
        ShowTooltipText(tooltip.m_pendingText, tooltip, item);
    }
    tooltip.RelayEvent(msg);
}

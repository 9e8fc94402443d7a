#include "gui/widgets/ItemTooltip.h"

#include "gui/widgets/WidgetText.h"
#include "platform/ToolTipCtrl.h"

namespace {

void EnsureTooltip(CToolTipCtrl& tooltip, CWnd& item)
{
    if (tooltip.m_hWnd != nullptr)
        return;
    if (tooltip.Create(&item))
        tooltip.Activate(false);
}

}  // namespace

void SetItemTooltip(const wchar_t* text, CToolTipCtrl& tooltip, CWnd& item)
{
    if (text == nullptr || item.m_hWnd == nullptr)
        return;
    EnsureTooltip(tooltip, item);
    if (tooltip.m_hWnd == nullptr)
        return;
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

void RelayTooltipMessage(CToolTipCtrl& tooltip, CWnd& item, MSG* msg)
{
    EnsureTooltip(tooltip, item);
    if (tooltip.m_hWnd != nullptr)
        tooltip.RelayEvent(msg);
}

#include "MirtApp/ApplyState.h"

#include "MirtApp/MainWindowItemIds.h"
#include "MirtApp/WindowItems.h"
#include "gui/widgets/BitmapBtn.h"

void CApplyState::MarkDirty()
{
    ++m_editCount;
    m_changed = true;
    EnableApply(true);
}

void CApplyState::MarkApplied()
{
    m_changed = false;
    EnableApply(false);
}

void CApplyState::EnableApply(bool enabled)
{
    using mainwnd_ids::BUTTON_APPLY;
    if (auto* apply = m_items.Bound<CBitmapBtn>(COLL_MAIN, BUTTON_APPLY); apply && apply->GetSafeHwnd())
        apply->EnableWindow(enabled);
}

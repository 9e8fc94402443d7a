#include "MirtApp/popups/DpiStagesPopup.h"

#include <algorithm>
#include <string>

#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/DPIStageWindow.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/SliderMessages.h"
#include "gui/widgets/SliderTrack.h"
#include "gui/widgets/TextItem.h"

namespace {

// A step of 0 (a broken range from the device) counts as 1, so that no division by zero follows.
uint32_t SafeStep(uint32_t step)
{
    return step == 0 ? 1 : step;
}

void ShowItem(CGUIItem* item, bool show)
{
    if (item != nullptr)
        item->Show(show);
}

// The slider's first thumb takes the sensitivity value in steps; a slider without thumbs is left alone.
void TakeValue(CSliderHMulti* slider, int value, uint32_t step)
{
    // The division rounds down: 825 with a step of 50 gives position 16, which stands for 800.
    // Only the thumb is rounded; the record is not touched here.
    if (slider != nullptr && slider->m_thumbCount > 0)
        slider->SetPos(static_cast<int>(static_cast<uint32_t>(value) / SafeStep(step)));
}

}  // namespace

CDPIStagesPopup::CDPIStagesPopup(UINT templateId, const wchar_t* layoutFile, CWnd* parent)
    : CGUIPanel(templateId, layoutFile, parent)
{
}

// Every item pointer starts as null, so that the null tests elsewhere hold for whatever a subclass
// does not find. An override calls this first and then fills in its own.
void CDPIStagesPopup::BindItems()
{
    m_stageBoxes.fill(nullptr);
    m_pStageCountText = m_pTextX = m_pTextY = nullptr;
    m_pSeparateXY = m_pOk = m_pCancel = m_pMinus = m_pPlus = nullptr;
    m_pSliderDpi = m_pSliderX = m_pSliderY = nullptr;
    m_pTrackDpi = m_pTrackX = m_pTrackY = nullptr;
    m_pThumbDpi = m_pThumbX = m_pThumbY = nullptr;
}

// The brush is made here because OnCtlColor hands it out for the child windows. The panel's result
// is returned unchanged.
int CDPIStagesPopup::OnCreate(CREATESTRUCTW* cs)
{
    int result = CGUIPanel::OnCreate(cs);
    (void)m_blackBrush.CreateSolidBrush(RGB(0, 0, 0));
    return result;
}

BOOL CDPIStagesPopup::OnInitDialog()
{
    BindItems();
    // The tracks pass their thumbs' notifications to their owner: this popup.
    for (CSliderTrack* track : {m_pTrackX, m_pTrackY, m_pTrackDpi})
        if (track != nullptr)
            track->SetOwner(this);
    if (m_pSet != nullptr) {
        m_pSet->stageCount = std::clamp(m_pSet->stageCount, 1, std::max(MaxStageCount(), 1));
        KeepCurrentInUse();
        ShowStageCount();
        ModelToView();
    }
    PlaceCentred();
    return CGUIPanel::OnInitDialog();
}

void CDPIStagesPopup::PlaceCentred()
{
    // The panel puts itself at the screen's origin; the popup belongs over its owner.
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    RECT area{};
    if (owner == nullptr || !::GetWindowRect(owner, &area))
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    CRect own;
    GetWindowRect(&own);
    // Half of the spare width goes to the left: an owner from 100 to 1100 and a popup 400 wide
    // give 100 + 600 / 2 = 400. A popup larger than its owner may come out negative, and the move
    // below holds it at 0.
    int x = area.left + ((area.right - area.left) - own.Width()) / 2;
    int y = area.top + ((area.bottom - area.top) - own.Height()) / 2;
    (void)SetWindowPos(nullptr, std::max(x, 0), std::max(y, 0), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDPIStagesPopup::KeepCurrentInUse()
{
    // More stage records than boxes, or a count cut to the boxes, can leave the current stage where no box shows
    // it: the last stage in use takes its place, as when the count drops below it.
    m_pSet->currentStage = std::clamp(m_pSet->currentStage, 1, m_pSet->stageCount);
    for (size_t i = 0; i < m_pSet->entries.size(); ++i)
        m_pSet->entries[i].selected = static_cast<int>(i) + 1 == m_pSet->currentStage;
}

// Needs at least one record: the callers test entries.empty() first. A current stage outside the
// records is corrected in the set itself, so 7 with five records becomes 5 and stays 5.
DpiStagePopupEntry& CDPIStagesPopup::CurrentEntry()
{
    auto count = static_cast<int>(m_pSet->entries.size());
    m_pSet->currentStage = std::clamp(m_pSet->currentStage, 1, count);
    return m_pSet->entries[static_cast<size_t>(m_pSet->currentStage - 1)];
}

// Eight records give 5, three give 3. This bound also keeps stageCount - 1 a valid index into both
// the records and the boxes.
int CDPIStagesPopup::MaxStageCount() const
{
    return std::min(static_cast<int>(m_pSet->entries.size()), kStageBoxes);
}

void CDPIStagesPopup::ShowStageCount()
{
    if (m_pStageCountText != nullptr)
        m_pStageCountText->SetText(std::to_wstring(m_pSet->stageCount).c_str());
}

void CDPIStagesPopup::ModelToView()
{
    if (m_pSet->entries.empty())
        return;
    bool separate = CurrentEntry().separateXY;
    if (m_pSeparateXY != nullptr && (m_pSeparateXY->GetCheck() != 0) != separate)
        m_pSeparateXY->SetCheck(separate ? 1 : 0);
    // The flag is the record's own, so no value is copied between dpi and dpiX/dpiY; the call only
    // shows the matching sliders and refreshes the items.
    SetSeparateXY(separate);
    uint32_t step = SafeStep(m_pSet->step);
    // The sliders count in steps, not in sensitivity: 100 to 6400 with a step of 50 becomes 2 to
    // 128. TakeValue and OnSliderMoved must use the same step.
    for (CSliderHMulti* slider : {m_pSliderDpi, m_pSliderX, m_pSliderY})
        if (slider != nullptr)
            slider->SetRange(static_cast<int>(m_pSet->min / step), static_cast<int>(m_pSet->max / step));
    // The thumbs are placed again because SetSeparateXY placed them before the range was set.
    UpdateSliders();
    UpdateStageWindows(false);
}

void CDPIStagesPopup::UpdateSliders()
{
    if (m_pSet->entries.empty())
        return;
    const DpiStagePopupEntry& entry = CurrentEntry();
    TakeValue(m_pSliderDpi, entry.dpi, m_pSet->step);
    TakeValue(m_pSliderX, entry.dpiX, m_pSet->step);
    TakeValue(m_pSliderY, entry.dpiY, m_pSet->step);
}

// Copies each record to its box and hides the boxes past stageCount. It also moves the selection
// when the selected stage drops out of use, so it can change currentStage, and the sliders are
// refreshed last to follow it.
void CDPIStagesPopup::UpdateStageWindows(bool redraw)
{
    size_t boxes = std::min(m_pSet->entries.size(), m_stageBoxes.size());
    for (size_t i = 0; i < boxes; ++i) {
        DpiStagePopupEntry& entry = m_pSet->entries[i];
        bool inUse = static_cast<int>(i) < m_pSet->stageCount;
        entry.enabled = inUse;
        if (entry.selected && !inUse) {
            // The current stage is no longer in use: the last stage in use takes its place.
            entry.selected = false;
            if (m_pSet->stageCount != 0) {
                m_pSet->currentStage = m_pSet->stageCount;
                m_pSet->entries[static_cast<size_t>(m_pSet->stageCount - 1)].selected = true;
                // The replacement's box comes earlier in the loop and has already been filled, so
                // its flag is set here directly. Going from three stages to two with stage 3
                // selected, box 2 was copied as unselected before i reached 2.
                CDPIStageWindow* last = m_stageBoxes[static_cast<size_t>(m_pSet->stageCount - 1)];
                if (last != nullptr) {
                    last->m_selected = true;
                    if (redraw)
                        last->Invalidate();
                }
            }
        }
        CDPIStageWindow* box = m_stageBoxes[i];
        if (box == nullptr)
            continue;
        box->m_active = entry.enabled;
        box->m_selected = entry.selected;
        box->m_separateXY = entry.separateXY;
        box->m_dpi = entry.dpi;
        box->m_dpiX = entry.dpiX;
        box->m_dpiY = entry.dpiY;
        box->Invalidate();
        box->Show(inUse);
    }
    UpdateSliders();
}

// Takes only the selection from the boxes; the sensitivities are already in the records. If
// several boxes are selected the last one becomes current, and if none is, currentStage stays as
// it was.
void CDPIStagesPopup::ViewToModel()
{
    size_t boxes = std::min(m_pSet->entries.size(), m_stageBoxes.size());
    for (size_t i = 0; i < boxes; ++i) {
        if (m_stageBoxes[i] == nullptr)
            continue;
        m_pSet->entries[i].selected = m_stageBoxes[i]->m_selected;
        if (m_pSet->entries[i].selected)
            m_pSet->currentStage = static_cast<int>(i) + 1;
    }
    if (m_pSet->entries.empty())
        return;
    bool separate = CurrentEntry().separateXY;
    if (m_pSeparateXY != nullptr && (m_pSeparateXY->GetCheck() != 0) != separate)
        m_pSeparateXY->SetCheck(separate ? 1 : 0);
    SetSeparateXY(separate);
    UpdateSliders();
}

// Copies values only when the mode really changes. Switching on starts X and Y from the single
// value: 800 gives 800 and 800. Switching off keeps X: with X at 1200 and Y at 600 the single
// value becomes 1200.
void CDPIStagesPopup::SetSeparateXY(bool separate)
{
    if (m_pSet->entries.empty())
        return;
    DpiStagePopupEntry& entry = CurrentEntry();
    bool changed = entry.separateXY != separate;
    entry.separateXY = separate;
    for (CGUIItem* item : std::initializer_list<CGUIItem*>{m_pSliderX, m_pSliderY, m_pTrackX, m_pTrackY, m_pTextX})
        ShowItem(item, separate);
    ShowItem(m_pSliderDpi, !separate);
    ShowItem(m_pTrackDpi, !separate);
    ShowItem(m_pTextY, separate);
    if (changed && separate)
        entry.dpiX = entry.dpiY = entry.dpi;
    else if (changed)
        entry.dpi = entry.dpiX;
    TakeValue(m_pSliderDpi, entry.dpi, m_pSet->step);
    TakeValue(m_pSliderX, entry.dpiX, m_pSet->step);
    TakeValue(m_pSliderY, entry.dpiY, m_pSet->step);
    UpdateStageWindows(false);
}

void CDPIStagesPopup::ChangeStageCount(int delta)
{
    // The count stops at its ends: minus at 1 stays 1, and plus at the maximum changes nothing.
    m_pSet->stageCount = std::clamp(m_pSet->stageCount + delta, 1, std::max(MaxStageCount(), 1));
    ShowStageCount();
    UpdateStageWindows(false);
    // Runs after UpdateStageWindows, which may have moved the selection to another box; the X/Y
    // switch and sliders then follow the new current stage.
    ViewToModel();
}

BOOL CDPIStagesPopup::OnCommand(WPARAM wp, LPARAM lp)
{
    // The sender is looked up by its window. A missing stage set is treated like an unknown
    // sender, so the branches below can use m_pSet. An unbound button is null and cannot equal the
    // item found.
    CGUIItem* item = m_pSet != nullptr ? m_items.FindItemByHwnd(reinterpret_cast<HWND>(lp)) : nullptr;
    if (item == nullptr || (item->m_nItemType != GUITYPE_BUTTON && item->m_nItemType != GUITYPE_TEXTITEM))
        return CGUIPanel::OnCommand(wp, lp);
    if (item == m_pOk) {
        // The selection is read back before the dialog ends, so that the caller finds the final
        // current stage. Cancel does not undo edits already made in the set.
        ViewToModel();
        OnOK();
        return TRUE;
    }
    if (item == m_pCancel)
        OnCancel();
    else if (item == m_pMinus)
        ChangeStageCount(-1);
    else if (item == m_pPlus)
        ChangeStageCount(+1);
    else if (item == m_pSeparateXY)
        SetSeparateXY(m_pSeparateXY->GetCheck() != 0);
    return FALSE;
}

bool CDPIStagesPopup::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    if (m_pSet == nullptr || (msg != UM_STAGE_SELECTED && msg != UM_SLIDER_MOVING && msg != UM_SLIDER_RELEASED))
        return CGUIPanel::OnUserMessage(msg, wp, lp, result);
    // A stage box sends its item id in lParam; a thumb sends its position in wParam and its id in
    // lParam. Moving and releasing a thumb are handled alike.
    if (msg == UM_STAGE_SELECTED)
        OnStageClicked(static_cast<int>(lp));
    else
        OnSliderMoved(wp, lp);
    result = 0;
    return true;
}

// Only the other boxes are cleared. The clicked box must already have marked itself, as
// ViewToModel finds the new current stage by that mark.
void CDPIStagesPopup::OnStageClicked(int itemId)
{
    for (CDPIStageWindow* box : m_stageBoxes)
        if (box != nullptr && box->m_nItemId != itemId)
            box->m_selected = false;
    ViewToModel();
    Invalidate();
}

void CDPIStagesPopup::OnSliderMoved(WPARAM value, LPARAM thumbId)
{
    if (m_pSet->entries.empty())
        return;
    // Turns the position back into a sensitivity: 17 with a step of 50 is 850. The product is
    // formed in 64 bits and then held within min and max, since rounding min down to a whole step
    // can put the first position below it.
    uint64_t dpi = static_cast<uint64_t>(value) * SafeStep(m_pSet->step);
    int clamped = static_cast<int>(std::clamp<uint64_t>(dpi, m_pSet->min, std::max(m_pSet->min, m_pSet->max)));
    DpiStagePopupEntry& entry = CurrentEntry();
    auto id = static_cast<int>(thumbId);
    if (m_pThumbDpi != nullptr && id == m_pThumbDpi->m_nItemId)
        entry.dpi = clamped;
    else if (m_pThumbX != nullptr && id == m_pThumbX->m_nItemId)
        entry.dpiX = clamped;
    else if (m_pThumbY != nullptr && id == m_pThumbY->m_nItemId)
        entry.dpiY = clamped;
    else
        return;
    UpdateStageWindows(true);
}

/*
 * Moves values between the configuration and the page's widgets in both directions. A refresh or a
 * shown profile reads the configuration and sets checks, sliders and texts; a click or thumb move
 * comes in through the routes, is stored in the configuration and marks the window changed. The
 * sensitivity texts are computed from the slider positions and the separate-X/Y check, not from
 * the configuration, so checks and sliders have to be set before the texts. The toggles serve both
 * directions and write only when the wanted state differs from the stored one.
 */
#include "MirtApp/pages/PerformancePage.h"

#include <algorithm>

#include "MirtApp/pages/PageHost.h"
#include "MirtApp/popups/MirtDpiStagesPopup.h"
#include "gui/base/ItemIdTable.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/SliderMessages.h"
#include "gui/widgets/SliderTrack.h"
#include "gui/widgets/TextItem.h"
#include "gui/widgets/WidgetText.h"
#include "model/IMouseConfig.h"

namespace {

// Declares a constant with the item's own name, its value computed from that same name as a wide
// string (L"" joined to the stringized name). A misspelled name therefore still compiles, as the
// id of another item.
#define VESK_ITEM_ID(name) constexpr int name = ItemIdOf(L"" #name);
VESK_ITEM_ID(BUTTON_ENABLEXY)
VESK_ITEM_ID(BUTTON_ENABLEACCELERATION)
VESK_ITEM_ID(BUTTON_RATE1)
VESK_ITEM_ID(BUTTON_RATE2)
VESK_ITEM_ID(BUTTON_RATE3)
VESK_ITEM_ID(BUTTON_SENSITIVITY_STAGES)
VESK_ITEM_ID(BUTTON_ENABLE_DPI_OSD)
VESK_ITEM_ID(BUTTON_RESET)
VESK_ITEM_ID(SLIDER_DPI_MULTI)
VESK_ITEM_ID(SLIDER_DPI_MULTI_X)
VESK_ITEM_ID(SLIDER_DPI_MULTI_Y)
VESK_ITEM_ID(SLIDER_DPI_MULTI_STAGE1)
VESK_ITEM_ID(SLIDER_DPI_MULTI_X_STAGE1)
VESK_ITEM_ID(SLIDER_DPI_MULTI_Y_STAGE1)
VESK_ITEM_ID(SLIDER_ID_ACCEL)
VESK_ITEM_ID(SLIDER_ID_ACCELDISB)
VESK_ITEM_ID(SLIDER_ACCEL_STAGE1)
VESK_ITEM_ID(BITMAP_SLSENSTRK_XY)
VESK_ITEM_ID(BITMAP_SLSENSTRK_X)
VESK_ITEM_ID(BITMAP_SLSENSTRK_Y)
VESK_ITEM_ID(BITMAP_SLACCLTRK)
VESK_ITEM_ID(BITMAP_SLACCLTRKDISB)
VESK_ITEM_ID(BITMAP_SENSWINDOW2)
VESK_ITEM_ID(TEXT_DPI1)
VESK_ITEM_ID(TEXT_DPI2)
VESK_ITEM_ID(TEXT_DPIVALUE1)
VESK_ITEM_ID(TEXT_DPIVALUE2)
VESK_ITEM_ID(TEXT_HEADING_X)
VESK_ITEM_ID(TEXT_HEADING_Y)
#undef VESK_ITEM_ID

constexpr size_t kPerformance = COLL_ADJUST_PERFORMANCE;

// The position in this array is the polling rate index in the configuration: OnRate stores it and
// UpdateRateButtons reads it back, so the order matters.
constexpr int kRateButtons[] = {BUTTON_RATE1, BUTTON_RATE2, BUTTON_RATE3};
constexpr int kSensitivitySliders[] = {SLIDER_DPI_MULTI, SLIDER_DPI_MULTI_X, SLIDER_DPI_MULTI_Y};
// Both sliders show the same level; ShowAccelerationGroup leaves one of them visible at a time.
constexpr int kAccelerationSliders[] = {SLIDER_ID_ACCEL, SLIDER_ID_ACCELDISB};

}  // namespace

// --- Items and routes ---------------------------------------------------------------------------------------------

std::span<const ItemBinding> CPerformancePage::Bindings() const
{
    // Static, because the returned span points into the array after the call has ended. An item
    // that is looked up through Bound needs a row here; one that is merely clicked, such as
    // BUTTON_RESET, needs just its route.
    static constexpr ItemBinding rows[] = {
        {kPerformance, ItemIdOf(L"BUTTON_ENABLEXY"), GUITYPE_BUTTON},
        {kPerformance, ItemIdOf(L"TEXT_ENABLEXY"), GUITYPE_TEXTITEM},
        {kPerformance, ItemIdOf(L"SLIDER_DPI_MULTI"), GUITYPE_HSLIDERM},
        {kPerformance, ItemIdOf(L"SLIDER_DPI_MULTI_X"), GUITYPE_HSLIDERM},
        {kPerformance, ItemIdOf(L"SLIDER_DPI_MULTI_Y"), GUITYPE_HSLIDERM},
        {kPerformance, ItemIdOf(L"BITMAP_SLSENSTRK_XY"), GUITYPE_SLIDERTRACK},
        {kPerformance, ItemIdOf(L"BITMAP_SLSENSTRK_X"), GUITYPE_SLIDERTRACK},
        {kPerformance, ItemIdOf(L"BITMAP_SLSENSTRK_Y"), GUITYPE_SLIDERTRACK},
        {kPerformance, ItemIdOf(L"SLIDER_ID_ACCEL"), GUITYPE_HSLIDERM},
        {kPerformance, ItemIdOf(L"SLIDER_ID_ACCELDISB"), GUITYPE_HSLIDERM},
        {kPerformance, ItemIdOf(L"BITMAP_SLACCLTRK"), GUITYPE_SLIDERTRACK},
        {kPerformance, ItemIdOf(L"BITMAP_SLACCLTRKDISB"), GUITYPE_SLIDERTRACK},
        {kPerformance, ItemIdOf(L"BUTTON_ENABLEACCELERATION"), GUITYPE_BUTTON},
        {kPerformance, ItemIdOf(L"TEXT_DPI1"), GUITYPE_TEXTITEM},
        {kPerformance, ItemIdOf(L"TEXT_DPI2"), GUITYPE_TEXTITEM},
        {kPerformance, ItemIdOf(L"TEXT_DPIVALUE1"), GUITYPE_TEXTITEM},
        {kPerformance, ItemIdOf(L"TEXT_DPIVALUE2"), GUITYPE_TEXTITEM},
        {kPerformance, ItemIdOf(L"BITMAP_SENSWINDOW2"), GUITYPE_BITMAPITEM},
        {kPerformance, ItemIdOf(L"TEXT_HEADING_X"), GUITYPE_TEXTITEM},
        {kPerformance, ItemIdOf(L"TEXT_HEADING_Y"), GUITYPE_TEXTITEM},
        {kPerformance, ItemIdOf(L"BUTTON_RATE1"), GUITYPE_BUTTON},
        {kPerformance, ItemIdOf(L"BUTTON_RATE2"), GUITYPE_BUTTON},
        {kPerformance, ItemIdOf(L"BUTTON_RATE3"), GUITYPE_BUTTON},
        {kPerformance, ItemIdOf(L"BUTTON_ENABLE_DPI_OSD"), GUITYPE_BUTTON},
        {kPerformance, ItemIdOf(L"TEXT_ENABLE_DPI_OSD"), GUITYPE_TEXTITEM},
    };
    return rows;
}

std::span<const CommandRoute> CPerformancePage::Commands() const
{
    // The three rate buttons share one handler, which tells them apart by the sender's id.
    static constexpr CommandRoute rows[] = {
        OnItem<&CPerformancePage::OnSeparateXY>(BUTTON_ENABLEXY),
        OnItem<&CPerformancePage::OnAcceleration>(BUTTON_ENABLEACCELERATION),
        OnItem<&CPerformancePage::OnRate>(BUTTON_RATE1),
        OnItem<&CPerformancePage::OnRate>(BUTTON_RATE2),
        OnItem<&CPerformancePage::OnRate>(BUTTON_RATE3),
        OnItem<&CPerformancePage::OnStages>(BUTTON_SENSITIVITY_STAGES),
        OnItem<&CPerformancePage::OnDpiOsd>(BUTTON_ENABLE_DPI_OSD),
        OnItem<&CPerformancePage::OnRestoreDefaults>(BUTTON_RESET),
    };
    return rows;
}

std::span<const MessageRoute> CPerformancePage::Messages() const
{
    // A release on a sensitivity or acceleration thumb is one more move.
    static constexpr MessageRoute rows[] = {
        OnValue<&CPerformancePage::MoveDpi>(UM_SLIDER_MOVING, SLIDER_DPI_MULTI_STAGE1),
        OnValue<&CPerformancePage::MoveDpiX>(UM_SLIDER_MOVING, SLIDER_DPI_MULTI_X_STAGE1),
        OnValue<&CPerformancePage::MoveDpiY>(UM_SLIDER_MOVING, SLIDER_DPI_MULTI_Y_STAGE1),
        OnValue<&CPerformancePage::MoveAcceleration>(UM_SLIDER_MOVING, SLIDER_ACCEL_STAGE1),
        OnValue<&CPerformancePage::MoveDpi>(UM_SLIDER_RELEASED, SLIDER_DPI_MULTI_STAGE1),
        OnValue<&CPerformancePage::MoveDpiX>(UM_SLIDER_RELEASED, SLIDER_DPI_MULTI_X_STAGE1),
        OnValue<&CPerformancePage::MoveDpiY>(UM_SLIDER_RELEASED, SLIDER_DPI_MULTI_Y_STAGE1),
        OnValue<&CPerformancePage::MoveAcceleration>(UM_SLIDER_RELEASED, SLIDER_ACCEL_STAGE1),
        OnValue<&CPerformancePage::OnTrackClicked>(UM_TRACK_CLICKED, BITMAP_SLSENSTRK_XY),
        OnValue<&CPerformancePage::OnTrackClicked>(UM_TRACK_CLICKED, BITMAP_SLSENSTRK_X),
        OnValue<&CPerformancePage::OnTrackClicked>(UM_TRACK_CLICKED, BITMAP_SLSENSTRK_Y),
    };
    return rows;
}

// --- Refreshes ----------------------------------------------------------------------------------------------------

void CPerformancePage::OnItemsBound()
{
    // The sliders' tracks pass their notifications on to their owner: the window, which routes them here.
    for (int id : {SLIDER_DPI_MULTI, SLIDER_DPI_MULTI_X, SLIDER_DPI_MULTI_Y, SLIDER_ID_ACCEL, SLIDER_ID_ACCELDISB})
        if (CSliderHMulti* slider = Slider(id); slider && slider->m_pTrack)
            slider->m_pTrack->SetOwner(&m_host.Window());
}

void CPerformancePage::OnDeviceReady()
{
    // The page decides which rate button is checked: a click on the checked one leaves it checked.
    for (int id : kRateButtons)
        if (auto* button = m_host.Bound<CBitmapBtn>(kPerformance, id))
            button->SetToggleOnClick(false);
}

// Ranges go first, so that the positions are then set on sliders that already have the device's
// limits.
void CPerformancePage::Refresh()
{
    SetSliderRanges();
    ShowPerformanceSettings();
}

// Sensitivity sliders count in device steps, acceleration sliders in plain levels. With a range of
// 100 to 16000 and a step of 50, a sensitivity slider runs from 2 to 320.
void CPerformancePage::SetSliderRanges()
{
    IMouseConfig& config = m_host.Config();
    uint32_t min = 0;
    uint32_t max = 0;
    uint32_t step = 1;
    // When the range can't be read, the sensitivity sliders keep the range they had; the
    // acceleration ones are still set. The division uses DpiStep() and not the local step, which
    // may be 0.
    if (config.GetDpiRange(min, max, step, nullptr))
        for (int id : kSensitivitySliders)
            if (CSliderHMulti* slider = Slider(id))
                slider->SetRange(static_cast<int>(min / DpiStep()), static_cast<int>(max / DpiStep()));
    for (int id : kAccelerationSliders)
        if (CSliderHMulti* slider = Slider(id))
            slider->SetRange(static_cast<int>(config.GetAccelerationMin()),
                             static_cast<int>(config.GetAccelerationMax()));
}

void CPerformancePage::OnPageSwitched(PageCollection page)
{
    // Showing a page shows all of its items: the views that depend on settings are put right again.
    if (page != COLL_ADJUST_PERFORMANCE)
        return;
    // Only visibility is corrected here, from the stored settings. Nothing is written, unlike in
    // OnTabShown, which goes through the toggles.
    IMouseConfig& config = m_host.Config();
    ShowSensitivityGroup(config.GetCurrentSeparateXY(nullptr));
    ShowAccelerationGroup(config.GetAccelerationEnabled(nullptr));
}

// Takes the wanted state from the two check buttons. While they agree with the configuration, the
// toggles just lay out the page and set the sliders again; if one differs, its state is stored as
// if it had been clicked.
void CPerformancePage::OnTabShown(PageCollection page)
{
    if (page != COLL_ADJUST_PERFORMANCE)
        return;
    ToggleSeparateXY(IsChecked(BUTTON_ENABLEXY));
    ToggleAcceleration(IsChecked(BUTTON_ENABLEACCELERATION));
}

// Runs for the whole page, also while another page is current. The values passed to the toggles
// come straight from the configuration, so the toggles find no change and store nothing.
void CPerformancePage::ShowPerformanceSettings()
{
    IMouseConfig& config = m_host.Config();
    bool separate = config.GetCurrentSeparateXY(nullptr);
    // The check is set before the toggle because UpdateDpiTexts, which the toggle calls, reads it
    // to choose between the single and the X slider.
    SetCheck(BUTTON_ENABLEXY, separate);
    ToggleSeparateXY(separate);
    // Needed although ToggleSeparateXY also places the sliders: it returns before that point when
    // another page is current. The acceleration sliders below are set again for the same reason.
    PutSensitivitySliders(config.GetCurrentDpi(nullptr), config.GetCurrentDpiX(nullptr),
                          config.GetCurrentDpiY(nullptr));
    UpdateDpiTexts();
    bool acceleration = config.GetAccelerationEnabled(nullptr);
    SetCheck(BUTTON_ENABLEACCELERATION, acceleration);
    ToggleAcceleration(acceleration);
    for (int slider : kAccelerationSliders)
        if (CSliderHMulti* accel = Slider(slider))
            accel->SetPos(static_cast<int>(config.GetAccelerationLevel(nullptr)));
    UpdateRateButtons();
    SetCheck(BUTTON_ENABLE_DPI_OSD, config.GetDpiOsd(nullptr));
}

// Never returns 0, so callers may divide by it. It asks the configuration on each call and keeps
// no copy, so a changed range takes effect at once.
uint32_t CPerformancePage::DpiStep() const
{
    uint32_t min = 0;
    uint32_t max = 0;
    uint32_t step = 1;
    // A step of 0 from the device would divide by zero: it counts as 1.
    if (!m_host.Config().GetDpiRange(min, max, step, nullptr) || step == 0)
        return 1;
    return step;
}

// Takes values in DPI and sets positions in steps. The division drops the remainder: 1625 with a
// step of 50 becomes position 32, which the texts then show as 1600, while the stored value stays
// 1625.
void CPerformancePage::PutSensitivitySliders(uint32_t dpi, uint32_t dpiX, uint32_t dpiY)
{
    const std::pair<int, uint32_t> values[] = {
        {SLIDER_DPI_MULTI, dpi}, {SLIDER_DPI_MULTI_X, dpiX}, {SLIDER_DPI_MULTI_Y, dpiY}};
    // A slider that isn't bound or has no thumb yet is skipped.
    for (const auto& [id, value] : values)
        if (CSliderHMulti* slider = Slider(id); slider && slider->m_thumbCount > 0)
            slider->SetPos(static_cast<int>(value / DpiStep()));
}

// Multiplies slider positions back into DPI, for example 32 * 50 = 1600. Call it after the sliders
// and the BUTTON_ENABLEXY check are up to date, or it shows the previous values.
void CPerformancePage::UpdateDpiTexts()
{
    bool separate = IsChecked(BUTTON_ENABLEXY);
    auto step = static_cast<int>(DpiStep());
    CString first;
    // The first text serves both modes: the single value, or X when the axes are separate.
    first.Format(L"%d", SliderValue(separate ? SLIDER_DPI_MULTI_X : SLIDER_DPI_MULTI) * step);
    SetText(TEXT_DPIVALUE1, first);
    CString second;
    second.Format(L"%d", SliderValue(SLIDER_DPI_MULTI_Y) * step);
    SetText(TEXT_DPIVALUE2, second);
}

// Stores the mode if it differs, then carries the sensitivity over between the single value and
// the X/Y pair. While another page is current it stops after storing the mode, leaving values and
// widgets alone. It doesn't mark the window changed; OnSeparateXY does that.
void CPerformancePage::ToggleSeparateXY(bool on)
{
    IMouseConfig& config = m_host.Config();
    bool changed = config.GetCurrentSeparateXY(nullptr) != on;
    if (changed)
        config.SetCurrentSeparateXY(on, nullptr);
    uint32_t dpi = config.GetCurrentDpi(nullptr);
    uint32_t dpiX = config.GetCurrentDpiX(nullptr);
    uint32_t dpiY = config.GetCurrentDpiY(nullptr);
    if (m_host.CurrentPage() != COLL_ADJUST_PERFORMANCE)
        return;
    // Turning separation on starts both axes at the single value: 800 gives X 800 and Y 800.
    // Turning it off keeps X as the single value: X 1200 and Y 400 give 1200. Y stays stored, but
    // the next switch on overwrites it.
    if (changed && on)
        dpiX = dpiY = dpi;
    else if (changed)
        dpi = dpiX;
    ShowSensitivityGroup(on);
    if (changed) {
        config.SetCurrentDpi(dpi, nullptr);
        config.SetCurrentDpiX(dpiX, nullptr);
        config.SetCurrentDpiY(dpiY, nullptr);
    }
    // Sliders before texts, since the texts are read from the slider positions.
    PutSensitivitySliders(dpi, dpiX, dpiY);
    UpdateDpiTexts();
}

// Swaps the items of the single-value view with those of the X/Y view. Visibility is all it
// touches, so it can be called without any effect on settings.
void CPerformancePage::ShowSensitivityGroup(bool separate)
{
    for (int id : {SLIDER_DPI_MULTI, BITMAP_SLSENSTRK_XY, TEXT_DPI1})
        ShowItem(id, !separate);
    for (int id : {SLIDER_DPI_MULTI_X, SLIDER_DPI_MULTI_Y, BITMAP_SLSENSTRK_X, BITMAP_SLSENSTRK_Y, BITMAP_SENSWINDOW2,
                   TEXT_HEADING_X, TEXT_HEADING_Y, TEXT_DPI2})
        ShowItem(id, separate);
}

// Stores the state and marks the window changed only on a real difference, even when another page
// is current. The level and the widgets are handled just while this page is showing.
void CPerformancePage::ToggleAcceleration(bool on)
{
    IMouseConfig& config = m_host.Config();
    bool changed = config.GetAccelerationEnabled(nullptr) != on;
    if (changed) {
        config.SetAccelerationEnabled(on, nullptr);
        m_host.MarkDirty();
    }
    if (m_host.CurrentPage() != COLL_ADJUST_PERFORMANCE)
        return;
    ShowAccelerationGroup(on);
    // On a change in either direction the level is taken from SLIDER_ID_ACCEL, the slider that
    // MoveAcceleration keeps current.
    if (changed)
        config.SetAccelerationLevel(static_cast<uint32_t>(SliderValue(SLIDER_ID_ACCEL)), nullptr);
    // Both sliders get the stored level, so the one that has just become visible stands where the
    // other stood.
    for (int id : {SLIDER_ID_ACCEL, SLIDER_ID_ACCELDISB})
        if (CSliderHMulti* slider = Slider(id))
            slider->SetPos(static_cast<int>(config.GetAccelerationLevel(nullptr)));
    m_host.Window().Invalidate();
}

void CPerformancePage::ShowAccelerationGroup(bool on)
{
    ShowItem(SLIDER_ID_ACCEL, on);
    ShowItem(BITMAP_SLACCLTRK, on);
    ShowItem(SLIDER_ID_ACCELDISB, !on);
    ShowItem(BITMAP_SLACCLTRKDISB, !on);
}

// Button n stands for rate index n, so a stored index of 1 checks BUTTON_RATE2.
void CPerformancePage::UpdateRateButtons()
{
    IMouseConfig& config = m_host.Config();
    // Rates beyond the third have no button, and buttons beyond the configured rates are left as
    // they are.
    uint32_t count = std::min<uint32_t>(config.GetPollingRateCount(), std::size(kRateButtons));
    for (uint32_t index = 0; index < count; ++index) {
        auto* button = m_host.Bound<CBitmapBtn>(kPerformance, kRateButtons[index]);
        if (button == nullptr)
            continue;
        CString caption;
        caption.Format(L"%d%s", static_cast<int>(config.GetPollingRateAt(static_cast<int>(index))), L"");
        button->SetCaption(caption.GetString(), CAPS_NONE);
        button->SetCheck(config.GetPollingRate(nullptr) == static_cast<int32_t>(index) ? 1 : 0);
    }
}

// Moves the check to one button and clears the others. It changes the display only; OnRate stores
// the rate.
void CPerformancePage::SelectRateButton(int itemId)
{
    for (int id : kRateButtons)
        SetCheck(id, id == itemId);
}

// The cast relies on the route: this handler is claimed for BUTTON_ENABLEXY alone, which is bound
// as a button.
void CPerformancePage::OnSeparateXY(CGUIItem& sender)
{
    ToggleSeparateXY(static_cast<CBitmapBtn&>(sender).GetCheck() != 0);
    m_host.MarkDirty();
}

// Marks the window changed even if the toggle finds the setting already in that state.
void CPerformancePage::OnAcceleration(CGUIItem& sender)
{
    ToggleAcceleration(static_cast<CBitmapBtn&>(sender).GetCheck() != 0);
    m_host.MarkDirty();
}

void CPerformancePage::OnRate(CGUIItem& sender)
{
    // BUTTON_RATE3 gives index 2. The search finds its id because the handler is routed for just
    // the ids in this array.
    auto index = std::find(std::begin(kRateButtons), std::end(kRateButtons), sender.m_nItemId) - kRateButtons;
    m_host.Config().SetPollingRate(static_cast<int32_t>(index), nullptr);
    // The rate buttons don't toggle themselves on a click (see OnDeviceReady), so the check has to
    // be moved here.
    SelectRateButton(sender.m_nItemId);
    m_host.MarkDirty();
}

void CPerformancePage::OnDpiOsd(CGUIItem& sender)
{
    m_host.Config().SetDpiOsd(static_cast<CBitmapBtn&>(sender).GetCheck() != 0, nullptr);
    m_host.MarkDirty();
}

// Copies the stages into a local set, lets the popup work on it, and writes it back on OK. Until
// then the configuration is untouched, so Cancel needs no undo.
void CPerformancePage::ShowDpiStagesPopup()
{
    IMouseConfig& config = m_host.Config();
    DpiStagePopupSet set;
    (void)config.GetDpiRange(set.min, set.max, set.step, nullptr);
    set.stageCount = static_cast<int>(config.GetEnabledStageCount(nullptr));
    set.currentStage = static_cast<int>(config.GetCurrentStage(nullptr));
    uint32_t records = config.GetStageCount(nullptr);
    // Stages are numbered from 1, entries from 0. Stages up to the enabled count are marked
    // enabled: with 5 records and 3 enabled, stages 1 to 3 are on, while 4 and 5 are still listed
    // with their values.
    for (uint32_t stage = 1; stage <= records; ++stage)
        set.entries.push_back({static_cast<int>(config.GetStageDpi(stage, nullptr)),
                               static_cast<int>(config.GetStageDpiX(stage, nullptr)),
                               static_cast<int>(config.GetStageDpiY(stage, nullptr)),
                               static_cast<int>(stage) == set.currentStage, static_cast<int>(stage) <= set.stageCount,
                               config.GetStageSeparateXY(stage, nullptr)});
    if (set.entries.empty())
        return;
    CMirtDPIStagesPopup popup(&m_host.Window());
    // The popup is given the address of the local set, and its result is read from that same set
    // after DoModal.
    popup.SetStageSet(&set);
    if (popup.DoModal() != IDOK)
        return;

    m_host.MarkDirty();
    config.SetEnabledStageCount(static_cast<uint32_t>(set.stageCount), nullptr);
    // Every record is written back, the disabled ones too, so that their values are kept for when
    // they are enabled again.
    for (size_t i = 0; i < set.entries.size(); ++i) {
        const DpiStagePopupEntry& entry = set.entries[i];
        auto stage = static_cast<uint32_t>(i + 1);
        config.SetStageDpi(stage, static_cast<uint32_t>(entry.dpi), nullptr);
        config.SetStageDpiX(stage, static_cast<uint32_t>(entry.dpiX), nullptr);
        config.SetStageDpiY(stage, static_cast<uint32_t>(entry.dpiY), nullptr);
        config.SetStageSeparateXY(stage, entry.separateXY, nullptr);
        if (!entry.selected)
            continue;
        // The selected stage also becomes the current sensitivity, which is held apart from the
        // stage records. Without these calls the page would go on showing the old values.
        config.SetCurrentStage(stage, nullptr);
        config.SetCurrentDpi(static_cast<uint32_t>(entry.dpi), nullptr);
        config.SetCurrentDpiX(static_cast<uint32_t>(entry.dpiX), nullptr);
        config.SetCurrentDpiY(static_cast<uint32_t>(entry.dpiY), nullptr);
        config.SetCurrentSeparateXY(entry.separateXY, nullptr);
    }
    // Comes after all the writes: it calls OnProfileShown on every page, and this page then reads
    // its sliders, checks and texts from the configuration again.
    m_host.ShowCurrentProfile();
}

// Shared by the three sensitivity thumbs; store is the setter for the value that the thumb
// controls. value is a slider position, so 32 with a step of 50 is stored as 1600.
void CPerformancePage::MoveSensitivity(int sliderId, void (IMouseConfig::*store)(uint32_t, IMouseProfile*), int value)
{
    // The position is set before UpdateDpiTexts runs, which reads it back from the slider.
    if (CSliderHMulti* slider = Slider(sliderId))
        slider->SetPos(value);
    (m_host.Config().*store)(static_cast<uint32_t>(value) * DpiStep(), nullptr);
    m_host.MarkDirty();
    UpdateDpiTexts();
}

// The route names the thumb (SLIDER_DPI_MULTI_STAGE1), but the position is set on the slider that
// holds it. X and Y below work the same way.
void CPerformancePage::MoveDpi(int value)
{
    MoveSensitivity(SLIDER_DPI_MULTI, &IMouseConfig::SetCurrentDpi, value);
}

void CPerformancePage::MoveDpiX(int value)
{
    MoveSensitivity(SLIDER_DPI_MULTI_X, &IMouseConfig::SetCurrentDpiX, value);
}

void CPerformancePage::MoveDpiY(int value)
{
    MoveSensitivity(SLIDER_DPI_MULTI_Y, &IMouseConfig::SetCurrentDpiY, value);
}

// The level is stored as it comes, without the step factor that sensitivity has.
// SLIDER_ID_ACCELDISB isn't moved along; it catches up when acceleration is toggled or the
// settings are shown again.
void CPerformancePage::MoveAcceleration(int value)
{
    m_host.Config().SetAccelerationLevel(static_cast<uint32_t>(value), nullptr);
    if (CSliderHMulti* slider = Slider(SLIDER_ID_ACCEL))
        slider->SetPos(value);
    m_host.MarkDirty();
}

// The profile is checked first because the confirmation takes a reference. The pages are shown
// afresh after the reset, so they display the defaults; the lights are sent to the device at once,
// while MarkDirty leaves the other settings waiting for Apply.
void CPerformancePage::OnRestoreDefaults(CGUIItem&)
{
    IMouseProfile* profile = m_host.CurrentProfile();
    if (profile == nullptr || !m_host.ConfirmRestoreDefaults(*profile))
        return;
    m_host.ResetProfileToDefaults(profile);
    m_host.ShowCurrentProfile();
    m_host.MarkDirty();
    (void)m_host.StartLightingApplyThread();
}

// --- Item access --------------------------------------------------------------------------------------------------

CSliderHMulti* CPerformancePage::Slider(int id) const
{
    return m_host.Bound<CSliderHMulti>(kPerformance, id);
}

// An unbound slider counts as position 0, so its text shows 0.
int CPerformancePage::SliderValue(int id) const
{
    CSliderHMulti* slider = Slider(id);
    return slider != nullptr ? slider->GetPos() : 0;
}

void CPerformancePage::SetCheck(int id, bool checked) const
{
    if (auto* button = m_host.Bound<CBitmapBtn>(kPerformance, id))
        button->SetCheck(checked ? 1 : 0);
}

// An unbound button counts as unchecked; for BUTTON_ENABLEXY that means the single-value mode.
bool CPerformancePage::IsChecked(int id) const
{
    auto* button = m_host.Bound<CBitmapBtn>(kPerformance, id);
    return button != nullptr && button->GetCheck() != 0;
}

// Like the other setters here, does nothing for an item that isn't bound, so callers can pass
// whole lists of ids without checking each one.
void CPerformancePage::ShowItem(int id, bool show) const
{
    if (CGUIItem* item = m_host.BoundItem(kPerformance, id))
        item->Show(show);
}

void CPerformancePage::SetText(int id, const CString& text) const
{
    if (auto* item = m_host.Bound<CTextItem>(kPerformance, id))
        item->SetText(text.GetString());
}

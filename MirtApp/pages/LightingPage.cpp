/*
 * Shows the lighting and power-saving settings held in the configuration and writes the user's
 * edits back to it. Button clicks, slider messages and colour changes arrive through the route
 * tables; the handlers store the value, mark the window changed and, for the lights, can start the
 * live preview. On/off is kept for each of the two lights, while colour, effect and brightness go
 * through the scroll light alone. The texts, the battery estimate and the warning are computed
 * from the slider positions, so ranges and positions have to be set before those are refreshed.
 */
#include "MirtApp/pages/LightingPage.h"

#include <algorithm>
#include <array>

#include "MirtApp/pages/PageHost.h"
#include "MirtApp/pages/SettingsRules.h"
#include "gui/base/ItemIdTable.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/DropdownColorButton.h"
#include "gui/widgets/ItemChangedMessage.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/SliderMessages.h"
#include "gui/widgets/TextItem.h"
#include "model/IMouseConfig.h"
#include "model/ProfileRecords.h"

namespace {

// Stringizes the name after L"", so each constant is the id of the item spelled the same; the
// binding rows get matching ids from the same text.
#define VESK_ITEM_ID(name) constexpr int name = ItemIdOf(L"" #name);
VESK_ITEM_ID(SCROLL_LEDON)
VESK_ITEM_ID(SCROLL_LEDOFF)
VESK_ITEM_ID(GLOW_LEDON)
VESK_ITEM_ID(GLOW_LEDOFF)
VESK_ITEM_ID(VESKDRAV_COLOR_ON)
VESK_ITEM_ID(SPECTRUM_CYCLING_ON)
VESK_ITEM_ID(DROPDOWN_MOUSE_COLOR)
VESK_ITEM_ID(SLIDER_LED_BRIGHTNESS)
VESK_ITEM_ID(SLIDER_POWER_BRIGHTNESS)
VESK_ITEM_ID(SLIDER_POWER_SLEEPTOIDLE)
VESK_ITEM_ID(SLIDER_POWER_FLASHSCROLL)
VESK_ITEM_ID(SLIDER_LED_BRIGHTNESS_STAGE)
VESK_ITEM_ID(SLIDER_POWER_REDUCE_BRIGHTNESS_STAGE)
VESK_ITEM_ID(SLIDER_POWER_IDLE_TO_SLEEP_STAGE)
VESK_ITEM_ID(SLIDER_POWER_FLASH_WARNING_STAGE)
VESK_ITEM_ID(TEXT_REDUCEBRIGHTNESSHEADING)
VESK_ITEM_ID(TEXT_SLEEPAFTERIDLEHEADING)
VESK_ITEM_ID(TEXT_FLASHSCROLLWHEELHEADING)
VESK_ITEM_ID(TEXT_BATTERYLIFEESTIMATE_HEADER)
VESK_ITEM_ID(TEXT_BATTERY_WARNING_TEXT)
#undef VESK_ITEM_ID

constexpr size_t kLighting = COLL_LIGHTING_MAINTENANCE;

// Indexed by brightness level, 0 for Off to 3 for Bright, so the order must stay that of
// BrightnessLevelFromValue.
constexpr const wchar_t* kLevelKeys[settings_rules::kLevelCount] = {L"$Off", L"$Dim", L"$Normal", L"$Bright"};
constexpr int kSleepMinutesMin = 1;
constexpr int kSleepMinutesMax = 15;
constexpr int kFlashPercentMin = 5;
constexpr int kFlashPercentMax = 25;

// The language's text for key, when it is a format of exactly one such conversion; else the English fallback.
CString LanguageFormat(const wchar_t* key, const wchar_t* fallback, wchar_t conversion)
{
    // A translation is used as a format string, so one with a missing, extra or different
    // conversion would make Format read its argument wrongly; such a text is dropped for the
    // English one.
    const CString text = TranslateOr(g_pLangTable, key, fallback);
    return settings_rules::HasOneConversion(text, conversion) ? text : CString(fallback);
}

CString FormatNumber(const wchar_t* key, const wchar_t* fallback, int value)
{
    CString text;
    text.Format(LanguageFormat(key, fallback, L'i').GetString(), value);
    return text;
}

}  // namespace

using namespace settings_rules;

// --- Items and routes ---------------------------------------------------------------------------------------------

std::span<const ItemBinding> CLightingPage::Bindings() const
{
    // Static because the returned span only points at the rows; the same holds for the two tables
    // below.
    static constexpr ItemBinding rows[] = {
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"SCROLL_LEDON"), GUITYPE_BUTTON},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"SCROLL_LEDOFF"), GUITYPE_BUTTON},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"GLOW_LEDON"), GUITYPE_BUTTON},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"GLOW_LEDOFF"), GUITYPE_BUTTON},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"VESKDRAV_COLOR_ON"), GUITYPE_BUTTON},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"SPECTRUM_CYCLING_ON"), GUITYPE_BUTTON},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"DROPDOWN_MOUSE_COLOR"), GUITYPE_COMBOCOLOR},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"SLIDER_LED_BRIGHTNESS"), GUITYPE_HSLIDERM},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"SLIDER_POWER_BRIGHTNESS"), GUITYPE_HSLIDERM},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"SLIDER_POWER_SLEEPTOIDLE"), GUITYPE_HSLIDERM},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"SLIDER_POWER_FLASHSCROLL"), GUITYPE_HSLIDERM},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"TEXT_REDUCEBRIGHTNESSHEADING"), GUITYPE_TEXTITEM},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"TEXT_SLEEPAFTERIDLEHEADING"), GUITYPE_TEXTITEM},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"TEXT_FLASHSCROLLWHEELHEADING"), GUITYPE_TEXTITEM},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"TEXT_BATTERYLIFEESTIMATE_HEADER"), GUITYPE_TEXTITEM},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"TEXT_BATTERY_WARNING_TEXT"), GUITYPE_TEXTITEM},
    };
    return rows;
}

std::span<const CommandRoute> CLightingPage::Commands() const
{
    static constexpr CommandRoute rows[] = {
        OnItem<&CLightingPage::OnLightOnOff>(SCROLL_LEDON),
        OnItem<&CLightingPage::OnLightOnOff>(SCROLL_LEDOFF),
        OnItem<&CLightingPage::OnLightOnOff>(GLOW_LEDON),
        OnItem<&CLightingPage::OnLightOnOff>(GLOW_LEDOFF),
        OnItem<&CLightingPage::OnFixedColour>(VESKDRAV_COLOR_ON),
        OnItem<&CLightingPage::OnSpectrumCycling>(SPECTRUM_CYCLING_ON),
    };
    return rows;
}

std::span<const MessageRoute> CLightingPage::Messages() const
{
    // Slider messages are matched by the _STAGE ids, while the sliders themselves are looked up by
    // the ids without that ending. Sleep uses one handler for moving and release, as each minute
    // is a valid stop and needs no snapping.
    static constexpr MessageRoute rows[] = {
        OnValue<&CLightingPage::MoveReducedBrightness>(UM_SLIDER_MOVING, SLIDER_POWER_REDUCE_BRIGHTNESS_STAGE),
        OnValue<&CLightingPage::MoveLedBrightness>(UM_SLIDER_MOVING, SLIDER_LED_BRIGHTNESS_STAGE),
        OnValue<&CLightingPage::MoveSleep>(UM_SLIDER_MOVING, SLIDER_POWER_IDLE_TO_SLEEP_STAGE),
        OnValue<&CLightingPage::MoveFlashWarning>(UM_SLIDER_MOVING, SLIDER_POWER_FLASH_WARNING_STAGE),
        OnValue<&CLightingPage::ReleaseReducedBrightness>(UM_SLIDER_RELEASED, SLIDER_POWER_REDUCE_BRIGHTNESS_STAGE),
        OnValue<&CLightingPage::ReleaseLedBrightness>(UM_SLIDER_RELEASED, SLIDER_LED_BRIGHTNESS_STAGE),
        OnValue<&CLightingPage::MoveSleep>(UM_SLIDER_RELEASED, SLIDER_POWER_IDLE_TO_SLEEP_STAGE),
        OnValue<&CLightingPage::ReleaseFlashWarning>(UM_SLIDER_RELEASED, SLIDER_POWER_FLASH_WARNING_STAGE),
        OnMessage<&CLightingPage::OnColourChanged>(UM_ITEM_CHANGED, DROPDOWN_MOUSE_COLOR),
    };
    return rows;
}

// --- Refreshes ----------------------------------------------------------------------------------------------------

void CLightingPage::OnDeviceReady()
{
    // The page decides which button of a choice is checked: a click on the checked one leaves it checked.
    for (int id : {SCROLL_LEDON, SCROLL_LEDOFF, GLOW_LEDON, GLOW_LEDOFF, VESKDRAV_COLOR_ON, SPECTRUM_CYCLING_ON})
        if (auto* button = m_host.Bound<CBitmapBtn>(kLighting, id))
            button->SetToggleOnClick(false);
}

// Ranges come first, because the positions set next have to fit them. The closing call also serves
// models without the lighting controls, for which UpdateLightingPage returns before it reaches the
// texts.
void CLightingPage::Refresh()
{
    SetSliderRanges();
    UpdateLightingPage();
    UpdatePowerTexts();
}

void CLightingPage::SetSliderRanges()
{
    static constexpr std::array<std::array<int, 3>, 4> kPowerRanges = {{
        {SLIDER_LED_BRIGHTNESS, 1, 100},
        {SLIDER_POWER_BRIGHTNESS, 1, 100},
        {SLIDER_POWER_SLEEPTOIDLE, kSleepMinutesMin, kSleepMinutesMax},
        {SLIDER_POWER_FLASHSCROLL, kFlashPercentMin, kFlashPercentMax},
    }};
    for (const auto& [id, low, high] : kPowerRanges)
        if (CSliderHMulti* slider = Slider(id))
            slider->SetRange(low, high);
}

void CLightingPage::OnPageSwitched(PageCollection page)
{
    UpdateBrightnessWarning(page != COLL_LIGHTING_MAINTENANCE);
    // The estimate depends on the polling rate, which the performance page sets.
    if (page == COLL_LIGHTING_MAINTENANCE)
        UpdateBatteryLifeEstimate();
}

void CLightingPage::OnTabShown(PageCollection page)
{
    if (page != COLL_LIGHTING_MAINTENANCE)
        return;
    UpdateLightingPage();
    UpdateBrightnessWarning(false);
}

void CLightingPage::UpdateLightingPage()
{
    IMouseConfig& config = m_host.Config();
    CheckPair(config.GetLedOn(kLightScroll, nullptr) ? SCROLL_LEDON : SCROLL_LEDOFF,
              config.GetLedOn(kLightScroll, nullptr) ? SCROLL_LEDOFF : SCROLL_LEDON);
    CheckPair(config.GetLedOn(kLightGlow, nullptr) ? GLOW_LEDON : GLOW_LEDOFF,
              config.GetLedOn(kLightGlow, nullptr) ? GLOW_LEDOFF : GLOW_LEDON);
    // Other models get only the two on/off pairs; everything below is for the wireless and dock
    // models.
    if (!HasLightingControls())
        return;
    if (auto* colour = m_host.Bound<CDropdownColorButton>(kLighting, DROPDOWN_MOUSE_COLOR))
        colour->SetColor(config.GetLedColor(kLightScroll, nullptr));
    int ledBrightness = static_cast<int>(config.GetLedBrightness(kLightScroll, nullptr));
    // The stored percentage is moved to the slider position of its level; Dim sits at 29 on this
    // slider and at 30 on the reduced-brightness one.
    SetSliderLevel(Slider(SLIDER_LED_BRIGHTNESS), BrightnessPosition(ledBrightness, kLedDimPosition));
    // An effect other than cycling is shown as the fixed colour.
    bool spectrum = config.GetLedEffect(kLightScroll, nullptr) == LedSetting::kEffectCycling;
    CheckPair(spectrum ? SPECTRUM_CYCLING_ON : VESKDRAV_COLOR_ON, spectrum ? VESKDRAV_COLOR_ON : SPECTRUM_CYCLING_ON);
    int reduced = static_cast<int>(config.GetReducedBrightness());
    SetSliderLevel(Slider(SLIDER_POWER_BRIGHTNESS), BrightnessPosition(reduced, kReducedDimPosition));
    // Whole minutes within 1 to 15: 300 seconds gives 5, 45 seconds gives 0 and is raised to 1,
    // 1800 gives 30 and is cut to 15. The stored timeout is not altered by this.
    if (CSliderHMulti* sleep = Slider(SLIDER_POWER_SLEEPTOIDLE))
        sleep->SetPos(std::clamp(static_cast<int>(config.GetSleepTimeout() / 60), kSleepMinutesMin, kSleepMinutesMax));
    if (CSliderHMulti* flash = Slider(SLIDER_POWER_FLASHSCROLL))
        flash->SetPos(
            std::clamp(static_cast<int>(config.GetLowBatteryThreshold()), kFlashPercentMin, kFlashPercentMax));
    // Restoring defaults changes the device-wide power settings too: their texts follow the sliders.
    UpdatePowerTexts();
}

void CLightingPage::UpdatePowerTexts()
{
    UpdateReduceBrightnessText();
    UpdateSleepText();
    UpdateFlashScrollText();
}

void CLightingPage::StartLightingApplyThread()
{
    (void)m_host.StartLightingApplyThread();
}

void CLightingPage::CheckPair(int chosen, int other)
{
    SetCheck(chosen, true);
    SetCheck(other, false);
}

// One handler for four buttons; the sender's id tells light and state. GLOW_LEDOFF gives on =
// false and scroll = false, so GLOW_LEDOFF is checked, GLOW_LEDON cleared and the glow light
// stored as off.
void CLightingPage::OnLightOnOff(CGUIItem& sender)
{
    int id = sender.m_nItemId;
    bool on = id == SCROLL_LEDON || id == GLOW_LEDON;
    bool scroll = id == SCROLL_LEDON || id == SCROLL_LEDOFF;
    int onButton = scroll ? SCROLL_LEDON : GLOW_LEDON;
    int offButton = scroll ? SCROLL_LEDOFF : GLOW_LEDOFF;
    CheckPair(on ? onButton : offButton, on ? offButton : onButton);
    m_host.Config().SetLedOn(scroll ? kLightScroll : kLightGlow, on, nullptr);
    m_host.MarkDirty();
    StartLightingApplyThread();
}

// Stores the dropdown's colour along with the effect, so the preview starts with the colour on
// show; without a dropdown the stored colour stays.
void CLightingPage::OnFixedColour(CGUIItem&)
{
    CheckPair(VESKDRAV_COLOR_ON, SPECTRUM_CYCLING_ON);
    IMouseConfig& config = m_host.Config();
    if (auto* colour = m_host.Bound<CDropdownColorButton>(kLighting, DROPDOWN_MOUSE_COLOR))
        config.SetLedColor(kLightScroll, colour->GetColor(), nullptr);
    config.SetLedEffect(kLightScroll, LedSetting::kEffectSteady, nullptr);
    m_host.MarkDirty();
    StartLightingApplyThread();
}

void CLightingPage::OnSpectrumCycling(CGUIItem&)
{
    CheckPair(SPECTRUM_CYCLING_ON, VESKDRAV_COLOR_ON);
    m_host.Config().SetLedEffect(kLightScroll, LedSetting::kEffectCycling, nullptr);
    m_host.MarkDirty();
    StartLightingApplyThread();
}

// Does nothing for a missing slider or one with no thumbs, since the caption belongs to thumb 0.
// The caption is taken from the value given, not read back from the slider.
void CLightingPage::SetSliderLevel(CSliderHMulti* slider, int value)
{
    if (slider == nullptr || slider->m_thumbCount == 0)
        return;
    slider->SetPos(value);
    slider->SetStageLabel(0, GetBrightnessLevelText(value).GetString());
}

CString CLightingPage::GetBrightnessLevelText(int value) const
{
    const wchar_t* key = kLevelKeys[BrightnessLevelFromValue(value)];
    return TranslateOr(g_pLangTable, key, key);
}

// Stores the percentage of the level, not the raw position, so a drag within one level writes the
// same number each time. The thumb is left where the user holds it; ReleaseReducedBrightness snaps
// it and then comes through here again.
void CLightingPage::MoveReducedBrightness(int value)
{
    int level = BrightnessLevelFromValue(value);
    if (CSliderHMulti* slider = Slider(SLIDER_POWER_BRIGHTNESS))
        slider->SetStageLabel(0, GetBrightnessLevelText(value).GetString());
    m_host.Config().SetReducedBrightness(LevelPercent(level));
    UpdateReduceBrightnessText();
    m_host.MarkDirty();
}

// Ignores its argument and reads the slider, so the thumb has to be in place before the call. No
// preview starts here: that waits for the release.
void CLightingPage::MoveLedBrightness(int)
{
    IMouseConfig& config = m_host.Config();
    // Only the first move of a drag records the old brightness; later moves would record a level
    // the drag itself had stored.
    if (!m_ledBrightnessBeforeDrag)
        m_ledBrightnessBeforeDrag = config.GetLedBrightness(kLightScroll, nullptr);
    int level = BrightnessLevelFromValue(SliderValue(SLIDER_LED_BRIGHTNESS));
    config.SetLedBrightness(kLightScroll, LevelPercent(level), nullptr);
    m_host.MarkDirty();
}

// Serves both moving and release. The slider counts minutes and the configuration seconds: 5 is
// stored as 300.
void CLightingPage::MoveSleep(int value)
{
    m_host.Config().SetSleepTimeout(static_cast<uint32_t>(value) * 60);
    if (CSliderHMulti* slider = Slider(SLIDER_POWER_SLEEPTOIDLE))
        slider->SetPos(value);
    UpdateSleepText();
    m_host.MarkDirty();
}

// The threshold and its text wait for ReleaseFlashWarning, which rounds the value first.
void CLightingPage::MoveFlashWarning(int)
{
    m_host.MarkDirty();
}

// The slider is snapped first because the warning and the heading, refreshed after it, read its
// position rather than the argument.
void CLightingPage::ReleaseReducedBrightness(int value)
{
    int snapped = BrightnessPosition(value, kReducedDimPosition);
    SetSliderLevel(Slider(SLIDER_POWER_BRIGHTNESS), snapped);
    UpdateBrightnessWarning(false);
    MoveReducedBrightness(snapped);
}

void CLightingPage::ReleaseLedBrightness(int value)
{
    IMouseConfig& config = m_host.Config();
    // A drag stored each level as it went by: the preview is due when the level differs from the one before it.
    uint32_t before = m_ledBrightnessBeforeDrag.value_or(config.GetLedBrightness(kLightScroll, nullptr));
    // Snapped before the next call, since MoveLedBrightness takes its level from the slider's
    // position.
    SetSliderLevel(Slider(SLIDER_LED_BRIGHTNESS), BrightnessPosition(value, kLedDimPosition));
    MoveLedBrightness(value);
    // Has to follow MoveLedBrightness, which fills the field when it is empty; a value left here
    // would be taken for the start of the next drag.
    m_ledBrightnessBeforeDrag.reset();
    if (config.GetLedBrightness(kLightScroll, nullptr) != before)
        StartLightingApplyThread();
}

// The slider, the configuration and the text all get the rounded value. The ends of the range, 5
// and 25, are multiples of five themselves.
void CLightingPage::ReleaseFlashWarning(int value)
{
    int rounded = RoundToFive(value);
    if (CSliderHMulti* slider = Slider(SLIDER_POWER_FLASHSCROLL))
        slider->SetPos(rounded);
    m_host.Config().SetLowBatteryThreshold(static_cast<uint32_t>(rounded));
    UpdateFlashScrollText();
    m_host.MarkDirty();
}

void CLightingPage::UpdateReduceBrightnessText()
{
    // Before the lighting page is first shown there is no heading: nothing is written, so nothing is remembered.
    if (m_host.BoundItem(kLighting, TEXT_REDUCEBRIGHTNESSHEADING) == nullptr)
        return;
    int value = SliderValue(SLIDER_POWER_BRIGHTNESS);
    int level = BrightnessLevelFromValue(value);
    // Moves within one level end here, which spares rewriting the heading and the estimate. The
    // starting value 65535 matches no level, so the first call gets through.
    if (level == m_lastReduceLevel)
        return;
    CString text;
    text.Format(LanguageFormat(L"$Reducelightbrightnessto??", L"Reduce light brightness to %s", L's').GetString(),
                GetBrightnessLevelText(value).GetString());
    SetText(TEXT_REDUCEBRIGHTNESSHEADING, text);
    m_lastReduceLevel = level;
    UpdateBatteryLifeEstimate();
}

// Combines the reduced-brightness level with the polling rate, so it has to run again when either
// changes. An estimate of 1 or less takes the singular text.
void CLightingPage::UpdateBatteryLifeEstimate()
{
    int level = BrightnessLevelFromValue(SliderValue(SLIDER_POWER_BRIGHTNESS));
    int hours = BatteryLifeHours(level, m_host.Config().GetPollingRate(nullptr));
    SetText(TEXT_BATTERYLIFEESTIMATE_HEADER,
            hours > 1
                ? FormatNumber(L"$Estimatedbatterylife:Upto??hours", L"Estimated battery life : Up to %i hours", hours)
                : FormatNumber(L"$Estimatedbatterylife:Upto??hour", L"Estimated battery life : Up to %i hour", hours));
}

void CLightingPage::UpdateSleepText()
{
    // 1 takes the "min" text and 2 or more the "mins" one; a missing slider reads as 0 and takes
    // the singular too.
    int minutes = SliderValue(SLIDER_POWER_SLEEPTOIDLE);
    SetText(TEXT_SLEEPAFTERIDLEHEADING, minutes > 1 ? FormatNumber(L"$Entersleepmodeafteridlefor??mins",
                                                                   L"Enter sleep mode after idle for %i mins", minutes)
                                                    : FormatNumber(L"$Entersleepmodeafteridlefor??min",
                                                                   L"Enter sleep mode after idle for %i min", minutes));
}

void CLightingPage::UpdateFlashScrollText()
{
    SetText(TEXT_FLASHSCROLLWHEELHEADING, FormatNumber(L"$Flashscrollwheellightwhenbatterylevelfallsbelow??",
                                                       L"Flash scrollwheel light when battery level falls below %i%%",
                                                       SliderValue(SLIDER_POWER_FLASHSCROLL)));
}

// Levels 2 and 3, Normal and Bright, bring up the warning. The hide flag overrides the other
// conditions when another page is being switched to.
void CLightingPage::UpdateBrightnessWarning(bool hide)
{
    // Shown only with the lighting page and its power controls, never over another page.
    bool shown = !hide && m_host.CurrentPage() == COLL_LIGHTING_MAINTENANCE && HasLightingControls() &&
                 BrightnessLevelFromValue(SliderValue(SLIDER_POWER_BRIGHTNESS)) >= 2;
    if (CGUIItem* warning = m_host.BoundItem(kLighting, TEXT_BATTERY_WARNING_TEXT))
        warning->Show(shown);
}

// The colour is stored in either mode, but the preview starts only when the fixed colour is the
// checked choice.
LRESULT CLightingPage::OnColourChanged(WPARAM colour, LPARAM)
{
    m_host.Config().SetLedColor(kLightScroll, static_cast<COLORREF>(colour), nullptr);
    UpdateBatteryLifeEstimate();
    if (IsChecked(VESKDRAV_COLOR_ON))
        StartLightingApplyThread();
    m_host.MarkDirty();
    return 0;
}

// --- Item access --------------------------------------------------------------------------------------------------

CSliderHMulti* CLightingPage::Slider(int id) const
{
    return m_host.Bound<CSliderHMulti>(kLighting, id);
}

// A missing slider reads as 0, so the text and estimate updates run without a test of their own.
int CLightingPage::SliderValue(int id) const
{
    CSliderHMulti* slider = Slider(id);
    return slider != nullptr ? slider->GetPos() : 0;
}

void CLightingPage::SetCheck(int id, bool checked) const
{
    if (auto* button = m_host.Bound<CBitmapBtn>(kLighting, id))
        button->SetCheck(checked ? 1 : 0);
}

bool CLightingPage::IsChecked(int id) const
{
    auto* button = m_host.Bound<CBitmapBtn>(kLighting, id);
    return button != nullptr && button->GetCheck() != 0;
}

void CLightingPage::SetText(int id, const CString& text) const
{
    if (auto* item = m_host.Bound<CTextItem>(kLighting, id))
        item->SetText(text.GetString());
}

bool CLightingPage::HasLightingControls() const
{
    return m_host.ModelBit() == MODEL_BIT_WIRELESS || m_host.ModelBit() == MODEL_BIT_DOCK;
}

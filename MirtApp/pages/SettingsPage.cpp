/*
 * Connects the mouse's sensitivity, acceleration, polling rate, lighting and power settings with
 * the widgets that show and change them. Clicks and slider messages arrive through two route
 * tables; handlers store the new value in the configuration, bring the widgets into line and mark
 * the settings dirty, and the light handlers also start a thread that applies the lighting. In the
 * other direction, the refresh methods read the configuration and place checks, thumbs and labels.
 * Several texts are worked out from slider positions, so a slider must be set before its text. The
 * battery bars keep state for polling and the charging animation.
 */
#include "MirtApp/pages/SettingsPage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "MirtApp/MainWindowBindings.h"
#include "MirtApp/pages/AssignmentPage.h"
#include "MirtApp/pages/PageHost.h"
#include "MirtApp/pages/ProfilePage.h"
#include "MirtApp/popups/MirtDpiStagesPopup.h"
#include "MirtApp/popups/MirtWarningDlg.h"
#include "gui/base/ItemIdTable.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/DropdownColorButton.h"
#include "gui/widgets/ItemChangedMessage.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/SliderMessages.h"
#include "gui/widgets/TextItem.h"
#include "gui/widgets/WidgetText.h"
#include "model/IMouseConfig.h"
#include "model/device/IGenDevice.h"
#include "model/device/ServiceThreadContext.h"

namespace {

// The constant's own name is the string handed to ItemIdOf, so renaming a constant changes its id.
// The ids are compile-time values, which lets the constexpr tables below use them.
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
VESK_ITEM_ID(TEXT_DRIVERVER)
VESK_ITEM_ID(BATTERY_LEVEL0)
VESK_ITEM_ID(BATTERY_LEVEL1)
VESK_ITEM_ID(BATTERY_LEVEL2)
VESK_ITEM_ID(BATTERY_LEVEL3)
#undef VESK_ITEM_ID

constexpr size_t kPerformance = COLL_ADJUST_PERFORMANCE;
constexpr size_t kLighting = COLL_LIGHTING_MAINTENANCE;

// The position in this array is the polling rate index that the configuration stores, so the order
// matters.
constexpr int kRateButtons[] = {BUTTON_RATE1, BUTTON_RATE2, BUTTON_RATE3};
constexpr int kBatteryBars[] = {BATTERY_LEVEL0, BATTERY_LEVEL1, BATTERY_LEVEL2, BATTERY_LEVEL3};
// Highest slider position of each level, inclusive: 0 to 15 is level 0, 16 to 46 level 1, 47 to 82
// level 2 and 83 to 100 level 3. The three level arrays share one index.
constexpr int kLevelThresholds[settings_rules::kLevelCount] = {15, 46, 82, 100};
constexpr const wchar_t* kLevelKeys[settings_rules::kLevelCount] = {L"$Off", L"$Dim", L"$Normal", L"$Bright"};
// What is stored for a level. Each percentage lies inside its own level's range above, so a stored
// 50 reads back as level 2.
constexpr uint32_t kLevelPercents[settings_rules::kLevelCount] = {0, 25, 50, 100};
constexpr int kSleepMinutesMin = 1;
constexpr int kSleepMinutesMax = 15;
constexpr int kFlashPercentMin = 5;
constexpr int kFlashPercentMax = 25;
// Length in characters of a shortened name, with its three dots included.
constexpr int kMaxShownName = 20;

// The language's text for key, when it is a format of exactly one such conversion; else the English fallback.
CString LanguageFormat(const wchar_t* key, const wchar_t* fallback, wchar_t conversion)
{
    // The text is used as a format with a single argument. A translation with a missing, extra or
    // different conversion would make Format read arguments wrongly, so it is dropped for the
    // fallback.
    const CString text = TranslateOr(g_pLangTable, key, fallback);
    return settings_rules::HasOneConversion(text, conversion) ? text : CString(fallback);
}

// The translation must use %i: one written with %d is refused by LanguageFormat and the English
// text appears instead.
CString FormatNumber(const wchar_t* key, const wchar_t* fallback, int value)
{
    CString text;
    text.Format(LanguageFormat(key, fallback, L'i').GetString(), value);
    return text;
}

}  // namespace

// --- Rules --------------------------------------------------------------------------------------------------------

namespace settings_rules {

int BrightnessLevelFromValue(int value)
{
    // The first threshold that is not below the value wins: 46 gives level 1, 47 gives level 2.
    // Negative values give level 0.
    for (int level = 0; level < kLevelCount; ++level)
        if (kLevelThresholds[level] >= value)
            return level;
    // Reached for values above 100, which match no threshold and count as level 0.
    return 0;
}

uint32_t LevelPercent(int level)
{
    return kLevelPercents[std::clamp(level, 0, kLevelCount - 1)];
}

// Snaps a value to the one resting position of its level. It takes slider positions and stored
// percentages alike, because both fall into the same ranges: a stored 50 and a thumb left at 70
// both give 62. The dim position is a parameter since the two brightness sliders use different
// ones.
int BrightnessPosition(int value, int dimPosition)
{
    if (value > kLevelThresholds[2])
        return 100;
    if (value > kLevelThresholds[1])
        return 62;
    if (value > kLevelThresholds[0])
        return dimPosition;
    return 0;
}

int RoundToFive(int value)
{
    // Integer division rounds to the nearest multiple of five: 12 becomes 14 / 5 * 5 = 10, and 13
    // becomes 15 / 5 * 5 = 15. Values from 5 to 25 stay within 5 to 25.
    return (value + 2) / 5 * 5;
}

// Divides 1000 by a load made of a base for the polling rate and up to 45 for brightness, and
// drops the fraction. Level 0 at rate 0 gives 1000 / 69.3 = 14 hours; level 3 at rate 2 gives 1000
// / 132.8 = 7. The base is never zero, so neither is the divisor.
int BatteryLifeHours(int level, int rateIndex)
{
    static constexpr double kBrightnessFactor[kLevelCount] = {0.0, 0.33, 0.66, 1.0};
    double base = rateIndex == 0 ? 69.3 : rateIndex == 1 ? 83.3 : 87.8;
    return static_cast<int>(1000.0 / (kBrightnessFactor[std::clamp(level, 0, kLevelCount - 1)] * 45.0 + base));
}

int BatteryBarLevel(uint32_t percent)
{
    // The cap at 99 keeps a full battery on the last bar: 100 / 25 would be 4, one past the
    // highest index. 24 gives 0, 25 gives 1 and 100 gives 3.
    return static_cast<int>(std::min<uint32_t>(percent, 99) / 25);
}

CString RestoreHeading(const CString& restoreText, const CString& profileName)
{
    CString name = profileName;
    // A name of 20 characters stays whole; one of 21 is cut to 17 plus the dots, so the result is
    // again 20 long.
    if (name.GetLength() > kMaxShownName)
        name = name.Left(kMaxShownName - 3) + L"...";
    return restoreText + L" : " + name;
}

// Accepts a plain conversion and any number of literal %% pairs, so "%i%%" passes for i. Flags,
// widths and precisions are refused: in "%5i" the character after the percent sign is 5.
bool HasOneConversion(const CString& format, wchar_t conversion)
{
    int conversions = 0;
    const wchar_t* text = format.GetString();
    for (size_t i = 0; text[i] != L'\0'; ++i) {
        if (text[i] != L'%')
            continue;
        // Steps over the character after the percent sign, so the second half of %% is not taken
        // for a new conversion.
        wchar_t next = text[++i];
        if (next == L'%')
            continue;
        // A lone percent sign at the end leaves the terminator in next. That differs from the
        // conversion, so the method returns here before the loop could step past the end of the
        // string.
        if (next != conversion)
            return false;
        ++conversions;
    }
    return conversions == 1;
}

}  // namespace settings_rules

using namespace settings_rules;

// --- Routes -------------------------------------------------------------------------------------------------------

std::span<const CommandRoute> CSettingsPage::Commands() const
{
    // The table is static because the returned span only points at it. Buttons that form one
    // choice share a handler, which tells them apart by the sender's item id.
    static constexpr CommandRoute rows[] = {
        OnItem<&CSettingsPage::OnSeparateXY>(BUTTON_ENABLEXY),
        OnItem<&CSettingsPage::OnAcceleration>(BUTTON_ENABLEACCELERATION),
        OnItem<&CSettingsPage::OnRate>(BUTTON_RATE1),
        OnItem<&CSettingsPage::OnRate>(BUTTON_RATE2),
        OnItem<&CSettingsPage::OnRate>(BUTTON_RATE3),
        OnItem<&CSettingsPage::OnStages>(BUTTON_SENSITIVITY_STAGES),
        OnItem<&CSettingsPage::OnDpiOsd>(BUTTON_ENABLE_DPI_OSD),
        OnItem<&CSettingsPage::OnRestoreDefaults>(BUTTON_RESET),
        OnItem<&CSettingsPage::OnLightOnOff>(SCROLL_LEDON),
        OnItem<&CSettingsPage::OnLightOnOff>(SCROLL_LEDOFF),
        OnItem<&CSettingsPage::OnLightOnOff>(GLOW_LEDON),
        OnItem<&CSettingsPage::OnLightOnOff>(GLOW_LEDOFF),
        OnItem<&CSettingsPage::OnFixedColour>(VESKDRAV_COLOR_ON),
        OnItem<&CSettingsPage::OnSpectrumCycling>(SPECTRUM_CYCLING_ON),
    };
    return rows;
}

std::span<const MessageRoute> CSettingsPage::Messages() const
{
    static constexpr MessageRoute rows[] = {
        OnMessage<&CSettingsPage::OnSliderMoving>(UM_SLIDER_MOVING),
        OnMessage<&CSettingsPage::OnSliderReleased>(UM_SLIDER_RELEASED),
        OnMessage<&CSettingsPage::OnTrackClicked>(UM_TRACK_CLICKED),
        OnMessage<&CSettingsPage::OnItemChanged>(UM_ITEM_CHANGED),
    };
    return rows;
}

// --- Refreshes ----------------------------------------------------------------------------------------------------

void CSettingsPage::OnDeviceReady()
{
    MakeChoiceButtonsRadio();
}

void CSettingsPage::MakeChoiceButtonsRadio()
{
    // The page decides which button of a choice is checked: a click on the checked one leaves it checked.
    static constexpr std::pair<size_t, int> kChoices[] = {
        {kPerformance, BUTTON_RATE1}, {kPerformance, BUTTON_RATE2},   {kPerformance, BUTTON_RATE3},
        {kLighting, SCROLL_LEDON},    {kLighting, SCROLL_LEDOFF},     {kLighting, GLOW_LEDON},
        {kLighting, GLOW_LEDOFF},     {kLighting, VESKDRAV_COLOR_ON}, {kLighting, SPECTRUM_CYCLING_ON},
    };
    // Without this, a click would flip the button by itself, and a second click on the current
    // choice would leave none of its group checked. Buttons that are not bound are skipped.
    for (const auto& [collection, id] : kChoices)
        if (auto* button = m_host.Bound<CBitmapBtn>(collection, id))
            button->SetToggleOnClick(false);
}

// Ranges come first, so that the thumbs are then placed within the device's limits. The power
// texts are updated here as well because UpdateLightingPage returns early on models without
// lighting controls and does not reach them there.
void CSettingsPage::Refresh()
{
    SetSliderRanges();
    ShowPerformanceSettings();
    ShowDriverVersion();
    UpdatePowerTexts();
}

void CSettingsPage::SetSliderRanges()
{
    IMouseConfig& config = m_host.Config();
    uint32_t min = 0;
    uint32_t max = 0;
    uint32_t step = 1;
    // The sensitivity sliders count in DPI steps, not in DPI. A range of 100 to 5000 with a step
    // of 50 becomes 2 to 100. If the range cannot be read, the sliders keep the one they have.
    if (config.GetDpiRange(min, max, step, nullptr))
        for (int id : {SLIDER_DPI_MULTI, SLIDER_DPI_MULTI_X, SLIDER_DPI_MULTI_Y})
            if (CSliderHMulti* slider = Slider(kPerformance, id))
                slider->SetRange(static_cast<int>(min / DpiStep()), static_cast<int>(max / DpiStep()));
    // Acceleration has two sliders, one for the enabled and one for the disabled look. Both get
    // the same range because they show the same level.
    for (int id : {SLIDER_ID_ACCEL, SLIDER_ID_ACCELDISB})
        if (CSliderHMulti* slider = Slider(kPerformance, id))
            slider->SetRange(static_cast<int>(config.GetAccelerationMin()),
                             static_cast<int>(config.GetAccelerationMax()));
    // These limits are fixed and do not come from the device: positions for brightness, minutes
    // for sleep and percent for the battery warning.
    static constexpr std::array<std::array<int, 3>, 4> kPowerRanges = {{
        {SLIDER_LED_BRIGHTNESS, 1, 100},
        {SLIDER_POWER_BRIGHTNESS, 1, 100},
        {SLIDER_POWER_SLEEPTOIDLE, kSleepMinutesMin, kSleepMinutesMax},
        {SLIDER_POWER_FLASHSCROLL, kFlashPercentMin, kFlashPercentMax},
    }};
    for (const auto& [id, low, high] : kPowerRanges)
        if (CSliderHMulti* slider = Slider(kLighting, id))
            slider->SetRange(low, high);
}

void CSettingsPage::UpdatePerformancePage()
{
    // Restoring defaults gives the buttons their default functions too.
    m_host.Assignments().BuildAssignmentTexts();
    ShowPerformanceSettings();
}

// Puts the stored settings into the widgets of the performance page and then of the lighting page.
// It stores nothing itself: the two toggles receive the value just read from the configuration, so
// they see no change and do not write or mark anything dirty.
void CSettingsPage::ShowPerformanceSettings()
{
    IMouseConfig& config = m_host.Config();
    bool separate = config.GetCurrentSeparateXY(nullptr);
    // The check goes first because UpdateDpiTexts reads this button, not the configuration, to
    // choose between the combined and the X value.
    SetCheck(kPerformance, BUTTON_ENABLEXY, separate);
    ToggleSeparateXY(separate);
    // ToggleSeparateXY leaves the sliders alone while another page is current, so they are placed
    // here whatever page is shown.
    PutSensitivitySliders(config.GetCurrentDpi(nullptr), config.GetCurrentDpiX(nullptr),
                          config.GetCurrentDpiY(nullptr));
    UpdateDpiTexts();
    bool acceleration = config.GetAccelerationEnabled(nullptr);
    SetCheck(kPerformance, BUTTON_ENABLEACCELERATION, acceleration);
    ToggleAcceleration(acceleration);
    // Set here for the same reason: ToggleAcceleration returns before its sliders when the
    // performance page is not current.
    for (int slider : {SLIDER_ID_ACCEL, SLIDER_ID_ACCELDISB})
        if (CSliderHMulti* accel = Slider(kPerformance, slider))
            accel->SetPos(static_cast<int>(config.GetAccelerationLevel(nullptr)));
    UpdateRateButtons();
    SetCheck(kPerformance, BUTTON_ENABLE_DPI_OSD, config.GetDpiOsd(nullptr));
    UpdateLightingPage();
}

void CSettingsPage::UpdateLightingPage()
{
    IMouseConfig& config = m_host.Config();
    // The on/off pairs are updated for every model; what follows the model test needs the wireless
    // or dock controls.
    CheckPair(config.GetLedOn(kLightScroll, nullptr) ? SCROLL_LEDON : SCROLL_LEDOFF,
              config.GetLedOn(kLightScroll, nullptr) ? SCROLL_LEDOFF : SCROLL_LEDON);
    CheckPair(config.GetLedOn(kLightGlow, nullptr) ? GLOW_LEDON : GLOW_LEDOFF,
              config.GetLedOn(kLightGlow, nullptr) ? GLOW_LEDOFF : GLOW_LEDON);
    if (!HasLightingControls())
        return;
    if (auto* colour = m_host.Bound<CDropdownColorButton>(kLighting, DROPDOWN_MOUSE_COLOR))
        colour->SetColor(config.GetLedColor(kLightScroll, nullptr));
    // The stored percentage is turned into the level's resting position, so 50 puts the thumb at
    // 62 and 100 at 100.
    int ledBrightness = static_cast<int>(config.GetLedBrightness(kLightScroll, nullptr));
    SetSliderLevel(Slider(kLighting, SLIDER_LED_BRIGHTNESS), BrightnessPosition(ledBrightness, kLedDimPosition));
    // The scroll light's effect alone decides which of the two effect buttons is checked.
    bool spectrum = config.GetLedEffect(kLightScroll, nullptr) == LedSetting::kEffectCycling;
    CheckPair(spectrum ? SPECTRUM_CYCLING_ON : VESKDRAV_COLOR_ON, spectrum ? VESKDRAV_COLOR_ON : SPECTRUM_CYCLING_ON);
    int reduced = static_cast<int>(config.GetReducedBrightness());
    SetSliderLevel(Slider(kLighting, SLIDER_POWER_BRIGHTNESS), BrightnessPosition(reduced, kReducedDimPosition));
    // Stored in seconds, shown in whole minutes: 330 gives 5. A value below a minute would give 0
    // and is shown as 1. The clamp affects the thumb and is not written back.
    if (CSliderHMulti* sleep = Slider(kLighting, SLIDER_POWER_SLEEPTOIDLE))
        sleep->SetPos(std::clamp(static_cast<int>(config.GetSleepTimeout() / 60), kSleepMinutesMin, kSleepMinutesMax));
    if (CSliderHMulti* flash = Slider(kLighting, SLIDER_POWER_FLASHSCROLL))
        flash->SetPos(
            std::clamp(static_cast<int>(config.GetLowBatteryThreshold()), kFlashPercentMin, kFlashPercentMax));
    // Restoring defaults changes the device-wide power settings too: their texts follow the sliders.
    UpdatePowerTexts();
}

void CSettingsPage::UpdatePowerTexts()
{
    UpdateReduceBrightnessText();
    UpdateSleepText();
    UpdateFlashScrollText();
}

// Appends the version to the label's own text, once. Since that text is read back as the heading,
// a second run would append another version after the first; the flag prevents this.
void CSettingsPage::ShowDriverVersion()
{
    IGenDevice* device = m_host.Device();
    auto* label = m_host.Bound<CTextItem>(COLL_MAIN, TEXT_DRIVERVER);
    CString version;
    // When the device, the label or the version is not available, the flag stays false and the
    // next Refresh tries again. The version is asked for last, after the device pointer is known
    // to be valid.
    if (m_driverVersionShown || device == nullptr || label == nullptr || !device->GetSecondVersion(version))
        return;
    CString own;
    label->GetText(own);
    CString text;
    text.Format(L"%s: %s", own.GetString(), version.GetString());
    label->SetText(text.GetString());
    // Set after the label is written, so that a failed attempt does not count.
    m_driverVersionShown = true;
}

void CSettingsPage::OnPageSwitched(PageCollection page)
{
    // Showing a page shows all of its items: the views that depend on settings are put right again.
    IMouseConfig& config = m_host.Config();
    // Visibility is taken from the configuration and nothing is stored here, so switching pages
    // does not change settings.
    if (page == COLL_ADJUST_PERFORMANCE) {
        ShowSensitivityGroup(config.GetCurrentSeparateXY(nullptr));
        ShowAccelerationGroup(config.GetAccelerationEnabled(nullptr));
    }
    UpdateBrightnessWarning(page != COLL_LIGHTING_MAINTENANCE);
}

// Runs the toggles again for the tab now shown, because they skip their views while another page
// is current. The state comes from the check buttons; if one differs from the configuration, the
// toggle stores the button's state.
void CSettingsPage::OnTabShown(PageCollection page)
{
    if (page == COLL_ADJUST_PERFORMANCE) {
        ToggleSeparateXY(IsChecked(kPerformance, BUTTON_ENABLEXY));
        ToggleAcceleration(IsChecked(kPerformance, BUTTON_ENABLEACCELERATION));
    } else if (page == COLL_LIGHTING_MAINTENANCE) {
        UpdateLightingPage();
        UpdateBrightnessWarning(false);
    }
}

// --- Sensitivity, acceleration, polling rate ------------------------------------------------------------------

uint32_t CSettingsPage::DpiStep() const
{
    // Converts between slider positions and DPI in both directions. The result is at least 1, also
    // when the range cannot be read, so callers can divide by it without a test.
    uint32_t min = 0;
    uint32_t max = 0;
    uint32_t step = 1;
    // A step of 0 from the device would divide by zero: it counts as 1.
    if (!m_host.Config().GetDpiRange(min, max, step, nullptr) || step == 0)
        return 1;
    return step;
}

void CSettingsPage::PutSensitivitySliders(uint32_t dpi, uint32_t dpiX, uint32_t dpiY)
{
    const std::pair<int, uint32_t> values[] = {
        {SLIDER_DPI_MULTI, dpi}, {SLIDER_DPI_MULTI_X, dpiX}, {SLIDER_DPI_MULTI_Y, dpiY}};
    // Division drops any remainder: with a step of 50, 800 and 825 both land on position 16.
    // Sliders without a thumb have nothing to place.
    for (const auto& [id, value] : values)
        if (CSliderHMulti* slider = Slider(kPerformance, id); slider && slider->m_thumbCount > 0)
            slider->SetPos(static_cast<int>(value / DpiStep()));
}

// The numbers come from the slider positions times the step, not from the configuration, so
// position 16 with a step of 50 shows 800. Callers must therefore move the sliders before calling
// this.
void CSettingsPage::UpdateDpiTexts()
{
    bool separate = IsChecked(kPerformance, BUTTON_ENABLEXY);
    auto step = static_cast<int>(DpiStep());
    CString first;
    first.Format(L"%d", SliderValue(kPerformance, separate ? SLIDER_DPI_MULTI_X : SLIDER_DPI_MULTI) * step);
    SetText(kPerformance, TEXT_DPIVALUE1, first);
    CString second;
    second.Format(L"%d", SliderValue(kPerformance, SLIDER_DPI_MULTI_Y) * step);
    SetText(kPerformance, TEXT_DPIVALUE2, second);
}

// Switches between one DPI value for both axes and one for each. It does nothing to the
// configuration when the state is already stored, so refreshes can call it freely. It does not
// mark the settings dirty; OnSeparateXY does that.
void CSettingsPage::ToggleSeparateXY(bool on)
{
    IMouseConfig& config = m_host.Config();
    bool changed = config.GetCurrentSeparateXY(nullptr) != on;
    if (changed)
        config.SetCurrentSeparateXY(on, nullptr);
    uint32_t dpi = config.GetCurrentDpi(nullptr);
    uint32_t dpiX = config.GetCurrentDpiX(nullptr);
    uint32_t dpiY = config.GetCurrentDpiY(nullptr);
    // With another page current, the flag is stored if it changed, but the DPI values and the
    // widgets stay as they are.
    if (m_host.CurrentPage() != COLL_ADJUST_PERFORMANCE)
        return;
    // Keeps the pointer speed steady across the switch. Turning it on at 800 starts X and Y at
    // 800; if X is then moved to 1200, turning it off makes the combined value 1200. The Y value
    // has no part in that second case.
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
    // Sliders first, then texts, because the texts are read back from the thumbs.
    PutSensitivitySliders(dpi, dpiX, dpiY);
    UpdateDpiTexts();
}

// Shows one set of sensitivity items and hides the other. It touches visibility alone, so
// OnPageSwitched can use it without storing anything.
void CSettingsPage::ShowSensitivityGroup(bool separate)
{
    for (int id : {SLIDER_DPI_MULTI, BITMAP_SLSENSTRK_XY, TEXT_DPI1})
        ShowItem(kPerformance, id, !separate);
    for (int id : {SLIDER_DPI_MULTI_X, SLIDER_DPI_MULTI_Y, BITMAP_SLSENSTRK_X, BITMAP_SLSENSTRK_Y, BITMAP_SENSWINDOW2,
                   TEXT_HEADING_X, TEXT_HEADING_Y, TEXT_DPI2})
        ShowItem(kPerformance, id, separate);
}

void CSettingsPage::ToggleAcceleration(bool on)
{
    IMouseConfig& config = m_host.Config();
    bool changed = config.GetAccelerationEnabled(nullptr) != on;
    // Marked dirty on a real change, so that the calls made by refreshes leave the settings
    // untouched.
    if (changed) {
        config.SetAccelerationEnabled(on, nullptr);
        m_host.MarkDirty();
    }
    if (m_host.CurrentPage() != COLL_ADJUST_PERFORMANCE)
        return;
    ShowAccelerationGroup(on);
    // Takes the level from the enabled slider, so that what is stored agrees with the thumb the
    // user sees. This has to come before the loop, which places both sliders from the stored
    // level.
    if (changed)
        config.SetAccelerationLevel(static_cast<uint32_t>(SliderValue(kPerformance, SLIDER_ID_ACCEL)), nullptr);
    // Both sliders get the level, so the thumb does not jump when one replaces the other.
    for (int id : {SLIDER_ID_ACCEL, SLIDER_ID_ACCELDISB})
        if (CSliderHMulti* slider = Slider(kPerformance, id))
            slider->SetPos(static_cast<int>(config.GetAccelerationLevel(nullptr)));
    m_host.Window().Invalidate();
}

// Two separate sliders and tracks stand for the two states; exactly one pair is meant to be
// visible, so both halves are switched together.
void CSettingsPage::ShowAccelerationGroup(bool on)
{
    ShowItem(kPerformance, SLIDER_ID_ACCEL, on);
    ShowItem(kPerformance, BITMAP_SLACCLTRK, on);
    ShowItem(kPerformance, SLIDER_ID_ACCELDISB, !on);
    ShowItem(kPerformance, BITMAP_SLACCLTRKDISB, !on);
}

void CSettingsPage::UpdateRateButtons()
{
    IMouseConfig& config = m_host.Config();
    // The device may report more rates than there are buttons; the smaller number keeps the index
    // inside kRateButtons.
    uint32_t count = std::min<uint32_t>(config.GetPollingRateCount(), std::size(kRateButtons));
    for (uint32_t index = 0; index < count; ++index) {
        auto* button = m_host.Bound<CBitmapBtn>(kPerformance, kRateButtons[index]);
        if (button == nullptr)
            continue;
        CString caption;
        caption.Format(L"%d%s", static_cast<int>(config.GetPollingRateAt(static_cast<int>(index))), L"");
        button->SetCaption(caption.GetString(), CAPS_NONE);
        // The configuration gives the current rate as an index into the device's list, so it is
        // compared with the index and not with the number in the caption.
        button->SetCheck(config.GetPollingRate(nullptr) == static_cast<int32_t>(index) ? 1 : 0);
    }
}

void CSettingsPage::SelectRateButton(int itemId)
{
    // These buttons do not toggle by themselves, so the old choice has to be unchecked here along
    // with checking the new one.
    for (int id : kRateButtons)
        SetCheck(kPerformance, id, id == itemId);
}

void CSettingsPage::OnSeparateXY(CGUIItem& sender)
{
    ToggleSeparateXY(static_cast<CBitmapBtn&>(sender).GetCheck() != 0);
    // Needed here because ToggleSeparateXY stores its change without marking the settings dirty.
    m_host.MarkDirty();
}

void CSettingsPage::OnAcceleration(CGUIItem& sender)
{
    ToggleAcceleration(static_cast<CBitmapBtn&>(sender).GetCheck() != 0);
    m_host.MarkDirty();
}

void CSettingsPage::OnRate(CGUIItem& sender)
{
    // The position in the array is the index to store: BUTTON_RATE2 gives 1. The search always
    // finds the id, since the routes send just these three buttons here.
    auto index = std::find(std::begin(kRateButtons), std::end(kRateButtons), sender.m_nItemId) - kRateButtons;
    m_host.Config().SetPollingRate(static_cast<int32_t>(index), nullptr);
    SelectRateButton(sender.m_nItemId);
    // The polling rate sets the base load in BatteryLifeHours, so the estimate changes with it.
    UpdateBatteryLifeEstimate();
    m_host.MarkDirty();
}

void CSettingsPage::OnDpiOsd(CGUIItem& sender)
{
    m_host.Config().SetDpiOsd(static_cast<CBitmapBtn&>(sender).GetCheck() != 0, nullptr);
    m_host.MarkDirty();
}

// --- The stages popup ---------------------------------------------------------------------------------------------

void CSettingsPage::ShowDpiStagesPopup()
{
    // Fills a set with the stages of the configuration, lets the popup edit it, and writes it back
    // on OK. Until then the configuration is not changed, so cancelling needs no undo.
    IMouseConfig& config = m_host.Config();
    DpiStagePopupSet set;
    (void)config.GetDpiRange(set.min, set.max, set.step, nullptr);
    set.stageCount = static_cast<int>(config.GetEnabledStageCount(nullptr));
    set.currentStage = static_cast<int>(config.GetCurrentStage(nullptr));
    uint32_t records = config.GetStageCount(nullptr);
    // Stages count from 1, and the disabled ones are included. With five records and three
    // enabled, stages 4 and 5 go in with their enabled flag false.
    for (uint32_t stage = 1; stage <= records; ++stage)
        set.entries.push_back({static_cast<int>(config.GetStageDpi(stage, nullptr)),
                               static_cast<int>(config.GetStageDpiX(stage, nullptr)),
                               static_cast<int>(config.GetStageDpiY(stage, nullptr)),
                               static_cast<int>(stage) == set.currentStage, static_cast<int>(stage) <= set.stageCount,
                               config.GetStageSeparateXY(stage, nullptr)});
    // Without a single stage there is nothing to edit, so no popup opens.
    if (set.entries.empty())
        return;
    CMirtDPIStagesPopup popup(&m_host.Window());
    // The popup receives the address of the local set, which outlives it here; the results are
    // read from the same set after DoModal.
    popup.SetStageSet(&set);
    if (popup.DoModal() != IDOK)
        return;

    m_host.MarkDirty();
    config.SetEnabledStageCount(static_cast<uint32_t>(set.stageCount), nullptr);
    for (size_t i = 0; i < set.entries.size(); ++i) {
        const DpiStagePopupEntry& entry = set.entries[i];
        // The list counts from 0 and the configuration from 1, so entry 0 is written to stage 1.
        auto stage = static_cast<uint32_t>(i + 1);
        config.SetStageDpi(stage, static_cast<uint32_t>(entry.dpi), nullptr);
        config.SetStageDpiX(stage, static_cast<uint32_t>(entry.dpiX), nullptr);
        config.SetStageDpiY(stage, static_cast<uint32_t>(entry.dpiY), nullptr);
        config.SetStageSeparateXY(stage, entry.separateXY, nullptr);
        if (!entry.selected)
            continue;
        // The selected stage also becomes the current setting. Its values are copied to the
        // current DPI and axis mode, so that the page shows the same numbers as the stage.
        config.SetCurrentStage(stage, nullptr);
        config.SetCurrentDpi(static_cast<uint32_t>(entry.dpi), nullptr);
        config.SetCurrentDpiX(static_cast<uint32_t>(entry.dpiX), nullptr);
        config.SetCurrentDpiY(static_cast<uint32_t>(entry.dpiY), nullptr);
        config.SetCurrentSeparateXY(entry.separateXY, nullptr);
    }
    // Runs after the whole set is stored, because it reads the new current values back from the
    // configuration.
    UpdatePerformancePage();
}

// --- Lights -------------------------------------------------------------------------------------------------------

void CSettingsPage::StartLightingApplyThread()
{
    (void)m_host.StartLightingApplyThread();
}

void CSettingsPage::CheckPair(int chosen, int other)
{
    // The buttons do not toggle on a click, so both sides of the pair are set explicitly.
    SetCheck(kLighting, chosen, true);
    SetCheck(kLighting, other, false);
}

// Serves four buttons: the id gives both the light and its new state. GLOW_LEDOFF, for example,
// means the glow light and off, so that button is checked, GLOW_LEDON is unchecked and the glow
// light is stored as off.
void CSettingsPage::OnLightOnOff(CGUIItem& sender)
{
    int id = sender.m_nItemId;
    bool on = id == SCROLL_LEDON || id == GLOW_LEDON;
    bool scroll = id == SCROLL_LEDON || id == SCROLL_LEDOFF;
    int onButton = scroll ? SCROLL_LEDON : GLOW_LEDON;
    int offButton = scroll ? SCROLL_LEDOFF : GLOW_LEDOFF;
    CheckPair(on ? onButton : offButton, on ? offButton : onButton);
    // Stored before the apply thread is started below, so the configuration already holds the new
    // state by then.
    m_host.Config().SetLedOn(scroll ? kLightScroll : kLightGlow, on, nullptr);
    m_host.MarkDirty();
    StartLightingApplyThread();
}

// Leaving spectrum cycling also stores the colour now in the dropdown, so that the steady effect
// matches the colour on screen. If the dropdown is not bound, the stored colour stays.
void CSettingsPage::OnFixedColour(CGUIItem&)
{
    CheckPair(VESKDRAV_COLOR_ON, SPECTRUM_CYCLING_ON);
    IMouseConfig& config = m_host.Config();
    if (auto* colour = m_host.Bound<CDropdownColorButton>(kLighting, DROPDOWN_MOUSE_COLOR))
        config.SetLedColor(kLightScroll, colour->GetColor(), nullptr);
    config.SetLedEffect(kLightScroll, LedSetting::kEffectSteady, nullptr);
    m_host.MarkDirty();
    StartLightingApplyThread();
}

void CSettingsPage::OnSpectrumCycling(CGUIItem&)
{
    CheckPair(SPECTRUM_CYCLING_ON, VESKDRAV_COLOR_ON);
    m_host.Config().SetLedEffect(kLightScroll, LedSetting::kEffectCycling, nullptr);
    m_host.MarkDirty();
    StartLightingApplyThread();
}

LRESULT CSettingsPage::OnItemChanged(WPARAM colour, LPARAM controlId)
{
    // The message carries the id of the control that changed; other controls are ignored.
    if (static_cast<int>(controlId) != DROPDOWN_MOUSE_COLOR)
        return 0;
    m_host.Config().SetLedColor(kLightScroll, static_cast<COLORREF>(colour), nullptr);
    UpdateBatteryLifeEstimate();
    // The colour is stored in either mode, but applied at once only while the fixed colour is
    // chosen. During spectrum cycling it waits until OnFixedColour starts the thread.
    if (IsChecked(kLighting, VESKDRAV_COLOR_ON))
        StartLightingApplyThread();
    m_host.MarkDirty();
    return 0;
}

// Moves the thumb and writes the level's name on it in one step, so the two cannot disagree. A
// slider without thumbs has no stage 0 to label, so it is left alone.
void CSettingsPage::SetSliderLevel(CSliderHMulti* slider, int value)
{
    if (slider == nullptr || slider->m_thumbCount == 0)
        return;
    slider->SetPos(value);
    slider->SetStageLabel(0, GetBrightnessLevelText(value).GetString());
}

CString CSettingsPage::GetBrightnessLevelText(int value) const
{
    const wchar_t* key = kLevelKeys[BrightnessLevelFromValue(value)];
    // A level name without a translation appears as its key.
    return TranslateOr(g_pLangTable, key, key);
}

// --- Slider notifications -----------------------------------------------------------------------------------------

LRESULT CSettingsPage::OnSliderMoving(WPARAM value, LPARAM thumbId)
{
    using Move = void (CSettingsPage::*)(int);
    // Keyed by thumb id, not slider id, because that is what the slider messages carry. A thumb
    // that is not listed changes nothing.
    static constexpr std::pair<int, Move> kMoves[] = {
        {SLIDER_DPI_MULTI_STAGE1, &CSettingsPage::MoveDpi},
        {SLIDER_DPI_MULTI_X_STAGE1, &CSettingsPage::MoveDpiX},
        {SLIDER_DPI_MULTI_Y_STAGE1, &CSettingsPage::MoveDpiY},
        {SLIDER_ACCEL_STAGE1, &CSettingsPage::MoveAcceleration},
        {SLIDER_POWER_REDUCE_BRIGHTNESS_STAGE, &CSettingsPage::MoveReducedBrightness},
        {SLIDER_LED_BRIGHTNESS_STAGE, &CSettingsPage::MoveLedBrightness},
        {SLIDER_POWER_IDLE_TO_SLEEP_STAGE, &CSettingsPage::MoveSleep},
        {SLIDER_POWER_FLASH_WARNING_STAGE, &CSettingsPage::MoveFlashWarning},
    };
    for (const auto& [thumb, move] : kMoves)
        if (thumb == static_cast<int>(thumbId))
            (this->*move)(static_cast<int>(value));
    return 0;
}

LRESULT CSettingsPage::OnSliderReleased(WPARAM value, LPARAM thumbId)
{
    using Release = void (CSettingsPage::*)(int);
    // Lists the sliders that snap or round when let go, which must not happen while the thumb is
    // being dragged.
    static constexpr std::pair<int, Release> kReleases[] = {
        {SLIDER_POWER_REDUCE_BRIGHTNESS_STAGE, &CSettingsPage::ReleaseReducedBrightness},
        {SLIDER_LED_BRIGHTNESS_STAGE, &CSettingsPage::ReleaseLedBrightness},
        {SLIDER_POWER_FLASH_WARNING_STAGE, &CSettingsPage::ReleaseFlashWarning},
    };
    for (const auto& [thumb, release] : kReleases) {
        if (thumb == static_cast<int>(thumbId)) {
            (this->*release)(static_cast<int>(value));
            return 0;
        }
    }
    // The remaining sliders need no special ending: the final value is stored just like one during
    // the drag.
    return OnSliderMoving(value, thumbId);
}

LRESULT CSettingsPage::OnTrackClicked(WPARAM trackId, LPARAM)
{
    auto id = static_cast<int>(trackId);
    // Refreshes the numbers from the thumbs. The DPI itself is stored by the slider messages, not
    // here.
    if (id == BITMAP_SLSENSTRK_Y || id == BITMAP_SLSENSTRK_X || id == BITMAP_SLSENSTRK_XY)
        UpdateDpiTexts();
    return 0;
}

// Shared by the three sensitivity sliders; the member pointer selects which DPI value is stored.
// The incoming value counts steps, so 16 with a step of 50 is stored as 800. The thumb is set
// before the texts, which read it.
void CSettingsPage::MoveSensitivity(int sliderId, void (IMouseConfig::*store)(uint32_t, IMouseProfile*), int value)
{
    if (CSliderHMulti* slider = Slider(kPerformance, sliderId))
        slider->SetPos(value);
    (m_host.Config().*store)(static_cast<uint32_t>(value) * DpiStep(), nullptr);
    m_host.MarkDirty();
    UpdateDpiTexts();
}

void CSettingsPage::MoveDpi(int value)
{
    MoveSensitivity(SLIDER_DPI_MULTI, &IMouseConfig::SetCurrentDpi, value);
}

void CSettingsPage::MoveDpiX(int value)
{
    MoveSensitivity(SLIDER_DPI_MULTI_X, &IMouseConfig::SetCurrentDpiX, value);
}

void CSettingsPage::MoveDpiY(int value)
{
    MoveSensitivity(SLIDER_DPI_MULTI_Y, &IMouseConfig::SetCurrentDpiY, value);
}

void CSettingsPage::MoveAcceleration(int value)
{
    m_host.Config().SetAccelerationLevel(static_cast<uint32_t>(value), nullptr);
    // Only the enabled slider is moved; ToggleAcceleration brings the disabled one to the stored
    // level when they change places.
    if (CSliderHMulti* slider = Slider(kPerformance, SLIDER_ID_ACCEL))
        slider->SetPos(value);
    m_host.MarkDirty();
}

// Follows the thumb during a drag without snapping it: the label, the stored value and the heading
// change while the thumb stays where the user holds it. A position of 40 is level 1 and is stored
// as 25 percent.
void CSettingsPage::MoveReducedBrightness(int value)
{
    int level = BrightnessLevelFromValue(value);
    if (CSliderHMulti* slider = Slider(kLighting, SLIDER_POWER_BRIGHTNESS))
        slider->SetStageLabel(0, GetBrightnessLevelText(value).GetString());
    m_host.Config().SetReducedBrightness(LevelPercent(level));
    UpdateReduceBrightnessText();
    m_host.MarkDirty();
}

void CSettingsPage::MoveLedBrightness(int)
{
    IMouseConfig& config = m_host.Config();
    // Remembers the brightness from before the first move of a drag. It must be read before the
    // store below; later moves leave it as it is, and ReleaseLedBrightness clears it.
    if (!m_ledBrightnessBeforeDrag)
        m_ledBrightnessBeforeDrag = config.GetLedBrightness(kLightScroll, nullptr);
    // The level is read from the slider and not from the message's value, so after a release it is
    // that of the snapped position.
    int level = BrightnessLevelFromValue(SliderValue(kLighting, SLIDER_LED_BRIGHTNESS));
    config.SetLedBrightness(kLightScroll, LevelPercent(level), nullptr);
    m_host.MarkDirty();
}

void CSettingsPage::MoveSleep(int value)
{
    // The slider counts minutes and the configuration seconds: 5 is stored as 300.
    m_host.Config().SetSleepTimeout(static_cast<uint32_t>(value) * 60);
    if (CSliderHMulti* slider = Slider(kLighting, SLIDER_POWER_SLEEPTOIDLE))
        slider->SetPos(value);
    UpdateSleepText();
    m_host.MarkDirty();
}

// Stores no threshold during the drag, since the value still has to be rounded.
// ReleaseFlashWarning does both, and until then the heading keeps the old percentage.
void CSettingsPage::MoveFlashWarning(int)
{
    m_host.MarkDirty();
}

// Snaps first, then stores: a thumb let go at 50 goes to 62, which is level 2, and 50 percent is
// stored. The warning and the heading read the slider, so it has to be moved before they are
// updated.
void CSettingsPage::ReleaseReducedBrightness(int value)
{
    int snapped = BrightnessPosition(value, kReducedDimPosition);
    SetSliderLevel(Slider(kLighting, SLIDER_POWER_BRIGHTNESS), snapped);
    UpdateBrightnessWarning(false);
    MoveReducedBrightness(snapped);
}

void CSettingsPage::ReleaseLedBrightness(int value)
{
    IMouseConfig& config = m_host.Config();
    // A drag stored each level as it went by: the preview is due when the level differs from the one before it.
    uint32_t before = m_ledBrightnessBeforeDrag.value_or(config.GetLedBrightness(kLightScroll, nullptr));
    // Order matters: MoveLedBrightness reads the slider, so it must already stand at the snapped
    // position.
    SetSliderLevel(Slider(kLighting, SLIDER_LED_BRIGHTNESS), BrightnessPosition(value, kLedDimPosition));
    MoveLedBrightness(value);
    // Cleared so that the next drag records its own starting value. A release without an earlier
    // move is covered too, because the call above fills it.
    m_ledBrightnessBeforeDrag.reset();
    // Compares start and end only. A drag from 100 down to 50 and back to 100 ends where it began
    // and starts no thread.
    if (config.GetLedBrightness(kLightScroll, nullptr) != before)
        StartLightingApplyThread();
}

void CSettingsPage::ReleaseFlashWarning(int value)
{
    // Rounded before the thumb is set and the value stored, so slider, heading and configuration
    // agree: a release at 12 gives 10 in all three.
    int rounded = RoundToFive(value);
    if (CSliderHMulti* slider = Slider(kLighting, SLIDER_POWER_FLASHSCROLL))
        slider->SetPos(rounded);
    m_host.Config().SetLowBatteryThreshold(static_cast<uint32_t>(rounded));
    UpdateFlashScrollText();
    m_host.MarkDirty();
}

// --- Texts of the lighting page -----------------------------------------------------------------------------------

void CSettingsPage::UpdateReduceBrightnessText()
{
    // Before the lighting page is first shown there is no heading: nothing is written, so nothing is remembered.
    if (m_host.BoundItem(kLighting, TEXT_REDUCEBRIGHTNESSHEADING) == nullptr)
        return;
    int value = SliderValue(kLighting, SLIDER_POWER_BRIGHTNESS);
    int level = BrightnessLevelFromValue(value);
    // The heading names the level, not the position, so moves within one level need no new text.
    // The battery estimate is skipped as well, as it depends on the same level; OnRate updates it
    // directly when the polling rate changes.
    if (level == m_lastReduceLevel)
        return;
    CString text;
    text.Format(LanguageFormat(L"$Reducelightbrightnessto??", L"Reduce light brightness to %s", L's').GetString(),
                GetBrightnessLevelText(value).GetString());
    SetText(kLighting, TEXT_REDUCEBRIGHTNESSHEADING, text);
    // Remembered after the text is written, so the comparison above refers to what the heading
    // shows.
    m_lastReduceLevel = level;
    UpdateBatteryLifeEstimate();
}

// Combines the reduced brightness level on the slider with the stored polling rate index. Level 3
// at rate 1 gives 1000 / (45 + 83.3), shown as 7 hours.
void CSettingsPage::UpdateBatteryLifeEstimate()
{
    int level = BrightnessLevelFromValue(SliderValue(kLighting, SLIDER_POWER_BRIGHTNESS));
    int hours = BatteryLifeHours(level, m_host.Config().GetPollingRate(nullptr));
    SetText(kLighting, TEXT_BATTERYLIFEESTIMATE_HEADER,
            hours > 1
                ? FormatNumber(L"$Estimatedbatterylife:Upto??hours", L"Estimated battery life : Up to %i hours", hours)
                : FormatNumber(L"$Estimatedbatterylife:Upto??hour", L"Estimated battery life : Up to %i hour", hours));
}

void CSettingsPage::UpdateSleepText()
{
    int minutes = SliderValue(kLighting, SLIDER_POWER_SLEEPTOIDLE);
    // Singular and plural are separate language keys, because a translation may need a different
    // sentence for each.
    SetText(
        kLighting, TEXT_SLEEPAFTERIDLEHEADING,
        minutes > 1
            ? FormatNumber(L"$Entersleepmodeafteridlefor??mins", L"Enter sleep mode after idle for %i mins", minutes)
            : FormatNumber(L"$Entersleepmodeafteridlefor??min", L"Enter sleep mode after idle for %i min", minutes));
}

void CSettingsPage::UpdateFlashScrollText()
{
    // The %% prints a percent sign after the number, as in "below 10%". HasOneConversion does not
    // count it, so a translation with it is accepted.
    SetText(kLighting, TEXT_FLASHSCROLLWHEELHEADING,
            FormatNumber(L"$Flashscrollwheellightwhenbatterylevelfallsbelow??",
                         L"Flash scrollwheel light when battery level falls below %i%%",
                         SliderValue(kLighting, SLIDER_POWER_FLASHSCROLL)));
}

// The warning belongs to levels 2 and 3, slider positions from 47 up. The hide flag lets a page
// switch take it away, while the tests on page and model apply even when the caller wants it
// shown.
void CSettingsPage::UpdateBrightnessWarning(bool hide)
{
    // Shown only with the lighting page and its power controls, never over another page.
    bool shown = !hide && m_host.CurrentPage() == COLL_LIGHTING_MAINTENANCE && HasLightingControls() &&
                 BrightnessLevelFromValue(SliderValue(kLighting, SLIDER_POWER_BRIGHTNESS)) >= 2;
    ShowItem(kLighting, TEXT_BATTERY_WARNING_TEXT, shown);
}

// --- Battery ------------------------------------------------------------------------------------------------------

bool CSettingsPage::ModelHasBattery() const
{
    int model = m_host.ModelBit();
    return model == MODEL_BIT_WIRELESS || model == MODEL_BIT_DOCK;
}

// Each call takes over a delivered reading, starts a new status poll if one is due, and redraws
// the bars. While the mouse is charging, each call also moves the animation on by one step.
void CSettingsPage::UpdateBatteryStatus()
{
    if (!ModelHasBattery()) {
        ShowBatteryBars(-1);
        return;
    }
    CServiceThreadContext& threads = m_host.ServiceThreads();
    (void)threads.StoreBatteryReading();
    uint64_t now = GetTickCount64();
    // Zero means that no poll was started yet, so the first call polls at once. Afterwards at
    // least kStatusPollIntervalMs passes between two attempts, whatever the pace of the calls; a
    // refused attempt counts as well.
    if (m_lastStatusStart == 0 || now - m_lastStatusStart >= kStatusPollIntervalMs) {
        m_lastStatusStart = now;
        (void)threads.StartStatusPoll();  // refused while the last one still runs
    }
    int level = NextBatteryLevel();
    // Until a reading has been received, -1 keeps the bars hidden instead of showing a level that
    // nobody has measured.
    ShowBatteryBars(threads.BatteryReceived() ? level : -1);
}

// Redraws the bars as soon as a reading is there, without waiting for the next
// UpdateBatteryStatus. Without a new reading nothing changes.
void CSettingsPage::ShowDeliveredBattery()
{
    if (!ModelHasBattery() || !m_host.ServiceThreads().StoreBatteryReading())
        return;
    // An animation already under way is left to UpdateBatteryStatus. NextBatteryLevel would
    // otherwise take an extra step here and make the bars jump.
    if (m_barsAnimating && m_host.Config().GetChargingState() == 1)
        return;
    ShowBatteryBars(NextBatteryLevel());
}

// Not a plain query: while charging, each call returns the next step, 0, 1, 2, 3 and then 0 again.
// Call it once per redraw.
int CSettingsPage::NextBatteryLevel()
{
    int state = m_host.Config().GetChargingState();
    if (state == 1) {
        int level = m_chargingStep;
        m_chargingStep = (m_chargingStep + 1) % kLevelCount;
        return level;
    }
    // Starts the next charging animation from the first bar.
    m_chargingStep = 0;
    // State 0 shows the measured charge, so 60 percent gives level 2. A state other than 0 or 1
    // gives -1, which hides the bars.
    return state == 0 ? BatteryBarLevel(m_host.Config().GetBatteryLevel()) : -1;
}

// Bars 0 up to the level are shown: level 2 lights three of the four, and -1 hides them all. The
// flag records whether the bars now show a charging step, for the test in ShowDeliveredBattery.
void CSettingsPage::ShowBatteryBars(int level)
{
    m_barsAnimating = level >= 0 && m_host.Config().GetChargingState() == 1;
    for (int i = 0; i < kLevelCount; ++i)
        if (CGUIItem* bar = m_host.BoundItem(COLL_MAIN, kBatteryBars[i]))
            bar->Show(i <= level);
}

// --- Restore defaults ---------------------------------------------------------------------------------------------

void CSettingsPage::OnRestoreDefaults(CGUIItem&)
{
    IMouseProfile* profile = m_host.CurrentProfile();
    // Without a profile there is no question to ask, so the popup does not open.
    if (profile == nullptr || !ConfirmRestoreDefaults(profile->GetName()))
        return;
    m_host.ResetProfileToDefaults(profile);
    // After the reset, so that the widgets show the default values and not the old ones.
    UpdatePerformancePage();
    m_host.Profiles().FillProfileList();
    m_host.MarkDirty();
    StartLightingApplyThread();
}

// Asks and returns the answer; it resets nothing. Closing the popup in any way other than OK
// counts as no.
bool CSettingsPage::ConfirmRestoreDefaults(const CString& profileName)
{
    const CString restore = TranslateOr(g_pLangTable, L"$RestoreDefaults", L"Restore Defaults");
    CMirtWarningDlg popup(&m_host.Window(), L"RestorePopup.xml");
    popup.SetMessage(RestoreHeading(restore, profileName).GetString());
    return popup.DoModal() == IDOK;
}

bool CSettingsPage::ConfirmRestoreDefaultsForRow(int row)
{
    // A negative row means no profile. It is caught before the cast, which would turn -1 into a
    // very large index.
    IMouseProfile* profile = row >= 0 ? m_host.Config().GetProfile(static_cast<uint32_t>(row)) : nullptr;
    return profile != nullptr && ConfirmRestoreDefaults(profile->GetName());
}

// --- Item access --------------------------------------------------------------------------------------------------

CSliderHMulti* CSettingsPage::Slider(size_t collection, int id) const
{
    return m_host.Bound<CSliderHMulti>(collection, id);
}

// A slider that is not bound reads as 0, so callers need no test of their own; for the brightness
// sliders that means level 0.
int CSettingsPage::SliderValue(size_t collection, int id) const
{
    CSliderHMulti* slider = Slider(collection, id);
    return slider != nullptr ? slider->GetPos() : 0;
}

void CSettingsPage::SetCheck(size_t collection, int id, bool checked) const
{
    if (auto* button = m_host.Bound<CBitmapBtn>(collection, id))
        button->SetCheck(checked ? 1 : 0);
}

// A button that is not bound counts as unchecked.
bool CSettingsPage::IsChecked(size_t collection, int id) const
{
    auto* button = m_host.Bound<CBitmapBtn>(collection, id);
    return button != nullptr && button->GetCheck() != 0;
}

// Items that are not bound are skipped, so callers can pass whole lists of ids without checking
// which exist.
void CSettingsPage::ShowItem(size_t collection, int id, bool show) const
{
    if (CGUIItem* item = m_host.BoundItem(collection, id))
        item->Show(show);
}

void CSettingsPage::SetText(size_t collection, int id, const CString& text) const
{
    if (auto* item = m_host.Bound<CTextItem>(collection, id))
        item->SetText(text.GetString());
}

// Decides whether the brightness, effect and power widgets are filled and whether the battery
// warning may appear.
bool CSettingsPage::HasLightingControls() const
{
    return m_host.ModelBit() == MODEL_BIT_WIRELESS || m_host.ModelBit() == MODEL_BIT_DOCK;
}

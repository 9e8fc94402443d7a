#pragma once
// CSettingsPage: the adjust-performance and lighting-and-maintenance pages: sensitivity (one value or separate X
// and Y) and its stages, acceleration, polling rate, lights and their live preview on the device, power saving,
// the battery bars of the frame and restoring a profile's defaults. Every value lives in the configuration; the
// page shows and edits it, and every edit marks the window changed.
//
// Sliders report in slider steps: the sensitivity sliders in steps of the device's sensitivity step, the
// brightness sliders in percent (snapped to the positions of four levels on release), the sleep slider in minutes
// and the low-battery slider in percent (snapped to multiples of 5 on release).
#include <cstdint>
#include <optional>

#include "MirtApp/pages/Page.h"
#include "platform/CString.h"

class CSliderHMulti;
class IMouseConfig;
class IMouseProfile;

// The page's rules that need no window.
namespace settings_rules {
// The four brightness levels: Off, Dim, Normal, Bright.
inline constexpr int kLevelCount = 4;
// The level of a slider value or stored percentage: the first level whose threshold (15, 46, 82, 100) is at
// least the value; a value above 100 is level 0.
int BrightnessLevelFromValue(int value);
// The stored percentage of a level (0, 25, 50, 100).
uint32_t LevelPercent(int level);
// Where a value stands on a brightness slider: 100, 62, dimPosition or 0 (also the snap on release).
int BrightnessPosition(int value, int dimPosition);
// The low-battery threshold snapped to the nearest multiple of 5 (a remainder of 3 or 4 rounds up).
int RoundToFive(int value);
// Whole hours of battery life for a reduced-brightness level and a polling-rate index.
int BatteryLifeHours(int level, int rateIndex);
// The battery bars to light (level 0 to 3) on battery; the charging animation steps through them instead.
int BatteryBarLevel(uint32_t percent);
// The restore confirmation's heading: "<restore text> : <name>", a name over 20 characters cut to 17 and "...".
CString RestoreHeading(const CString& restoreText, const CString& profileName);
// A translated format is used only when it holds exactly one conversion of that letter ('s' or 'i') beside any
// "%%"; anything else could read arguments that are not there.
bool HasOneConversion(const CString& format, wchar_t conversion);
}  // namespace settings_rules

class CSettingsPage : public CPage {
public:
    // Brightness slider positions of the Dim level: the light's own slider and the reduced-brightness one.
    static constexpr int kLedDimPosition = 29;
    static constexpr int kReducedDimPosition = 30;
    static constexpr uint64_t kStatusPollIntervalMs = 5000;  // the status thread runs at most this often

    explicit CSettingsPage(IPageHost& host) : CPage(host) {}

    std::span<const PageCollection> Collections() const override
    {
        static constexpr PageCollection filled[] = {COLL_ADJUST_PERFORMANCE, COLL_LIGHTING_MAINTENANCE};
        return filled;
    }
    std::span<const CommandRoute> Commands() const override;
    std::span<const MessageRoute> Messages() const override;
    void OnDeviceReady() override;
    // The settings part of the window's full refresh.
    void Refresh() override;
    void OnPageSwitched(PageCollection page) override;
    void OnTabShown(PageCollection page) override;

    // After a profile switch, the stages popup or restoring defaults.
    void UpdatePerformancePage();
    void UpdateLightingPage();
    void UpdateDpiTexts();
    void ToggleSeparateXY(bool on);
    void ToggleAcceleration(bool on);
    void ShowDpiStagesPopup();
    void SelectRateButton(int itemId);
    // The slider's first thumb at the value (clamped into its range), captioned with the value's level name.
    void SetSliderLevel(CSliderHMulti* slider, int value);
    CString GetBrightnessLevelText(int value) const;
    static int BrightnessLevelFromValue(int value) { return settings_rules::BrightnessLevelFromValue(value); }
    void UpdateBrightnessWarning(bool hide);
    // Timer 3, start-up and profile switches: stores the newest battery reading, starts the status thread when
    // it is due and shows the battery bars.
    void UpdateBatteryStatus();
    // The status thread delivered a reading: it is stored and shown now, not at the next tick of timer 3. While the
    // mouse charges, the ticks animate the bars; a reading only starts the animation.
    void ShowDeliveredBattery();
    void UpdateReduceBrightnessText();
    void UpdateBatteryLifeEstimate();
    void UpdateSleepText();
    void UpdateFlashScrollText();
    // True when the user confirmed restoring the defaults of the profile of that name.
    bool ConfirmRestoreDefaults(const CString& profileName);
    // False for a row outside the profile list.
    bool ConfirmRestoreDefaultsForRow(int row);

private:
    // Commands.
    void OnSeparateXY(CGUIItem& sender);
    void OnAcceleration(CGUIItem& sender);
    void OnRate(CGUIItem& sender);
    void OnStages(CGUIItem&) { ShowDpiStagesPopup(); }
    void OnDpiOsd(CGUIItem& sender);
    void OnRestoreDefaults(CGUIItem&);
    void OnLightOnOff(CGUIItem& sender);
    void OnFixedColour(CGUIItem&);
    void OnSpectrumCycling(CGUIItem&);

    // Notifications; all answer 0.
    LRESULT OnSliderMoving(WPARAM value, LPARAM thumbId);
    LRESULT OnSliderReleased(WPARAM value, LPARAM thumbId);
    LRESULT OnTrackClicked(WPARAM trackId, LPARAM);
    LRESULT OnItemChanged(WPARAM colour, LPARAM controlId);

    // What a thumb's move does, by thumb.
    void MoveDpi(int value);
    void MoveDpiX(int value);
    void MoveDpiY(int value);
    void MoveSensitivity(int sliderId, void (IMouseConfig::*store)(uint32_t, IMouseProfile*), int value);
    void MoveAcceleration(int value);
    void MoveReducedBrightness(int value);
    void MoveLedBrightness(int value);
    void MoveSleep(int value);
    void MoveFlashWarning(int value);
    // What a thumb's release does beyond its move.
    void ReleaseReducedBrightness(int value);
    void ReleaseLedBrightness(int value);
    void ReleaseFlashWarning(int value);

    // Sends the current profile's lights to the device now (the live preview), through the window's write path.
    void StartLightingApplyThread();
    void MakeChoiceButtonsRadio();
    // The performance page's values and the lighting page, from the current profile.
    void ShowPerformanceSettings();
    void SetSliderRanges();
    void PutSensitivitySliders(uint32_t dpi, uint32_t dpiX, uint32_t dpiY);
    void ShowSensitivityGroup(bool separate);
    void ShowAccelerationGroup(bool on);
    void UpdateRateButtons();
    void UpdatePowerTexts();
    void ShowDriverVersion();
    bool ModelHasBattery() const;
    // The bars the battery state asks for now; while charging, the animation's next level (and one step on).
    int NextBatteryLevel();
    void ShowBatteryBars(int level);
    void CheckPair(int chosen, int other);

    uint32_t DpiStep() const;
    CSliderHMulti* Slider(size_t collection, int id) const;
    int SliderValue(size_t collection, int id) const;
    void SetCheck(size_t collection, int id, bool checked) const;
    bool IsChecked(size_t collection, int id) const;
    void ShowItem(size_t collection, int id, bool show) const;
    void SetText(size_t collection, int id, const CString& text) const;
    bool HasLightingControls() const;

    int m_lastReduceLevel = 65535;   // the level last written into TEXT_REDUCEBRIGHTNESSHEADING
    uint64_t m_lastStatusStart = 0;  // GetTickCount64 of the last status-thread start; 0 before
    int m_chargingStep = 0;          // the charging animation's next level
    bool m_barsAnimating = false;    // the bars shown are the charging animation's
    bool m_driverVersionShown = false;
    // The stored light brightness when a drag of its thumb began: the release compares with it.
    std::optional<uint32_t> m_ledBrightnessBeforeDrag;
};

#pragma once
// CPerformancePage: the adjust-performance page: sensitivity (one value or separate X and Y) and its stages,
// acceleration, polling rate, the sensitivity OSD and restoring the current profile's defaults. Every value lives
// in the configuration; the page shows and edits it, and every edit marks the window changed.
//
// The sensitivity sliders report in steps of the device's sensitivity step.
#include <cstdint>

#include "MirtApp/pages/Page.h"

class CSliderHMulti;
class IMouseConfig;
class IMouseProfile;

class CPerformancePage : public CPage {
public:
    using CPage::CPage;

    std::span<const PageCollection> Collections() const override
    {
        static constexpr PageCollection filled[] = {COLL_ADJUST_PERFORMANCE};
        return filled;
    }
    std::span<const ItemBinding> Bindings() const override;
    std::span<const CommandRoute> Commands() const override;
    std::span<const MessageRoute> Messages() const override;
    void OnItemsBound() override;
    void OnDeviceReady() override;
    void Refresh() override;
    void OnPageSwitched(PageCollection page) override;
    void OnTabShown(PageCollection page) override;
    void OnProfileShown() override { ShowPerformanceSettings(); }

private:
    void OnSeparateXY(CGUIItem& sender);
    void OnAcceleration(CGUIItem& sender);
    void OnRate(CGUIItem& sender);
    void OnStages(CGUIItem&) { ShowDpiStagesPopup(); }
    void OnDpiOsd(CGUIItem& sender);
    void OnRestoreDefaults(CGUIItem&);
    void OnTrackClicked(int) { UpdateDpiTexts(); }

    // What a thumb's move (and release) does, by thumb.
    void MoveDpi(int value);
    void MoveDpiX(int value);
    void MoveDpiY(int value);
    void MoveSensitivity(int sliderId, void (IMouseConfig::*store)(uint32_t, IMouseProfile*), int value);
    void MoveAcceleration(int value);

    void ShowDpiStagesPopup();
    // The page's values from the current profile.
    void ShowPerformanceSettings();
    void SetSliderRanges();
    void PutSensitivitySliders(uint32_t dpi, uint32_t dpiX, uint32_t dpiY);
    void UpdateDpiTexts();
    void ToggleSeparateXY(bool on);
    void ToggleAcceleration(bool on);
    void ShowSensitivityGroup(bool separate);
    void ShowAccelerationGroup(bool on);
    void UpdateRateButtons();
    void SelectRateButton(int itemId);

    uint32_t DpiStep() const;
    CSliderHMulti* Slider(int id) const;
    int SliderValue(int id) const;
    void SetCheck(int id, bool checked) const;
    bool IsChecked(int id) const;
    void ShowItem(int id, bool show) const;
    void SetText(int id, const CString& text) const;
};

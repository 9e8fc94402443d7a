#pragma once
// CLightingPage: the lighting-and-maintenance page: the lights and their live preview on the device, power saving
// (reduced brightness, sleep, the low-battery warning). Every value
// lives in the configuration; the page shows and edits it, and every edit marks the window changed.
//
// Sliders report in slider steps: the brightness sliders in percent (snapped to the positions of four levels on
// release), the sleep slider in minutes and the low-battery slider in percent (snapped to multiples of 5 on
// release).
#include <cstdint>
#include <optional>

#include "MirtApp/pages/Page.h"
#include "platform/CString.h"

class CSliderHMulti;

class CLightingPage : public CPage {
public:
    // Brightness slider positions of the Dim level: the light's own slider and the reduced-brightness one.
    static constexpr int kLedDimPosition = 29;
    static constexpr int kReducedDimPosition = 30;

    using CPage::CPage;

    std::span<const PageCollection> Collections() const override
    {
        static constexpr PageCollection filled[] = {COLL_LIGHTING_MAINTENANCE};
        return filled;
    }
    std::span<const ItemBinding> Bindings() const override;
    std::span<const CommandRoute> Commands() const override;
    std::span<const MessageRoute> Messages() const override;
    void OnDeviceReady() override;
    void Refresh() override;
    void OnPageSwitched(PageCollection page) override;
    void OnTabShown(PageCollection page) override;
    void OnProfileShown() override { UpdateLightingPage(); }

    // The lights and power settings of the current profile and the device.
    void UpdateLightingPage();

private:
    void OnLightOnOff(CGUIItem& sender);
    void OnFixedColour(CGUIItem&);
    void OnSpectrumCycling(CGUIItem&);
    LRESULT OnColourChanged(WPARAM colour, LPARAM);

    // What a thumb's move does, by thumb.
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
    void SetSliderRanges();
    // The slider's first thumb at the value (clamped into its range), captioned with the value's level name.
    void SetSliderLevel(CSliderHMulti* slider, int value);
    CString GetBrightnessLevelText(int value) const;
    void UpdateBrightnessWarning(bool hide);
    void UpdatePowerTexts();
    void UpdateReduceBrightnessText();
    void UpdateBatteryLifeEstimate();
    void UpdateSleepText();
    void UpdateFlashScrollText();
    void CheckPair(int chosen, int other);

    CSliderHMulti* Slider(int id) const;
    int SliderValue(int id) const;
    void SetCheck(int id, bool checked) const;
    bool IsChecked(int id) const;
    void SetText(int id, const CString& text) const;
    bool HasLightingControls() const;

    int m_lastReduceLevel = 65535;  // the level last written into TEXT_REDUCEBRIGHTNESSHEADING
    // The stored light brightness when a drag of its thumb began: the release compares with it.
    std::optional<uint32_t> m_ledBrightnessBeforeDrag;
};

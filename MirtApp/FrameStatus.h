#pragma once
// CFrameStatus: the main window's status items: the battery bars (the newest reading, or the charging
// animation), the firmware version once it is known and the driver version beside its label.
#include <cstdint>

class CAttachedMouse;
class CWindowItems;

class CFrameStatus {
public:
    static constexpr uint64_t kStatusPollIntervalMs = 5000;  // the status thread runs at most this often

    CFrameStatus(CAttachedMouse& mouse, const CWindowItems& items) : m_mouse(mouse), m_items(items) {}
    CFrameStatus(const CFrameStatus&) = delete;
    CFrameStatus& operator=(const CFrameStatus&) = delete;

    // The status timer and start-up: stores the newest battery reading, starts the status thread when it is due
    // and shows the battery bars.
    void UpdateBatteryStatus();
    // The status thread delivered a reading: it is stored and shown now, not at the next tick of the timer. While
    // the mouse charges, the ticks animate the bars; a reading only starts the animation.
    void ShowDeliveredBattery();
    // Shows the firmware version once it is known; after that, nothing.
    void UpdateFirmwareText();
    // Appends the driver's version to its label once.
    void ShowDriverVersion();

private:
    bool ModelHasBattery() const;
    // The bars the battery state asks for now; while charging, the animation's next level (and one step on).
    int NextBatteryLevel();
    void ShowBatteryBars(int level);

    CAttachedMouse& m_mouse;
    const CWindowItems& m_items;
    uint64_t m_lastStatusStart = 0;  // GetTickCount64 of the last status-thread start; 0 before
    int m_chargingStep = 0;          // the charging animation's next level
    bool m_barsAnimating = false;    // the bars shown are the charging animation's
    bool m_firmwareShown = false;
    bool m_driverVersionShown = false;
};

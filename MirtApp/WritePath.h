#pragma once
// CWritePath: how the main window brings the edited configuration to the device. Apply and OK hand the write to
// the device layer (the charging dock's through the write-all thread, which waits until the device layer is
// idle and hands the write back to this thread); the progress panel says "Writing to device ..." until the
// device layer reports the write's outcome. A failed write leaves the window changed with Apply enabled and says
// so in the progress panel. One write at a time: Apply and OK while a write is on its way wait for it.
//
// Lighting: the window keeps a snapshot of the current profile's lights as they are on the device (read or
// written); the lighting page previews edits live on the device (the lighting thread), and Cancel puts the
// snapshot back on the device. Lights that could not be read are never written back.
//
// Runs on the window's thread only; the window forwards its timers and messages here.
#include <windows.h>

#include "model/device/IGenDevice.h"

class CApplyState;
class CAttachedMouse;
class CProgressPanelItem;
class CWindowItems;
class CWnd;

class CWritePath {
public:
    static constexpr UINT kWriteWatchMs = 50;
    static constexpr UINT kFailureShownMs = 5000;
    // OK waits this long for a busy device layer before it gives up (the window stays open and changed).
    static constexpr ULONGLONG kOkBusyWaitMs = 3000;

    static constexpr const wchar_t* kWritingHeading = L"Writing to device ...";
    static constexpr const wchar_t* kFailedHeading = L"Writing to device failed";

    // window: the write's timers (MainWindowTimers.h) run on it; it is shown again when a write fails and hidden
    // and closed when OK's write is done. items: the frame's progress panel. edits: the Apply state a write ends.
    CWritePath(CWnd& window, CAttachedMouse& mouse, const CWindowItems& items, CApplyState& edits)
        : m_window(window), m_mouse(mouse), m_items(items), m_edits(edits)
    {
    }

    // Every profile's pending lighting edits become its lights, then the write is handed over; false when it
    // could not be handed over now (the window stays changed).
    bool ApplyChanges();
    // The write on this thread; false when the device layer is busy or refused it.
    bool WriteToDevice();
    // OK: closes the window once every edit is written (also those made while an earlier write ran); stays open
    // when they cannot be.
    void OnOk();
    // A write is on its way (handed over, or the write-all thread waits for the device layer).
    bool IsWriting() const { return m_watch != Watch::None; }

    void TakeLightingSnapshot();
    void RestoreLightingSnapshot();
    // The current profile's lights to the device now; false when the device layer was busy just before.
    bool StartLightingApplyThread();
    // Cancel with unapplied changes: the configuration takes back what the device holds and the device its
    // lights as they were before the preview.
    void RestoreDeviceAfterCancel();
    // The window's read of the device succeeded or failed: the lighting snapshot is known or not.
    void SetLightsKnown(bool known) { m_lightsKnown = known; }

    // The progress panel's thread, once the window has shown with a device.
    void StartProgressPanel();
    // Resets the progress panel to 0 percent and hides it.
    void HideProgressPanel();

    void OnTimer(UINT_PTR id);
    void OnWriteAllReady();
    LRESULT OnDeviceProgress(WPARAM messenger, LPARAM percent);
    LRESULT OnDeviceStatusText(WPARAM ignored, LPARAM text);

private:
    enum class Watch {
        None,
        WriteAllWaiting,
        Outcome
    };

    struct WindowSnapshot {
        bool cycling = false;
        uint32_t brightness = 0;
        COLORREF colour = 0;
        bool glowOn = false;
        bool scrollOn = false;
    };

    void MergePendingLights();
    bool StartDockWrite();
    bool HandOver();
    void StartWatch(Watch watch);
    void WriteWhenIdle();
    void OnWriteWatch();
    void OnOutcome(WriteOutcome outcome);
    void ReportFailure();
    void ShowHeading(const wchar_t* heading);
    void CloseWindow();
    // The main page's progress panel; null before it is bound.
    CProgressPanelItem* ProgressPanel() const;

    CWnd& m_window;
    CAttachedMouse& m_mouse;
    const CWindowItems& m_items;
    CApplyState& m_edits;
    WindowSnapshot m_snapshot;
    bool m_lightsKnown = false;
    Watch m_watch = Watch::None;
    unsigned m_editsAtHandOver = 0;  // the window's edit count when the written copy was taken
    bool m_closeWhenWritten = false;
    ULONGLONG m_okWaitStart = 0;  // OK waits for a busy device layer since then; 0 when not waiting
};

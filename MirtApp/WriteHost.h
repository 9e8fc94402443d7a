#pragma once
// IWriteHost: what the write path (CWritePath) uses of the main window. The main window implements it; the write
// path knows no page and no other part of the window.
class CProgressPanelItem;
class CServiceThreadContext;
class CWnd;
class IGenDevice;
class IMouseConfig;

class IWriteHost {
public:
    virtual ~IWriteHost() = default;

    virtual IMouseConfig& Config() const = 0;
    // The application's current device object; null when there is none.
    virtual IGenDevice* Device() const = 0;
    // 0 none, MODEL_BIT_WIRELESS, MODEL_BIT_DOCK or MODEL_BIT_WIRED.
    virtual int ModelBit() const = 0;
    // The write-all and lighting threads and the device mutex.
    virtual CServiceThreadContext& ServiceThreads() = 0;

    // The window: the write path's timers (MainWindowTimers.h) run on it; it is shown again when a write fails
    // and hidden and closed when OK's write is done.
    virtual CWnd& Window() = 0;
    // The main page's progress panel; null before it is bound.
    virtual CProgressPanelItem* ProgressPanel() const = 0;
    // Resets the progress panel to 0 percent and hides it.
    virtual void HideProgressPanel() = 0;

    // There are settings not yet written (Apply enabled), or not any more (Apply disabled).
    virtual bool IsChanged() const = 0;
    virtual void MarkDirty() = 0;
    virtual void MarkApplied() = 0;
    // How many times the window was marked changed; a write compares it to know whether it holds every edit.
    virtual unsigned EditCount() const = 0;
};

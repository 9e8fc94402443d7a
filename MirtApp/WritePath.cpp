#include "MirtApp/WritePath.h"

#include "MirtApp/ApplyState.h"
#include "MirtApp/AttachedMouse.h"
#include "MirtApp/MainWindowItemIds.h"
#include "MirtApp/MainWindowTimers.h"
#include "MirtApp/WindowItems.h"
#include "gui/widgets/ProgressPanelItem.h"
#include "gui/widgets/ProgressPanelThread.h"
#include "model/IMouseConfig.h"
#include "model/IMouseProfile.h"
#include "model/device/ServiceThreadContext.h"
#include "platform/SingleLock.h"
#include "platform/Wnd.h"

bool CWritePath::ApplyChanges()
{
    MergePendingLights();
    if (IsWriting())
        return false;  // the write on its way takes what it copied; this one waits for Apply again
    if (m_mouse.ModelBit() == MODEL_BIT_DOCK)
        return StartDockWrite();
    return WriteToDevice();
}

// Every profile's pending lighting edits become its lights before the write, and the second snapshots hold what
// is being written.
void CWritePath::MergePendingLights()
{
    IMouseConfig& config = m_mouse.Config();
    if (IMouseProfile* current = config.GetCurrentProfile())
        current->StoreLightingSnapshot1();
    for (uint32_t i = 0; i < config.GetProfileCount(); ++i) {
        IMouseProfile* profile = config.GetProfile(i);
        (void)profile->RestoreLightingSnapshot(profile->GetLightingSnapshot1());
        profile->StoreLightingSnapshot2();
    }
}

// The dock's write: the write-all thread waits for the device layer and hands the write back (OnWriteAllReady).
// Started also while busy, but then the window stays changed until the write has succeeded.
bool CWritePath::StartDockWrite()
{
    IGenDevice* device = m_mouse.Device();
    if (device == nullptr)
        return false;
    const bool busy = device->IsBusy();
    if (!m_mouse.ServiceThreads().StartWriteAll())
        return false;
    ShowHeading(kWritingHeading);
    StartWatch(Watch::WriteAllWaiting);
    if (busy)
        return false;
    m_edits.MarkApplied();
    return true;
}

bool CWritePath::WriteToDevice()
{
    IGenDevice* device = m_mouse.Device();
    if (device == nullptr || device->IsBusy())
        return false;
    ShowHeading(kWritingHeading);
    if (!HandOver()) {
        ReportFailure();
        return false;
    }
    m_edits.MarkApplied();
    return true;
}

// The device layer prepares the write on this thread and copies the configuration for its worker.
bool CWritePath::HandOver()
{
    IGenDevice* device = m_mouse.Device();
    m_editsAtHandOver = m_edits.EditCount();
    if (device == nullptr || !device->Sync(&m_mouse.Config(), SYNC_WRITE, SYNC_WRITE_ALL))
        return false;
    StartWatch(Watch::Outcome);
    return true;
}

void CWritePath::OnWriteAllReady()
{
    if (m_watch != Watch::WriteAllWaiting)
        return;
    m_watch = Watch::None;
    if (!HandOver())
        ReportFailure();
}

void CWritePath::OnOk()
{
    if (IsWriting()) {
        m_closeWhenWritten = true;
        return;
    }
    if (!m_edits.IsChanged()) {
        CloseWindow();
        return;
    }
    const bool handedOver = ApplyChanges();
    if (handedOver || IsWriting()) {
        m_closeWhenWritten = true;
        return;
    }
    // Not handed over: a busy device layer is waited for (the window keeps painting); a refusal keeps it open.
    IGenDevice* device = m_mouse.Device();
    if (device != nullptr && device->IsBusy())
        WriteWhenIdle();
}

// OK's write once the device layer is idle again; the window closes when that write has succeeded.
void CWritePath::WriteWhenIdle()
{
    m_closeWhenWritten = true;
    m_okWaitStart = GetTickCount64();
    m_window.SetTimer(kWriteWatchTimer, kWriteWatchMs);
}

void CWritePath::StartWatch(Watch watch)
{
    m_watch = watch;
    m_window.SetTimer(kWriteWatchTimer, kWriteWatchMs);
}

void CWritePath::OnTimer(UINT_PTR id)
{
    if (id == kWriteWatchTimer) {
        OnWriteWatch();
    } else if (id == kFailureShownTimer) {
        m_window.KillTimer(kFailureShownTimer);
        if (!IsWriting())
            HideProgressPanel();
    }
}

void CWritePath::OnWriteWatch()
{
    IGenDevice* device = m_mouse.Device();
    if (m_okWaitStart != 0) {
        if (device != nullptr && device->IsBusy()) {
            if (GetTickCount64() - m_okWaitStart < kOkBusyWaitMs)
                return;
            ReportFailure();  // still busy: the window stays open and changed
            return;
        }
        m_okWaitStart = 0;
        if (!ApplyChanges() && !IsWriting()) {
            m_closeWhenWritten = false;
            m_window.KillTimer(kWriteWatchTimer);
        }
        return;
    }
    if (m_watch == Watch::WriteAllWaiting) {
        if (m_mouse.ServiceThreads().TakeWriteAllFailure()) {
            m_watch = Watch::None;
            ReportFailure();
        }
        return;
    }
    if (m_watch != Watch::Outcome) {
        m_window.KillTimer(kWriteWatchTimer);
        return;
    }
    const WriteOutcome outcome = device != nullptr ? device->TakeWriteOutcome() : WriteOutcome::Failed;
    if (outcome != WriteOutcome::None) {
        OnOutcome(outcome);
    } else if (!device->IsBusy()) {
        OnOutcome(device->TakeWriteOutcome() == WriteOutcome::Succeeded ? WriteOutcome::Succeeded
                                                                        : WriteOutcome::Failed);
    }
}

// A write whose outcome cannot be learnt (the device object was replaced) counts as failed: never shown as
// written when it may not be.
void CWritePath::OnOutcome(WriteOutcome outcome)
{
    m_watch = Watch::None;
    m_window.KillTimer(kWriteWatchTimer);
    if (outcome != WriteOutcome::Succeeded) {
        ReportFailure();
        return;
    }
    HideProgressPanel();
    m_lightsKnown = true;
    // Edits made while the write ran are not in it: they stay to be written, and OK writes them before it closes.
    const bool editedSince = m_edits.EditCount() != m_editsAtHandOver;
    if (!editedSince)
        m_edits.MarkApplied();
    if (m_closeWhenWritten && editedSince)
        WriteWhenIdle();
    else if (m_closeWhenWritten)
        CloseWindow();
}

void CWritePath::ReportFailure()
{
    m_closeWhenWritten = false;
    m_okWaitStart = 0;
    m_window.KillTimer(kWriteWatchTimer);
    m_edits.MarkDirty();
    ShowHeading(kFailedHeading);  // the enabled Apply says the rest: the settings are still to be written
    m_window.SetTimer(kFailureShownTimer, kFailureShownMs);
    if (!m_window.IsWindowVisible())
        m_window.ShowWindow(SW_SHOW);
}

void CWritePath::ShowHeading(const wchar_t* heading)
{
    auto* panel = ProgressPanel();
    if (panel == nullptr)
        return;
    if (panel->GetThread() != nullptr)
        panel->GetThread()->PostThreadMessage(UM_PP_SETHEADING, reinterpret_cast<WPARAM>(heading), 0);
    panel->ShowPanel();
}

void CWritePath::CloseWindow()
{
    m_closeWhenWritten = false;
    m_window.ShowWindow(SW_HIDE);
    m_edits.MarkApplied();  // nothing to put back at the close
    m_window.PostMessage(WM_CLOSE, 0, 0);
}

// --- Lighting ---------------------------------------------------------------------------------------------------

void CWritePath::TakeLightingSnapshot()
{
    IMouseConfig& config = m_mouse.Config();
    IMouseProfile* current = config.GetCurrentProfile();
    if (current == nullptr)
        return;
    current->StoreLightingSnapshot2();
    if (m_mouse.ModelBit() == MODEL_BIT_WIRED) {
        m_snapshot.glowOn = config.GetLedOn(kLightGlow, current);
        m_snapshot.scrollOn = config.GetLedOn(kLightScroll, current);
        return;
    }
    m_snapshot.colour = config.GetLedColor(kLightScroll, current);
    m_snapshot.brightness = config.GetLedBrightness(kLightScroll, current);
    m_snapshot.cycling = config.GetLedEffect(kLightScroll, current) == LedSetting::kEffectCycling;
}

void CWritePath::RestoreLightingSnapshot()
{
    IMouseConfig& config = m_mouse.Config();
    IMouseProfile* current = config.GetCurrentProfile();
    if (current == nullptr)
        return;
    current->StoreLightingSnapshot1();
    if (m_mouse.ModelBit() == MODEL_BIT_WIRED) {
        config.SetLedOn(kLightGlow, m_snapshot.glowOn, current);
        config.SetLedOn(kLightScroll, m_snapshot.scrollOn, current);
        return;
    }
    config.SetLedColor(kLightScroll, m_snapshot.colour, current);
    config.SetLedBrightness(kLightScroll, m_snapshot.brightness, current);
    config.SetLedEffect(kLightScroll, m_snapshot.cycling ? LedSetting::kEffectCycling : LedSetting::kEffectSteady,
                        current);
}

bool CWritePath::StartLightingApplyThread()
{
    IGenDevice* device = m_mouse.Device();
    const bool busy = device != nullptr && device->IsBusy();
    (void)m_mouse.ServiceThreads().StartLightingApply();
    return !busy;
}

void CWritePath::RestoreDeviceAfterCancel()
{
    IGenDevice* device = m_mouse.Device();
    if (device == nullptr)
        return;
    // The device keeps what was written last; the configuration takes it back. What could not be read (now or
    // when the snapshot was taken) is not written back: the device keeps what it shows.
    const bool read = device->Sync(&m_mouse.Config(), SYNC_READ, SYNC_PROFILE_PARTS);
    IMouseProfile* current = m_mouse.Config().GetCurrentProfile();
    if (!read || !m_lightsKnown || current == nullptr)
        return;
    (void)current->RestoreLightingSnapshot(current->GetLightingSnapshot2());
    TakeLightingSnapshot();
    RestoreLightingSnapshot();
    if (device->IsBusy())
        return;
    // The device shows what the lighting page previewed until it is told the lights again.
    CSingleLock lock(&m_mouse.ServiceThreads().GetDeviceMutex(), true);
    (void)m_mouse.ServiceThreads().StartLightingApply();
}

// --- The progress panel -----------------------------------------------------------------------------------------

CProgressPanelItem* CWritePath::ProgressPanel() const
{
    return m_items.Bound<CProgressPanelItem>(COLL_MAIN, mainwnd_ids::PROG_PANEL_ITEM_MAINPAGE);
}

void CWritePath::StartProgressPanel()
{
    if (auto* panel = ProgressPanel())
        panel->StartPanelThread();
}

void CWritePath::HideProgressPanel()
{
    auto* panel = ProgressPanel();
    if (panel == nullptr || panel->GetThread() == nullptr)
        return;
    panel->GetThread()->PostThreadMessage(UM_PP_SETPERCENT, 0, 0);
    panel->HidePanel();
}

LRESULT CWritePath::OnDeviceProgress(WPARAM messenger, LPARAM percent)
{
    auto* panel = ProgressPanel();
    IGenDevice* device = m_mouse.Device();
    if (panel == nullptr || device == nullptr || panel->GetThread() == nullptr)
        return 0;
    if (reinterpret_cast<CProgressMessenger*>(messenger) != device->GetMessenger())
        return 0;
    panel->GetThread()->PostThreadMessage(UM_PP_SETPERCENT, static_cast<WPARAM>(percent), 0);
    return 0;
}

LRESULT CWritePath::OnDeviceStatusText(WPARAM, LPARAM text)
{
    auto* panel = ProgressPanel();
    if (panel != nullptr && panel->GetThread() != nullptr && text != 0)
        (void)panel->GetThread()->PostProgressStatus(reinterpret_cast<const wchar_t*>(text));
    return 0;
}

#pragma once
// CMirtAppDlg: the configuration program's one main window. A borderless skinned dialog (MainPage.xml) holding
// six pages, each loaded from its own layout files when it is first shown, so that the window shows without
// waiting for pages nobody has looked at yet; tab buttons switch between them. It hides what the attached
// model lacks, dispatches its buttons' commands through one table, runs its timers (MainWindowTimers.h; the
// status timer beside what the status thread delivers, which shows at once), and follows the device: when the
// attached model is unplugged it shows the no-mouse popup and closes.
//
// What each page does lives in a page class (MirtApp/pages/); the window routes to a page the commands and
// notifications it claims (CPageRouter) and is the pages' host (IPageHost). Its parts: the mouse it configures
// (CAttachedMouse), its items (CWindowItems), the Apply state (CApplyState), the write path (CWritePath) and the
// frame's status items (CFrameStatus).
#include <memory>
#include <string>

#include "MirtApp/ApplyState.h"
#include "MirtApp/AttachedMouse.h"
#include "MirtApp/FrameStatus.h"
#include "MirtApp/MainWindowBindings.h"
#include "MirtApp/MainWindowTimers.h"
#include "MirtApp/MainWindowPages.h"
#include "MirtApp/WindowItems.h"
#include "MirtApp/WritePath.h"
#include "MirtApp/pages/AssignmentPage.h"
#include "MirtApp/pages/LightingPage.h"
#include "MirtApp/pages/MacroPage.h"
#include "MirtApp/pages/PageHost.h"
#include "MirtApp/pages/PageRouter.h"
#include "MirtApp/pages/PerformancePage.h"
#include "MirtApp/pages/ProfilePage.h"
#include "gui/layout/GUIPanel.h"
#include "platform/IconHandle.h"

class IGenDevice;
class IMouseConfig;
class IMouseProfile;
class CMacro;

class CMirtAppDlg : public CGUIPanel, public IPageHost, public CItemClaims {
public:
    static constexpr UINT kNoDeviceDelayMs = 500;
    static constexpr UINT kRemovedDelayMs = 5;
    static constexpr UINT kActivationDelayMs = 200;
    static constexpr UINT kStatusIntervalMs = 1000;

    // device: the application's device field, read on every use so that the current device object is used.
    CMirtAppDlg(IGenDevice** device, IMouseConfig* config, CWnd* parent = nullptr);
    ~CMirtAppDlg() override;

    // Shows the page of the lowest page bit set (1 assign buttons ... 32 lighting and maintenance), loading it
    // (and the current-profile strip it shows) first when it was never shown; nothing when that page is shown
    // already or no page bit is set.
    void SwitchPage(unsigned bits) override;
    // Shows or hides every item with a model mask that is on the main page or the current page.
    void ApplyModelVisibility() override;
    // There are settings not yet written: Apply is enabled.
    void MarkDirty() override { m_edits.MarkDirty(); }
    // Resets the main page's progress panel to 0 percent and hides it.
    void HideProgressPanel() { m_writePath.HideProgressPanel(); }
    // The profile's defaults, with the model's default polling rate; nothing for no profile.
    void ResetProfileToDefaults(IMouseProfile* profile) override;
    // Fills every page from the configuration.
    void RefreshAll();

    // The write path (WritePath.h).
    void TakeLightingSnapshot() override { m_writePath.TakeLightingSnapshot(); }
    void RestoreLightingSnapshot() override { m_writePath.RestoreLightingSnapshot(); }
    bool StartLightingApplyThread() override { return m_writePath.StartLightingApplyThread(); }
    bool IsWriting() const { return m_writePath.IsWriting(); }

    // IPageHost
    IMouseConfig& Config() const override { return m_mouse.Config(); }
    IGenDevice* Device() const override { return m_mouse.Device(); }
    int ModelBit() const override { return m_mouse.ModelBit(); }
    CGUIItem* BoundItem(size_t collection, int id) const override { return m_windowItems.BoundItem(collection, id); }
    using IPageHost::Bound;
    CGUIItems& Collection(size_t collection) override { return m_windowItems.Collection(collection); }
    CGUIItem* FindSender(HWND sender) const override { return m_windowItems.FindSender(sender); }
    // The shown page; COLL_COUNT before the first switch.
    PageCollection CurrentPage() const override { return m_windowItems.CurrentPage(); }
    CWnd& Window() override { return *this; }
    INT_PTR ShowWarning(const wchar_t* layoutFile, const wchar_t* message = nullptr) override;
    // The service threads and what they share with the window: device mutex, thread counter, model bit,
    // battery and firmware readings.
    CServiceThreadContext& ServiceThreads() override { return m_mouse.ServiceThreads(); }
    void LockFrame(FrameLock lock) override;
    void ShowCurrentProfile() override;
    void RemovingMacro(const CMacro& macro) override;
    void RemovingProfile(const IMouseProfile& profile) override;
    int LookedAtProfileKey() const override { return m_profiles->LookedAtRowKey(); }
    bool ConfirmRestoreDefaults(const IMouseProfile& profile) override;

    // The frame's own items and commands (CItemClaims).
    std::span<const ItemBinding> Bindings() const override { return kFrameBindings; }
    std::span<const CommandRoute> Commands() const override;
    // The one routing table of the frame and the pages.
    const CPageRouter& Router() const { return m_router; }
    // The pages, for tests that look at a page's state.
    CAssignmentPage& Assignments() { return *m_assignments; }
    CProfilePage& Profiles() { return *m_profiles; }
    CMacroPage& Macros() { return *m_macros; }

    bool IsChanged() const { return m_edits.IsChanged(); }
    bool IsNoDeviceTimerStarted() const { return m_noDeviceTimer != 0; }
    // The model mask of an item; -1 when it has none.
    int GetModelMask(const CGUIItem* item) const { return m_windowItems.GetModelMask(item); }

protected:
    // On the work area of its monitor.
    bool OpensCentred() const override { return true; }
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void BindItems() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    bool PreTranslateMessage(MSG* msg) override;

    BOOL OnEraseBkgnd(CDC* dc) override;
    HCURSOR OnQueryDragIcon() override;
    void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR id) override;
    LRESULT OnNcHitTest(CPoint point) override;
    BOOL OnHelpInfo(HELPINFO* info) override;
    BOOL OnDeviceChange(UINT event, DWORD_PTR data) override;

    // Opens a file or web address with the shell (the manual, the driver page).
    virtual void ShellOpen(const std::wstring& target);

private:
    // The manual in the browser (F1 and the Help button); not while a macro is recorded.
    void OpenManual();
    // Loads the program's icon once and gives it to the window (big and small), once the window has shown.
    void SetWindowIcons();
    // Once the window has painted (or input comes first): its icons, and the progress panel's thread when the
    // window has a device. Once.
    void FinishAfterFirstPaint();
    // The frame's commands.
    void OnAssignButtonsTab(CGUIItem&) { ShowTab(COLL_ASSIGN_BUTTONS); }
    void OnAssignKeysTab(CGUIItem&) { ShowTab(COLL_ASSIGN_KEYS); }
    void OnPerformanceTab(CGUIItem&) { ShowTab(COLL_ADJUST_PERFORMANCE); }
    void OnProfilesTab(CGUIItem&) { ShowTab(COLL_MANAGE_PROFILES); }
    void OnMacrosTab(CGUIItem&) { ShowTab(COLL_MANAGE_MACROS); }
    void OnLightingTab(CGUIItem&) { ShowTab(COLL_LIGHTING_MAINTENANCE); }
    void OnHelpButton(CGUIItem&) { OpenManual(); }
    void OnExitButton(CGUIItem&) { PostMessage(WM_CLOSE, 0, 0); }
    void OnUpdateButton(CGUIItem&);
    void OnOkButton(CGUIItem&) { m_writePath.OnOk(); }
    void OnCancelButton(CGUIItem&);
    void OnApplyButton(CGUIItem&);

    void EnableFrameButton(int id, bool enable);
    // Which commands the window takes: while a page holds it, only the item it leaves open.
    bool TakesCommand(const CGUIItem& item) const;
    // A page holds the window (HeldOpenItem).
    bool IsHeld() const;

    // Loads the page's layout files unless they are loaded; once the window has a device, the pages that fill the
    // collection prepare and fill its items.
    void LoadPage(PageCollection page);
    // The rest of the initialisation with a connected device; false when there is no profile to show.
    bool InitWithDevice();
    void StartNoDeviceTimer(UINT delayMs);
    void RunNoMousePopup();
    void ShowTabChecks(PageCollection page);
    // Another model was attached: its configuration is read here and every page refreshed.
    void OnDeviceModelChanged();

    void MakePages();
    // Switches to the page and lets the pages do what its tab does beyond that.
    void ShowTab(PageCollection page);

    CIconHandle m_icon;
    bool m_deviceReady = false;    // the pages were prepared for the device and filled
    UINT_PTR m_noDeviceTimer = 0;  // set by the first start of timer 1, never cleared

    bool m_paintedWorkDue = true;     // FinishAfterFirstPaint has not run yet
    bool m_progressPanelDue = false;  // the window has a device: the progress panel's thread starts
    std::unique_ptr<CAssignmentPage> m_assignments;
    std::unique_ptr<CPerformancePage> m_performance;
    std::unique_ptr<CLightingPage> m_lighting;
    std::unique_ptr<CProfilePage> m_profiles;
    std::unique_ptr<CMacroPage> m_macros;
    CPageRouter m_router;
    // The page items go after the mouse's service threads are released (members go in reverse order).
    CWindowItems m_windowItems{*this, m_items};
    CAttachedMouse m_mouse;
    CApplyState m_edits{m_windowItems};
    CWritePath m_writePath{*this, m_mouse, m_windowItems, m_edits};
    CFrameStatus m_status{m_mouse, m_windowItems};
};

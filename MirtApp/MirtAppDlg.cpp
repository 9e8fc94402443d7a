#include "MirtApp/MirtAppDlg.h"

#include <dbt.h>
#include <shellapi.h>

#include "MirtApp/DriverDownload.h"
#include "MirtApp/MainWindowItemIds.h"
#include "MirtApp/ProgramTitle.h"
#include "MirtApp/popups/MirtWarningDlg.h"
#include "MirtApp/Resource.h"
#include "MirtApp/WindowMessages.h"
#include "MirtApp/pages/SettingsRules.h"
#include "gui/base/AppDir.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/base/ProgressMessenger.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/ListMessages.h"
#include "model/IMouseConfig.h"
#include "model/device/IGenDevice.h"
#include "model/device/DeviceInterfaceName.h"
#include "model/device/DeviceListener.h"
#include "model/service/DeviceTable.h"

using namespace mainwnd_ids;

namespace {

constexpr COLORREF kTransparentColour = RGB(0xFF, 0x00, 0xFF);

// Input that can start something (a click, a key), as opposed to the pointer's moves.
bool StartsAnAction(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN: return true;
    default: return false;
    }
}

}  // namespace

std::span<const CommandRoute> CMirtAppDlg::Commands() const
{
    // The assignment pages' view links switch pages as the tabs do.
    static constexpr CommandRoute rows[] = {
        OnItem<&CMirtAppDlg::OnAssignButtonsTab>(BUTTON_ASSIGNBUTTONS),
        OnItem<&CMirtAppDlg::OnAssignButtonsTab>(TEXT_TOPVIEW_BUTTON),
        OnItem<&CMirtAppDlg::OnAssignKeysTab>(TEXT_THUMBGRIDVIEW_BUTTON),
        OnItem<&CMirtAppDlg::OnPerformanceTab>(BUTTON_ADJUSTPERFORMANCE),
        OnItem<&CMirtAppDlg::OnProfilesTab>(BUTTON_MANAGEPROFILES),
        OnItem<&CMirtAppDlg::OnMacrosTab>(BUTTON_MANAGEMACROS),
        OnItem<&CMirtAppDlg::OnLightingTab>(BUTTON_LIGHTINGMAINTENANCE),
        OnItem<&CMirtAppDlg::OnOkButton>(BUTTON_OK),
        OnItem<&CMirtAppDlg::OnCancelButton>(BUTTON_CANCEL),
        OnItem<&CMirtAppDlg::OnApplyButton>(BUTTON_APPLY),
        OnItem<&CMirtAppDlg::OnHelpButton>(BUTTON_HELP),
        OnItem<&CMirtAppDlg::OnExitButton>(BUTTON_EXIT),
        OnItem<&CMirtAppDlg::OnUpdateButton>(BUTTON_UPDATE),
    };
    return rows;
}

CMirtAppDlg::CMirtAppDlg(IGenDevice** device, IMouseConfig* config, CWnd* parent)
    : CGUIPanel(IDD_MIRTAPP_DIALOG, kMainWindowLayout, parent), m_mouse(device, config)
{
    MakePages();
}

CMirtAppDlg::~CMirtAppDlg() = default;

void CMirtAppDlg::MakePages()
{
    m_assignments = std::make_unique<CAssignmentPage>(*this);
    m_performance = std::make_unique<CPerformancePage>(*this);
    m_lighting = std::make_unique<CLightingPage>(*this);
    m_profiles = std::make_unique<CProfilePage>(*this);
    m_macros = std::make_unique<CMacroPage>(*this);
    m_router.Add(*this);
    // The order of the full refresh and of the hooks: the macro lists first, since the assignment texts name
    // macros.
    CPage* inRefreshOrder[] = {m_macros.get(), m_assignments.get(), m_performance.get(), m_lighting.get(),
                               m_profiles.get()};
    for (CPage* page : inRefreshOrder)
        m_router.AddPage(*page);
}

// --- Initialisation ---------------------------------------------------------------------------------------------

BOOL CMirtAppDlg::OnInitDialog()
{
    CGUIPanel::OnInitDialog();
    IGenDevice* device = Device();
    if (device != nullptr)
        device->AddObserver(m_hWnd);
    m_mouse.ReportTo(m_hWnd);
    (void)g_deviceListener.Register(m_hWnd);
    // What the window need not show with (its icons, the progress panel's thread) follows its first paint: a timer
    // message comes only once nothing is left to paint.
    SetTimer(kPaintedTimer, USER_TIMER_MINIMUM);

    // Magenta pixels of the skin are see-through; without the function the window is layered all the same.
    using SetLayeredFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    auto setLayered = reinterpret_cast<SetLayeredFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"USER32.DLL"), "SetLayeredWindowAttributes")));
    ModifyStyleEx(0, WS_EX_LAYERED);
    if (setLayered != nullptr)
        setLayered(m_hWnd, kTransparentColour, 0, LWA_COLORKEY);
    SetWindowText(kProgramTitle);

    BindItems();
    // Without a model, no model picture shows; the battery bars and the versions wait for their readings.
    m_windowItems.TagFrameIcons();
    for (int waiting :
         {BATTERY_LEVEL0, BATTERY_LEVEL1, BATTERY_LEVEL2, BATTERY_LEVEL3, TEXT_FIRMWAREVER, TEXT_DRIVERVER})
        if (CGUIItem* item = BoundItem(COLL_MAIN, waiting))
            item->Show(false);
    SwitchPage(PageBit(kFirstPage));

    if (device == nullptr || !device->IsConnected() || device->GetProductId() == 0 || !InitWithDevice())
        StartNoDeviceTimer(kNoDeviceDelayMs);
    // The focus comes with the window's activation when it shows: a focus set now would start the input method
    // before the window is on the screen.
    return FALSE;
}

void CMirtAppDlg::LoadPage(PageCollection page)
{
    if (!m_windowItems.Load(page))
        return;
    BindItems();
    if (!m_deviceReady)
        return;  // the device's arrival prepares and fills every loaded page
    for (CPage* each : m_router.Pages())
        if (each->Fills(page))
            each->OnDeviceReady();
    for (CPage* each : m_router.Pages())
        if (each->Fills(page))
            each->Refresh();
}

void CMirtAppDlg::BindItems()
{
    m_windowItems.Bind(m_router.Claimants());
    // The window alone decides which tab is checked: a click on the shown page's tab leaves it checked.
    for (int tab : kTabButtons)
        if (auto* button = Bound<CBitmapBtn>(COLL_MAIN, tab))
            button->SetToggleOnClick(false);
    for (CPage* page : m_router.Pages())
        page->OnItemsBound();
}

bool CMirtAppDlg::InitWithDevice()
{
    m_writePath.SetLightsKnown(m_mouse.ReadDevice(*Device()));
    SetTimer(kStatusTimer, kStatusIntervalMs);
    m_status.UpdateBatteryStatus();

    m_mouse.EnsureCurrentProfile();
    if (CurrentProfile() == nullptr)
        return false;

    TakeLightingSnapshot();
    m_deviceReady = true;
    for (CPage* page : m_router.Pages())
        page->OnDeviceReady();
    RefreshAll();
    ApplyModelVisibility();
    m_edits.MarkApplied();
    m_progressPanelDue = true;
    return true;
}

void CMirtAppDlg::StartNoDeviceTimer(UINT delayMs)
{
    m_noDeviceTimer = SetTimer(kNoDeviceTimer, delayMs);
}

// --- Pages and visibility ---------------------------------------------------------------------------------------

void CMirtAppDlg::SwitchPage(unsigned bits)
{
    PageCollection target = PageOfBits(bits);
    if (target == COLL_COUNT || target == CurrentPage())
        return;
    bool loadedNow = !m_windowItems.IsLoaded(target);
    LoadPage(target);
    if (PageShowsCurrentProfile(target))
        LoadPage(COLL_CURRENT_PROFILE);
    m_windowItems.Show(target);
    ShowTabChecks(target);
    ApplyModelVisibility();
    for (CPage* page : m_router.Pages())
        page->OnPageSwitched(target);
    // Making a page paints parts of the window at once, while the page shown before is still up: once the new one
    // shows, the whole window is painted afresh, or those parts stay behind the new page's see-through texts.
    if (loadedNow && IsWindowVisible())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CMirtAppDlg::ShowTab(PageCollection page)
{
    SwitchPage(PageBit(page));
    for (CPage* each : m_router.Pages())
        each->OnTabShown(page);
}

void CMirtAppDlg::RefreshAll()
{
    for (CPage* page : m_router.Pages())
        page->Refresh();
    m_status.ShowDriverVersion();
    m_status.UpdateFirmwareText();
}

void CMirtAppDlg::ShowTabChecks(PageCollection page)
{
    int checkedTab = TabOfPage(page);
    for (int tab : kTabButtons)
        if (auto* button = Bound<CBitmapBtn>(COLL_MAIN, tab))
            button->SetCheck(tab == checkedTab ? 1 : 0);
}

void CMirtAppDlg::ApplyModelVisibility()
{
    m_windowItems.ApplyModelVisibility(ModelBit());
}

// --- Commands ---------------------------------------------------------------------------------------------------

BOOL CMirtAppDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    CGUIItem* item = FindSender(reinterpret_cast<HWND>(lp));
    bool dispatch = item != nullptr && (item->m_nItemType == GUITYPE_BUTTON || item->m_nItemType == GUITYPE_TEXTITEM) &&
                    TakesCommand(*item);
    if (dispatch)
        (void)m_router.RouteCommand(*item);
    return CGUIPanel::OnCommand(wp, lp);
}

bool CMirtAppDlg::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    switch (msg) {
    case UM_PROGRESS: result = m_writePath.OnDeviceProgress(wp, lp); return true;
    case UM_PROGRESS_TEXT: result = m_writePath.OnDeviceStatusText(wp, lp); return true;
    case UM_WRITE_ALL_READY:
        m_writePath.OnWriteAllReady();
        result = 0;
        return true;
    case UM_DEVICE_MODEL_CHANGED:
        OnDeviceModelChanged();
        result = 0;
        return true;
    case UM_STATUS_READ:
        // What the status thread read shows at once, not at the next status tick: at start-up its first reading
        // usually comes before the window's first paint.
        if (m_noDeviceTimer == 0) {
            m_status.ShowDeliveredBattery();
            m_status.UpdateFirmwareText();
        }
        result = 0;
        return true;
    default: break;
    }
    if (msg == UM_DROPDOWN_OPENING || msg == UM_DROPDOWN_SELECTED) {
        // A drop-down names itself by its window; the page that claims its item id takes it.
        result = 0;
        CGUIItem* sender = FindSender(reinterpret_cast<HWND>(lp));
        if (sender != nullptr && sender->m_nItemType == GUITYPE_COMBO)
            (void)m_router.RouteDropdown(msg, *sender, static_cast<int>(wp));
        return true;
    }
    if (m_router.RouteMessage(msg, wp, lp, result))
        return true;
    return CGUIPanel::OnUserMessage(msg, wp, lp, result);
}

INT_PTR CMirtAppDlg::ShowWarning(const wchar_t* layoutFile, const wchar_t* message)
{
    CMirtWarningDlg popup(this, layoutFile, message);
    return popup.DoModal();
}

void CMirtAppDlg::OnUpdateButton(CGUIItem&)
{
    std::wstring address = kDriverDownloadSite;
    address += ModelBit() == MODEL_BIT_WIRED ? L"/drivers/Vesk/win" : L"/drivers/VeskDrav/win";
    ShellOpen(address);
}

void CMirtAppDlg::OnCancelButton(CGUIItem&)
{
    ShowWindow(SW_HIDE);
    MarkDirty();  // the close re-reads the device, so previewed settings are put back
    PostMessage(WM_CLOSE, 0, 0);
}

void CMirtAppDlg::OnApplyButton(CGUIItem&)
{
    (void)m_writePath.ApplyChanges();
    TakeLightingSnapshot();
}

bool CMirtAppDlg::TakesCommand(const CGUIItem& item) const
{
    for (const CPage* page : m_router.Pages())
        if (std::optional<int> open = page->HeldOpenItem())
            return item.m_nItemId == *open;
    return true;
}

bool CMirtAppDlg::IsHeld() const
{
    for (const CPage* page : m_router.Pages())
        if (page->HeldOpenItem())
            return true;
    return false;
}

void CMirtAppDlg::LockFrame(FrameLock lock)
{
    for (int tab : kTabButtons)
        EnableFrameButton(tab, lock == FrameLock::kNone);
    for (int button : {BUTTON_OK, BUTTON_CANCEL})
        EnableFrameButton(button, lock == FrameLock::kNone);
    if (lock == FrameLock::kAll)
        m_edits.EnableApply(false);
}

void CMirtAppDlg::EnableFrameButton(int id, bool enable)
{
    if (CGUIItem* button = BoundItem(COLL_MAIN, id); button && button->HasWindow())
        ::EnableWindow(button->m_hItemWnd, enable);
}

// --- Hooks and questions of the pages ---------------------------------------------------------------------------

void CMirtAppDlg::ShowCurrentProfile()
{
    for (CPage* page : m_router.Pages())
        page->OnProfileShown();
}

void CMirtAppDlg::RemovingMacro(const CMacro& macro)
{
    for (CPage* page : m_router.Pages())
        page->OnMacroRemoving(macro);
}

void CMirtAppDlg::RemovingProfile(const IMouseProfile& profile)
{
    for (CPage* page : m_router.Pages())
        page->OnProfileRemoving(profile);
}

bool CMirtAppDlg::ConfirmRestoreDefaults(const IMouseProfile& profile)
{
    const CString restore = TranslateOr(g_pLangTable, L"$RestoreDefaults", L"Restore Defaults");
    CMirtWarningDlg popup(this, L"RestorePopup.xml");
    popup.SetMessage(settings_rules::RestoreHeading(restore, profile.GetName()).GetString());
    return popup.DoModal() == IDOK;
}

void CMirtAppDlg::OpenManual()
{
    if (IsHeld())
        return;
    std::wstring path = g_szAppDir;
    path += ModelBit() == MODEL_BIT_WIRED ? L"Manuals\\Vesk\\index.html" : L"Manuals\\VeskDrav\\index.html";
    ShellOpen(path);
}

void CMirtAppDlg::ShellOpen(const std::wstring& target)
{
    ShellExecuteW(m_hWnd, L"OPEN", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CMirtAppDlg::OnOK()
{
    // Enter closes nothing here: it would end the program without writing or putting previewed lights back.
    // The OK button is the way to apply and close.
}

void CMirtAppDlg::OnCancel()
{
    if (IsHeld())
        return;
    // Every way of closing ends here: the window goes at once, and putting the device back happens unseen.
    ShowWindow(SW_HIDE);
    CGUIPanel::OnCancel();
    if (IsChanged())
        m_writePath.RestoreDeviceAfterCancel();
}

void CMirtAppDlg::OnDeviceModelChanged()
{
    // Read here, on the thread that edits the configuration, never on the thread that noticed the change.
    IGenDevice* device = Device();
    if (device == nullptr || m_noDeviceTimer != 0 || !m_mouse.ReadChangedModel(*device))
        return;
    m_mouse.EnsureCurrentProfile();
    m_writePath.SetLightsKnown(true);
    TakeLightingSnapshot();
    RefreshAll();
    ApplyModelVisibility();
    m_edits.MarkApplied();
}

void CMirtAppDlg::ResetProfileToDefaults(IMouseProfile* profile)
{
    if (profile != nullptr)
        m_mouse.RestoreDefaults(*profile);
}

// --- Messages ---------------------------------------------------------------------------------------------------

BOOL CMirtAppDlg::OnEraseBkgnd(CDC*)
{
    return FALSE;  // the background picture covers the window
}

void CMirtAppDlg::SetWindowIcons()
{
    if (!m_icon)
        m_icon.Reset(static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
    SetIcon(m_icon.Get(), true);
    SetIcon(m_icon.Get(), false);
}

HCURSOR CMirtAppDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_icon.Get());
}

void CMirtAppDlg::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    SetTimer(kActivationTimer, kActivationDelayMs);
    CGUIPanel::OnActivate(state, other, minimized);
}

void CMirtAppDlg::OnDestroy()
{
    if (IGenDevice* device = Device())
        device->RemoveObserver(m_hWnd);
    m_mouse.ReportTo(nullptr);
    g_deviceListener.UnregisterAll();
    CGUIPanel::OnDestroy();
}

LRESULT CMirtAppDlg::OnNcHitTest(CPoint point)
{
    // Any point of the client area drags the window.
    LRESULT hit = CGUIPanel::OnNcHitTest(point);
    return hit == HTCLIENT ? HTCAPTION : hit;
}

BOOL CMirtAppDlg::OnHelpInfo(HELPINFO*)
{
    OpenManual();
    return TRUE;
}

bool CMirtAppDlg::PreTranslateMessage(MSG* msg)
{
    // A click or key before the timer still finds the progress panel's thread started: a write may follow.
    if (m_paintedWorkDue && StartsAnAction(msg->message))
        FinishAfterFirstPaint();
    return CGUIPanel::PreTranslateMessage(msg);
}

void CMirtAppDlg::FinishAfterFirstPaint()
{
    KillTimer(kPaintedTimer);
    if (!m_paintedWorkDue)
        return;
    m_paintedWorkDue = false;
    SetWindowIcons();
    if (m_progressPanelDue)
        m_writePath.StartProgressPanel();
}

void CMirtAppDlg::OnTimer(UINT_PTR id)
{
    if (id == kPaintedTimer) {
        FinishAfterFirstPaint();
        return;
    }
    if (m_noDeviceTimer != 0) {
        if (id == kNoDeviceTimer) {
            KillTimer(kNoDeviceTimer);
            RunNoMousePopup();
            PostMessage(WM_CLOSE, 0, 0);
        }
        return;
    }
    if (id == kWriteWatchTimer || id == kFailureShownTimer) {
        m_writePath.OnTimer(id);
    } else if (id == kStatusTimer) {
        m_status.UpdateBatteryStatus();
        m_status.UpdateFirmwareText();
    } else if (id == kActivationTimer)
        EndLoadProgress();
}

void CMirtAppDlg::RunNoMousePopup()
{
    (void)ShowWarning(L"NoMousePopup.xml");
}

BOOL CMirtAppDlg::OnDeviceChange(UINT event, DWORD_PTR data)
{
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    if (event != DBT_DEVICEREMOVECOMPLETE || header == nullptr || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE)
        return TRUE;
    const auto* iface = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header);
    auto vendor = static_cast<uint32_t>(ParseHexAfterTag(iface->dbcc_name, L"VID_"));
    auto product = static_cast<uint32_t>(ParseHexAfterTag(iface->dbcc_name, L"PID_"));
    const int model = ModelBit();
    bool ourModel = vendor == DeviceTable::kVendorId && model != MODEL_BIT_NONE && ModelBitOfProduct(product) == model;
    if (ourModel && m_noDeviceTimer == 0) {
        StartNoDeviceTimer(kRemovedDelayMs);
        KillTimer(kStatusTimer);
    }
    return TRUE;
}

#include "MirtApp/MirtAppDlg.h"

#include <dbt.h>
#include <shellapi.h>

#include <algorithm>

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
#include "gui/layout/LayoutLoader.h"
#include "gui/base/ProgressMessenger.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/ListMessages.h"
#include "gui/widgets/ProgressPanelItem.h"
#include "gui/widgets/ProgressPanelThread.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/SliderTrack.h"
#include "gui/widgets/TextItem.h"
#include "model/IMouseConfig.h"
#include "model/device/DeviceInterfaceName.h"
#include "model/device/DeviceListener.h"
#include "model/device/IGenDevice.h"
#include "model/service/DeviceTable.h"
#include "platform/SingleLock.h"

using namespace mainwnd_ids;

namespace {

constexpr COLORREF kTransparentColour = RGB(0xFF, 0x00, 0xFF);
// On close, the window waits this long for a write it handed to the device layer, and then this long for its
// service threads (the status, lighting and write-all threads' limits together).
constexpr DWORD kCloseWriteWaitMs = 1500;
constexpr DWORD kCloseThreadsWaitMs = 4000;
constexpr DWORD kBusyPollMs = 50;

// Polls until the device layer is idle; false when it is still busy after timeoutMs.
bool WaitUntilIdle(IGenDevice* device, DWORD timeoutMs)
{
    for (DWORD waited = 0; device->IsBusy(); waited += kBusyPollMs) {
        if (waited >= timeoutMs)
            return false;
        Sleep(kBusyPollMs);
    }
    return true;
}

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

bool ListHolds(const CGUIItems& items, const CGUIItem* item)
{
    for (size_t i = 0; i < items.GetCount(); ++i)
        if (items.GetAt(i) == item)
            return true;
    return false;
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
    : CGUIPanel(IDD_MIRTAPP_DIALOG, kMainWindowLayout, parent), m_pConfig(config), m_ppDevice(device),
      m_serviceThreads(std::make_unique<CServiceThreadContext>(config, *device))
{
    MakePages();
}

CMirtAppDlg::~CMirtAppDlg()
{
    // A write handed to the device layer at close (OK) runs on its worker: give it the time to finish.
    if (IGenDevice* device = Device())
        (void)WaitUntilIdle(device, kCloseWriteWaitMs);
    // A thread inside a service call that never returns keeps the context (and what it uses) to the exit.
    (void)CServiceThreadContext::Release(std::move(m_serviceThreads), kCloseThreadsWaitMs);
    // The page items' windows are children of this window: they go before it does.
    for (auto& page : m_pages)
        page.DeleteAll();
}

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
    m_serviceThreads->SetWriteAllTarget(m_hWnd, UM_WRITE_ALL_READY);
    m_serviceThreads->SetStatusTarget(m_hWnd, UM_STATUS_READ);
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
    // Without a model, no model picture shows; the battery bars and the firmware version wait for their readings.
    TagFrameIcons();
    for (int waiting : {BATTERY_LEVEL0, BATTERY_LEVEL1, BATTERY_LEVEL2, BATTERY_LEVEL3, TEXT_FIRMWAREVER})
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
    if (m_loaded[page])
        return;
    m_loaded[page] = true;
    for (const PageLayout& layout : kPageLayouts)
        if (HolderOf(layout.collection) == page)
            LoadLayout(layout);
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

void CMirtAppDlg::LoadLayout(const PageLayout& layout)
{
    CGUIItems& items = m_pages[layout.collection];
    (void)LoadLayoutXml(&items, layout.file, this, false);
    for (const VariantMerge& merge : kVariantMerges) {
        if (merge.variant != layout.collection)
            continue;
        for (size_t i = 0; i < items.GetCount(); ++i)
            m_modelMasks[items.GetAt(i)] = merge.modelMask;
        items.MoveItemsTo(m_pages[merge.page]);
    }
}

void CMirtAppDlg::BindItems()
{
    m_bound.clear();
    for (const CItemClaims* claimant : m_router.Claimants())
        for (const ItemBinding& binding : claimant->Bindings())
            if (CGUIItem* item = Collection(binding.collection).FindTypedItem(binding.id, binding.type))
                m_bound[{binding.collection, binding.id}] = item;
    // The window alone decides which tab is checked: a click on the shown page's tab leaves it checked.
    for (int tab : kTabButtons)
        if (auto* button = Bound<CBitmapBtn>(COLL_MAIN, tab))
            button->SetToggleOnClick(false);
    for (CPage* page : m_router.Pages())
        page->OnItemsBound();
}

bool CMirtAppDlg::InitWithDevice()
{
    IGenDevice* device = Device();
    {
        // The lights too: the snapshot that Cancel puts back must be what the device holds, never a default.
        CSingleLock lock(&m_serviceThreads->GetDeviceMutex());
        if (lock.Lock(INFINITE))
            m_writePath.SetLightsKnown(device->Sync(m_pConfig, SYNC_READ, SYNC_KEYS | SYNC_LIGHTS));
    }
    m_modelBit = ModelBitOfProduct(device->GetProductId());
    m_serviceThreads->SetModelBit(m_modelBit);
    SetTimer(kStatusTimer, kStatusIntervalMs);
    m_status.UpdateBatteryStatus();

    if (m_pConfig->GetCurrentProfile() == nullptr)
        m_pConfig->SetCurrentProfile(m_pConfig->GetProfile(0));
    if (m_pConfig->GetCurrentProfile() == nullptr)
        return false;

    TakeLightingSnapshot();
    m_deviceReady = true;
    for (CPage* page : m_router.Pages())
        page->OnDeviceReady();
    RefreshAll();
    ApplyModelVisibility();
    MarkApplied();
    m_progressPanelDue = true;
    return true;
}

void CMirtAppDlg::TagFrameIcons()
{
    // The model pictures and connection icons of the frame; BITMAP_ICON_NULL's bit belongs to no model.
    static constexpr std::pair<int, int> kFrameMasks[] = {
        {BITMAP_ICON_VESKDRAV, MODEL_BIT_WIRELESS | MODEL_BIT_DOCK},
        {BITMAP_ICON_VESK, MODEL_BIT_WIRED},
        {BITMAP_ICON_NULL, MODEL_BIT_UNUSED},
        {BITMAP_CONNECTION_WIRED, MODEL_BIT_WIRELESS},
        {BITMAP_CONNECTION_WIRELESS, MODEL_BIT_DOCK | MODEL_BIT_UNUSED},
    };
    for (const auto& [id, mask] : kFrameMasks)
        if (CGUIItem* item = BoundItem(COLL_MAIN, id))
            m_modelMasks[item] = mask;
}

void CMirtAppDlg::StartNoDeviceTimer(UINT delayMs)
{
    m_noDeviceTimer = SetTimer(kNoDeviceTimer, delayMs);
}

// --- Pages and visibility ---------------------------------------------------------------------------------------

void CMirtAppDlg::SwitchPage(unsigned bits)
{
    PageCollection target = PageOfBits(bits);
    if (target == COLL_COUNT || target == m_currentPage)
        return;
    bool loadedNow = !m_loaded[target];
    LoadPage(target);
    if (PageShowsCurrentProfile(target))
        LoadPage(COLL_CURRENT_PROFILE);
    for (size_t page = 0; page < kPageCount; ++page)
        m_pages[page].ShowAll(page == target);
    m_pages[COLL_CURRENT_PROFILE].ShowAll(PageShowsCurrentProfile(target));
    ShowTabChecks(target);
    m_currentPage = target;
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
    for (const auto& [item, mask] : m_modelMasks) {
        bool onScreen =
            ListHolds(m_items, item) || (m_currentPage != COLL_COUNT && ListHolds(m_pages[m_currentPage], item));
        if (onScreen)
            const_cast<CGUIItem*>(item)->Show(MaskShowsFor(mask, m_modelBit));
    }
}

int CMirtAppDlg::GetModelMask(const CGUIItem* item) const
{
    auto found = m_modelMasks.find(item);
    return found == m_modelMasks.end() ? -1 : found->second;
}

CGUIItem* CMirtAppDlg::BoundItem(size_t collection, int id) const
{
    auto found = m_bound.find({collection, id});
    return found == m_bound.end() ? nullptr : found->second;
}

// --- Commands ---------------------------------------------------------------------------------------------------

CGUIItem* CMirtAppDlg::FindSender(HWND sender) const
{
    if (CGUIItem* item = m_items.FindItemByHwnd(sender))
        return item;
    if (m_currentPage != COLL_COUNT)
        if (CGUIItem* item = m_pages[m_currentPage].FindItemByHwnd(sender))
            return item;
    return m_pages[COLL_CURRENT_PROFILE].FindItemByHwnd(sender);
}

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
    address += m_modelBit == MODEL_BIT_WIRED ? L"/drivers/Vesk/win" : L"/drivers/VeskDrav/win";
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

void CMirtAppDlg::MarkApplied()
{
    m_changed = 0;
    SetApplyEnabled(false);
}

void CMirtAppDlg::MarkDirty()
{
    ++m_editCount;
    m_changed = 1;
    SetApplyEnabled(true);
}

void CMirtAppDlg::SetApplyEnabled(bool enabled)
{
    if (auto* apply = Bound<CBitmapBtn>(COLL_MAIN, BUTTON_APPLY); apply && apply->GetSafeHwnd())
        apply->EnableWindow(enabled);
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
        SetApplyEnabled(false);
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
    path += m_modelBit == MODEL_BIT_WIRED ? L"Manuals\\Vesk\\index.html" : L"Manuals\\VeskDrav\\index.html";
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
    if (m_changed != 0)
        m_writePath.RestoreDeviceAfterCancel();
}

void CMirtAppDlg::OnDeviceModelChanged()
{
    // Read here, on the thread that edits the configuration, never on the thread that noticed the change.
    IGenDevice* device = Device();
    if (device == nullptr || m_noDeviceTimer != 0 || !device->ReadConfig(m_pConfig))
        return;
    m_modelBit = ModelBitOfProduct(device->GetProductId());
    m_serviceThreads->SetModelBit(m_modelBit);
    if (m_pConfig->GetCurrentProfile() == nullptr)
        m_pConfig->SetCurrentProfile(m_pConfig->GetProfile(0));
    m_writePath.SetLightsKnown(true);
    TakeLightingSnapshot();
    RefreshAll();
    ApplyModelVisibility();
    MarkApplied();
}

void CMirtAppDlg::ResetProfileToDefaults(IMouseProfile* profile)
{
    if (profile == nullptr)
        return;
    m_pConfig->RestoreDefaults(profile);
    if (m_modelBit == MODEL_BIT_WIRELESS || m_modelBit == MODEL_BIT_DOCK)
        m_pConfig->SetPollingRate(0, profile);
    else if (m_modelBit == MODEL_BIT_WIRED)
        m_pConfig->SetPollingRate(1, profile);
    // The profile's lighting edits not yet applied are its defaults now: the next write must not put the older
    // edits back.
    profile->StoreLightingSnapshot1();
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
    if (m_serviceThreads) {  // gone already when the window outlived the object's destructor
        m_serviceThreads->SetWriteAllTarget(nullptr, 0);
        m_serviceThreads->SetStatusTarget(nullptr, 0);
    }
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
        if (auto* panel = ProgressPanel())
            panel->StartPanelThread();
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
    bool ourModel =
        vendor == DeviceTable::kVendorId && m_modelBit != MODEL_BIT_NONE && ModelBitOfProduct(product) == m_modelBit;
    if (ourModel && m_noDeviceTimer == 0) {
        StartNoDeviceTimer(kRemovedDelayMs);
        KillTimer(kStatusTimer);
    }
    return TRUE;
}

// --- Status -----------------------------------------------------------------------------------------------------

CProgressPanelItem* CMirtAppDlg::ProgressPanel() const
{
    return Bound<CProgressPanelItem>(COLL_MAIN, PROG_PANEL_ITEM_MAINPAGE);
}

void CMirtAppDlg::HideProgressPanel()
{
    auto* panel = ProgressPanel();
    if (panel == nullptr || panel->GetThread() == nullptr)
        return;
    panel->GetThread()->PostThreadMessage(UM_PP_SETPERCENT, 0, 0);
    panel->HidePanel();
}

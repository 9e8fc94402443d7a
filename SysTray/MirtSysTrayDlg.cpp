/*
 * Turns tray clicks, timer ticks, device and session broadcasts and mouse events into calls on the
 * device service, and shows the outcome through the icon, its menu and the on-screen displays.
 * OnInitDialog sets up the data folder, the language table, the icon, the displays and the event
 * connections in that order, and CloseTray takes them down before the window goes. Device and
 * session changes start and stop the profile timer and the connections. CBatteryState is shared
 * with the worker thread, so its text and throttle are touched only under its lock.
 */
#include "SysTray/MirtSysTrayDlg.h"

#include "SysTray/AboutDlg.h"
#include "SysTray/DebugLog.h"
#include "SysTray/DeviceManager.h"
#include "SysTray/MacroLedScheme.h"
#include "SysTray/PcManager.h"
#include "SysTray/Resource.h"
#include "SysTray/TrayMenu.h"
#include "SysTray/TrayMessages.h"
#include "gui/base/AppDir.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/layout/LayoutLoader.h"
#include "model/service/DeviceTable.h"
#include "platform/Log.h"
#include "platform/MessageTable.h"
#include "platform/Module.h"
#include "platform/PaintDC.h"
#include "platform/SingleLock.h"

#include <dbt.h>
#include <ntddmou.h>
#include <wtsapi32.h>

#include <cstddef>
#include <ctime>
#include <cwchar>

namespace {

using namespace DeviceTable;

constexpr int kWireless = static_cast<int>(kWirelessMouseProductId);
constexpr int kDock = static_cast<int>(kChargingDockProductId);
constexpr int kWired = static_cast<int>(kWiredMouseProductId);
// Used both to build the bar window and to scale the levels in OnDpiChanged, so a full level fills
// exactly the whole bar.
constexpr unsigned kOsdSegments = 20;

// The longest the destructor waits for a battery read that is still running before it gives the
// thread up.
constexpr DWORD kBatteryThreadWaitMs = 10000;

// Reads the battery text again when it is due.
void RefreshBatteryText(CBatteryState& state)
{
    {
        // The lock is released before the service calls below. The window's thread takes the same
        // lock for the tooltip and the timer, and would otherwise stand still for as long as a
        // slow service does.
        CSingleLock lock(&state.lock, true);
        if (!state.throttle.Due(_time64(nullptr)))
            return;
    }
    CDeviceManager client;
    if (!client.IsPresent() || client.GetProductId() == kWired)
        return;
    const CString label = TranslateOr(g_pLangTable, L"$Battery", L"Battery");
    int level = 0;
    // A failed read or a level outside 0 to 100 leaves the previous text in place. Due has already
    // taken this turn, so the next attempt waits for the throttle.
    if (!client.IsBatteryLevelAvailable() || !client.GetBatteryLevel(&level) || level < 0 || level > 100)
        return;
    CSingleLock lock(&state.lock, true);
    state.text = FormatBatteryText(label, level);
}

UINT BatteryRefreshThread(void* param)
{
    // The guard outlives the client made inside RefreshBatteryText, so COM is still up on this
    // thread when that client goes. If COM does not start, Due is not reached and the read stays
    // due for a later timer tick.
    CComInitGuard com(COINIT_APARTMENTTHREADED);
    if (com.Succeeded())
        RefreshBatteryText(*static_cast<CBatteryState*>(param));
    return 0;
}

// The interface name of a broadcast, read no further than the broadcast's own size.
CString DeviceInterfaceName(const DEV_BROADCAST_DEVICEINTERFACE_W* broadcast)
{
    const size_t offset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
    // Both sizes are unsigned: without this check a broadcast shorter than the offset would make
    // the subtraction below wrap to a huge length.
    if (broadcast->dbcc_size <= offset)
        return CString();
    // The name starts 28 bytes in, so a broadcast of 128 bytes holds at most (128 - 28) / 2 = 50
    // characters. wcsnlen stops there even when it meets no terminator.
    const size_t chars = (broadcast->dbcc_size - offset) / sizeof(wchar_t);
    return CString(broadcast->dbcc_name, static_cast<int>(wcsnlen(broadcast->dbcc_name, chars)));
}

}  // namespace

// The battery state lives on the heap so that the destructor can leave it to a worker that has not
// ended. The four pointers are this object seen through each of its four event handler interfaces.
CMirtSysTrayDlg::CMirtSysTrayDlg()
    : CDialog(IDD_MIRTSYSTRAY_DIALOG), m_hIcon(::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME))),
      m_battery(std::make_unique<CBatteryState>()), m_events(DeviceEventHandlers{this, this, this, this})
{
}

CMirtSysTrayDlg::~CMirtSysTrayDlg()
{
    // Connections go while COM is still up, also when the window was destroyed without the close path.
    m_events.Subscribe(false);
    // A thread that has ended satisfies the wait at once, and both objects are then freed as
    // usual. On a timeout both must be let go together, because the worker still writes through
    // the plain pointer it was given.
    if (m_batteryThread && WaitForSingleObject(m_batteryThread->m_hThread, kBatteryThreadWaitMs) == WAIT_TIMEOUT) {
        // Still inside a service call: the thread keeps its object and the battery state until the process ends.
        (void)m_batteryThread.release();
        (void)m_battery.release();
    }
}

CString CMirtSysTrayDlg::GetBatteryText() const
{
    // The returned copy is made before the lock is destroyed at the end of the function, so the
    // worker cannot change the text halfway through.
    CSingleLock lock(&m_battery->lock, true);
    return m_battery->text;
}

// ---- Start-up

BOOL CMirtSysTrayDlg::OnInitDialog()
{
    // Set before anything else here: from now on PostNcDestroy deletes the object, however far the
    // rest of the start-up gets.
    m_initialised = true;
    CDialog::OnInitDialog();
    CString about;
    if (about.LoadString(IDS_ABOUTBOX) && !about.IsEmpty()) {
        // The entry added here comes back as a system command and is answered in OnSysCommand, not
        // in OnCommand.
        HMENU system = GetSystemMenu(false);
        AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(system, MF_STRING, IDM_ABOUTBOX, about);
    }
    // Entry 0 is only a starting value: UpdateTrayTooltip overwrites it with the name last shown.
    m_deviceNames = {
        {0, L"Tovak Vesk Drav"}, {kWireless, L"Tovak Vesk Drav"}, {kDock, L"Tovak Vesk Drav"}, {kWired, L"Tovak Vesk"}};
    m_menuLabelKeys = {{0, L"$LoadVeskDravConfigurator"},
                       {kWireless, L"$LoadVeskDravConfigurator"},
                       {kDock, L"$LoadVeskDravConfigurator"},
                       {kWired, L"$LoadVeskConfigurator"}};
    m_currentProductId = kWireless;
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    // The folder has to be set before LoadLanguage reads its data files, and the language table
    // has to be there before the tooltip below is translated.
    InitAppDir();
    LoadLanguage();

    const CString tooltip = TranslateOr(g_pLangTable, L"$TovakVeskDrav", L"Tovak Vesk Drav");
    HICON trayImage =
        static_cast<HICON>(::LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDI_TRAYICON), IMAGE_ICON, 16, 16, 0));
    // Without an icon the program keeps running hidden, reacting to nothing but the close path.
    if (!m_trayIcon.AddIcon(this, IDR_TRAYMENU, tooltip, trayImage))
        return 0;

    CreateOsd();
    SetTimer(TIMER_APP_PROFILE_SWITCH, kAppProfileSwitchMs);
    RegisterForDeviceNotifications();
    // The result is kept so that CloseTray unregisters only what was registered.
    m_sessionRegistered = WTSRegisterSessionNotification(m_hWnd, NOTIFY_FOR_THIS_SESSION) != FALSE;
    // The products go into the table before the first Subscribe, which names no product and so
    // works on those the table holds.
    for (int productId : {kWireless, kDock, kWired})
        m_events.AddProduct(productId);
    SubscribeDeviceEvents(true);
    RefreshPresentDevice();
    StartBatteryRefresh();
    ScheduleBatteryTimer();
    return 1;
}

void CMirtSysTrayDlg::InitAppDir()
{
    // A folder given through SetProgramFolder wins over the module's own. A failure is only
    // logged, and the start-up goes on.
    if (m_programFolder.empty() ? !SetAppDirFromModule() : !SetAppDir(m_programFolder))
        LogMessage(L"the program folder could not be set");
}

void CMirtSysTrayDlg::LoadLanguage()
{
    BuildLanguageIdMap();
    BuildGuiVocabulary();
    LoadLayoutXml(&m_languageItems, L"Language.xml", this, false);
    CString name;
    // When no language name can be read the id is 0, which is looked up like any other id.
    const int id = ReadLanguageName(name) ? LanguageIdFromName(name.Str()) : 0;
    auto table = g_languageTables.find(id);
    // An unknown name leaves no table: the built-in texts are shown.
    g_pLangTable = table == g_languageTables.end() ? nullptr : table->second;
}

void CMirtSysTrayDlg::CreateOsd()
{
    // The COM initialisation is made before the displays and released after them. It is all or
    // nothing: if either step fails both pointers go back to null, which is what ShowTextOsd and
    // OnDpiChanged test for.
    m_osdCom = std::make_unique<CComInitGuard>(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    m_osd = std::make_unique<COnScreenDisplay>();
    if (m_osdCom->Succeeded() && SUCCEEDED(m_osd->CreateOsdWindows(AfxGetInstanceHandle(), kOsdSegments, m_hWnd)))
        return;
    m_osd.reset();
    m_osdCom.reset();
}

void CMirtSysTrayDlg::RegisterForDeviceNotifications()
{
    // A second registration would overwrite the first handle, which could then no longer be
    // unregistered.
    if (m_deviceNotify)
        return;
    DEV_BROADCAST_DEVICEINTERFACE_W filter{sizeof filter};
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    // Every mouse interface is reported, not just the supported products; OnDeviceInterfaceChange
    // sorts the others out by name.
    filter.dbcc_classguid = GUID_DEVINTERFACE_MOUSE;
    // If this fails the handle stays null and CloseTray has nothing to unregister.
    // DBT_DEVNODES_CHANGED still arrives, since Windows sends it to top-level windows without
    // registration.
    m_deviceNotify = RegisterDeviceNotificationW(m_hWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
}

// ---- Messages

BOOL CMirtSysTrayDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    static constexpr CommandEntry<CMirtSysTrayDlg> kCommands[] = {
        {ID_LOAD_CONFIGURATOR, 0, &CMirtSysTrayDlg::OnLoadConfigurator},
        {ID_CLOSE_TRAY_ICON, 0, &CMirtSysTrayDlg::OnCloseTrayIcon},
    };
    const UINT id = LOWORD(wp);
    // The high word is 0 for a menu choice. The profile ids must be consecutive, because the
    // distance from ID_PROFILE1 is the index: ID_PROFILE1 + 2 selects the third name.
    if (HIWORD(wp) == 0 && id >= ID_PROFILE1 && id <= ID_PROFILE20) {
        SelectProfile(id - ID_PROFILE1);
        return TRUE;
    }
    return RouteCommand(this, kCommands, wp) || CDialog::OnCommand(wp, lp);
}

bool CMirtSysTrayDlg::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    // The message the tray icon sends for mouse activity; other user messages go on to the base
    // class.
    if (msg != UM_TRAYNOTIFY)
        return CDialog::OnUserMessage(msg, wp, lp, result);
    OnTrayNotify(wp, lp);
    result = 0;
    return true;
}

bool CMirtSysTrayDlg::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (msg == WM_WTSSESSION_CHANGE) {
        OnSessionChange(wp);
        *result = 0;
        return true;
    }
    return CDialog::OnWndMsg(msg, wp, lp, result);
}

void CMirtSysTrayDlg::OnTrayNotify(WPARAM id, LPARAM mouseMessage)
{
    // A single and a double left click begin with the same press, so the press only starts a
    // timer. With a double-click time of 500 ms, a second press after 200 ms stops the timer and
    // starts the configurator; without one the timer runs out and OnTrayClickTimer opens the menu.
    switch (mouseMessage) {
    case WM_LBUTTONDBLCLK:
        if (m_clickTimer)
            KillTimer(TIMER_TRAY_CLICK);
        m_clickTimer = 0;
        OnLoadConfigurator();
        return;  // not passed on: the icon would send the default command a second time
    // The menu is rebuilt before the icon gets the same message below, so that it opens with the
    // current profiles.
    case WM_RBUTTONUP: ReadProfileNamesAndBuildMenu(); break;
    case WM_LBUTTONDOWN:
        ::GetCursorPos(&m_clickPoint);
        // The position is stored at the press because the menu opens only when the timer ends, and
        // the pointer may have moved by then.
        m_clickTimer = SetTimer(TIMER_TRAY_CLICK, ::GetDoubleClickTime());
        break;
    // The tooltip is updated only here, so a battery level read in the background shows at the
    // next mouse move over the icon.
    case WM_MOUSEMOVE: UpdateTrayTooltip(m_currentProductId); break;
    default: break;
    }
    m_trayIcon.HandleTrayMessageAtCursor(id, mouseMessage);
}

void CMirtSysTrayDlg::OnTimer(UINT_PTR id)
{
    switch (id) {
    case TIMER_TRAY_CLICK:
        // KillTimer does not remove a tick that is already queued. m_clickTimer is 0 by then, so
        // such a tick opens no menu after a double click.
        if (id == m_clickTimer)
            OnTrayClickTimer();
        break;
    case TIMER_APP_PROFILE_SWITCH: OnAppProfileSwitchTimer(); break;
    case TIMER_BATTERY_REFRESH:
        StartBatteryRefresh();
        // The interval is worked out anew after each tick, as the read may just have started,
        // ended or become due later.
        ScheduleBatteryTimer();
        break;
    default: break;
    }
    CDialog::OnTimer(id);
}

void CMirtSysTrayDlg::OnTrayClickTimer()
{
    // Stopped before the menu opens: the timer repeats, and a menu's own message loop still
    // delivers ticks.
    KillTimer(TIMER_TRAY_CLICK);
    m_clickTimer = 0;
    ReadProfileNamesAndBuildMenu();
    // Passed on as a right click at the stored point, so a single left click opens the same menu
    // as the right button.
    m_trayIcon.HandleTrayMessage(kTrayIconId, WM_RBUTTONUP, m_clickPoint);
}

void CMirtSysTrayDlg::OnClose()
{
    CloseTray();  // instead of the default handling, which would end the dialog a second time
}

void CMirtSysTrayDlg::OnCloseTrayIcon()
{
    CloseTray();
}

void CMirtSysTrayDlg::CloseTray()
{
    // The displays go before the COM initialisation made for them. From here on ShowTextOsd finds
    // no display and does nothing.
    m_osd.reset();
    m_osdCom.reset();
    CancelMacroRecording();
    SubscribeDeviceEvents(false);
    if (m_sessionRegistered)
        WTSUnRegisterSessionNotification(m_hWnd);
    m_sessionRegistered = false;
    // The handle is cleared only when Windows has accepted the call.
    if (m_deviceNotify && UnregisterDeviceNotification(m_deviceNotify))
        m_deviceNotify = nullptr;
    KillTimer(TIMER_APP_PROFILE_SWITCH);
    DestroyWindow();  // deletes this object (PostNcDestroy): nothing may follow
}

void CMirtSysTrayDlg::OnSysCommand(UINT id, LPARAM lp)
{
    // Windows uses the low four bits of a system command id itself, so they are masked off;
    // IDM_ABOUTBOX must have them clear to match.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(id, lp);
}

void CMirtSysTrayDlg::OnPaint()
{
    if (!IsIconic())
        return CDialog::OnPaint();
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
    RECT client;
    GetClientRect(&client);
    // The added 1 rounds an odd remainder up: a client area 37 wide with a 32 wide icon gives (37
    // - 32 + 1) / 2 = 3.
    const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc, x, y, m_hIcon);
}

HCURSOR CMirtSysTrayDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

// ---- Devices and sessions

bool CMirtSysTrayDlg::RefreshPresentDevice()
{
    CDeviceManager client;
    // 0 means no device and is also the key both name maps use for that case.
    m_currentProductId = client.IsPresent() ? client.GetProductId() : 0;
    return client.IsPresent();
}

BOOL CMirtSysTrayDlg::OnDeviceChange(UINT event, DWORD_PTR data)
{
    auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    // This event carries no data about what changed, so the service is asked whether a device is
    // still there.
    if (event == DBT_DEVNODES_CHANGED) {
        if (RefreshPresentDevice()) {
            WriteDebugLog("DBT_DEVNODES_CHANGED: Device(s) are still connected!!!");
        } else {
            KillTimer(TIMER_APP_PROFILE_SWITCH);
            ResetMacroRecording();
            // Also drops the connections that OnDeviceInterfaceChange leaves standing when the
            // last device goes.
            SubscribeDeviceEvents(false);
            WriteDebugLog("DBT_DEVNODES_CHANGED: No device found!!!");
        }
    } else if ((event == DBT_DEVICEARRIVAL || event == DBT_DEVICEREMOVECOMPLETE) && header &&
               header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE) {
        // The header's type has been checked, which is what allows reading it as the longer
        // interface structure.
        OnDeviceInterfaceChange(event, reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header));
    }
    return TRUE;
}

void CMirtSysTrayDlg::OnDeviceInterfaceChange(UINT event, const DEV_BROADCAST_DEVICEINTERFACE_W* broadcast)
{
    // 0 means the name belongs to none of the supported products, so another mouse coming or going
    // changes nothing here.
    const int productId = MatchDeviceInterfaceName(DeviceInterfaceName(broadcast));
    if (!productId)
        return;
    if (event == DBT_DEVICEARRIVAL) {
        SetTimer(TIMER_APP_PROFILE_SWITCH, kAppProfileSwitchMs);
        SubscribeDeviceEvents(true);
        {
            CSingleLock lock(&m_battery->lock, true);
            // The old level is cleared and the throttle forced, so that an earlier reading is not
            // shown for the mouse that has just arrived.
            m_battery->text.Empty();
            m_battery->throttle.Force();
        }
        // The dock's read starts at once. For the other products ScheduleBatteryTimer sees a read
        // that is due and sets the short interval, so the next tick starts it.
        if (productId == kDock)
            StartBatteryRefresh();
        ScheduleBatteryTimer();
        WriteDebugLog("DBT_DEVICEARRIVAL VESK!");
        return;
    }
    WriteDebugLog("-----REMOVED------");
    KillTimer(TIMER_APP_PROFILE_SWITCH);
    // Another mouse's recording goes on while that mouse stays.
    if (!m_recorder.IsInProgress() || m_recorder.BelongsTo(productId))
        ResetMacroRecording();
    // The connections of the last device stay until the next DBT_DEVNODES_CHANGED or session change.
    if (!RefreshPresentDevice())
        return;
    // A device remains: the connections are dropped and made again, and the timer stopped above is
    // started again.
    SubscribeDeviceEvents(false);
    SetTimer(TIMER_APP_PROFILE_SWITCH, kAppProfileSwitchMs);
    SubscribeDeviceEvents(true);
}

void CMirtSysTrayDlg::OnSessionChange(WPARAM code)
{
    switch (ClassifySessionChange(code)) {
    case SessionAction::Connect:
        SetTimer(TIMER_APP_PROFILE_SWITCH, kAppProfileSwitchMs);
        SubscribeDeviceEvents(true);
        break;
    case SessionAction::Disconnect:
        KillTimer(TIMER_APP_PROFILE_SWITCH);
        SubscribeDeviceEvents(false);
        CancelMacroRecording();
        break;
    case SessionAction::None: break;
    }
}

// ---- Menu and profiles

void CMirtSysTrayDlg::ReadProfileNamesAndBuildMenu()
{
    {
        // The block ends this client before BuildTrayMenu makes its own.
        CDeviceManager client;
        client.GetProfileNames(m_profileNames);
    }
    BuildTrayMenu(m_profileNames);
}

void CMirtSysTrayDlg::BuildTrayMenu(const std::vector<CString>& names)
{
    CDeviceManager client;
    CString active;
    client.GetActiveProfileName(active);
    CMenu menu;
    // When the resource cannot be loaded the icon keeps the menu it had.
    if (!menu.LoadMenu(IDR_TRAYMENU, AfxGetInstanceHandle()) || !menu.GetSubMenu(0))
        return;
    // A present device names the label; "no device" keeps the last one's, so that the wired mouse's text stays
    // after it went away.
    if (client.IsPresent() && m_menuLabelKeys.count(client.GetProductId()))
        m_menuLabelKeys[0] = m_menuLabelKeys[client.GetProductId()];
    // Entry 0 is read after the update above, so it holds the key of the present device or else of
    // the last one.
    FillTrayMenu(menu.GetSubMenu(0), names, active, g_pLangTable, m_menuLabelKeys[0]);
    m_trayIcon.ReplaceMenu(std::move(menu), ID_LOAD_CONFIGURATOR);
}

void CMirtSysTrayDlg::SelectProfile(size_t index)
{
    // The menu ids allow 20 profiles whatever the list holds: with 5 names, ID_PROFILE6 gives
    // index 5 and is ignored.
    if (index >= m_profileNames.size())
        return;
    CDeviceManager client;
    CString active;
    _Profile_Setting_ previous;
    // The old setting is read before the switch, because afterwards the active profile is the new
    // one.
    if (client.GetActiveProfileName(active))
        (void)client.GetProfileSetting(active, previous);
    // The previous profile's flag decides here; the service's profile event then shows by the new one's.
    if (client.ActivateProfile(m_profileNames[index]) && previous.profileOsd)
        ShowTextOsd(m_profileNames[index]);
}

void CMirtSysTrayDlg::OnAppProfileSwitchTimer()
{
    // Every tick also brings m_currentProductId up to date, which the tooltip uses.
    if (!RefreshPresentDevice())
        return;
    CDeviceManager client;
    std::vector<_Profile_Setting_> settings;
    CString active;
    if (!client.GetAllProfileSettings(settings) || !client.GetActiveProfileName(active))
        return;
    const AppLinkDecision decision = DecideAppLink(settings, active, IsForegroundProcess);
    if (!decision.activate)
        return;
    // The index is read only once activate is known to be true. The name refers into settings,
    // which must stay unchanged until the last use below.
    const CString& name = settings[static_cast<size_t>(decision.index)].name;
    (void)client.ActivateProfile(name);
    if (decision.show)
        ShowTextOsd(name);
}

void CMirtSysTrayDlg::OnLoadConfigurator()
{
    // The configuration program keeps one instance itself; a failed start is not reported.
    if (!IsConfiguratorRunning())
        (void)LaunchConfigurator();
}

// ---- Battery and tooltip

bool CMirtSysTrayDlg::BatteryThreadRunning() const
{
    // A wait of 0 ms only asks: a timeout means that the handle is not signalled, so the thread
    // has not ended.
    return m_batteryThread && WaitForSingleObject(m_batteryThread->m_hThread, 0) == WAIT_TIMEOUT;
}

// The battery timer ticks every 100 ms while a read is due or its thread runs, and otherwise waits until the next
// read is due: a timer that ticked every 100 ms for nothing would cost an idle tray more than the rest together.
void CMirtSysTrayDlg::ScheduleBatteryTimer()
{
    UINT delayMs = kBatteryRefreshMs;
    // While the thread runs the throttle is not consulted and the short interval stays, so its end
    // is noticed soon.
    if (!BatteryThreadRunning()) {
        CSingleLock lock(&m_battery->lock, true);
        const int64_t seconds = m_battery->throttle.SecondsUntilDue(_time64(nullptr));
        // With 120 seconds left the delay becomes 120 * 1000 = 120000 ms; 0 or less keeps the
        // short interval.
        if (seconds > 0)
            delayMs = static_cast<UINT>(seconds * 1000);
    }
    // The same timer id replaces the running timer, so there is never more than one battery timer.
    SetTimer(TIMER_BATTERY_REFRESH, delayMs);
}

void CMirtSysTrayDlg::StartBatteryRefresh()
{
    if (BatteryThreadRunning())
        return;
    {
        CSingleLock lock(&m_battery->lock, true);
        // IsDue only asks. The turn itself is taken by Due in RefreshBatteryText, which would find
        // nothing due if it were taken here.
        if (!m_battery->throttle.IsDue(_time64(nullptr)))
            return;
    }
    CDeviceManager client;
    const int productId = client.IsPresent() ? client.GetProductId() : 0;
    if (productId != kWireless && productId != kDock) {
        RefreshBatteryText(*m_battery);  // only takes the due time: no battery here
        return;
    }
    // The previous thread has ended, so its object can go.
    m_batteryThread.reset(
        AfxBeginThread(BatteryRefreshThread, m_battery.get(), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (!m_batteryThread)
        return;
    // Cleared while the thread is still suspended: one that ended with auto-delete on would delete
    // the object that m_batteryThread owns and that is waited on later.
    m_batteryThread->m_bAutoDelete = false;
    m_batteryThread->ResumeThread();
}

void CMirtSysTrayDlg::UpdateTrayTooltip(int productId)
{
    auto name = m_deviceNames.find(productId);
    if (name == m_deviceNames.end())
        return;
    // Remembered for the time without a device: after the wired mouse goes, id 0 still finds
    // "Tovak Vesk".
    m_deviceNames[0] = name->second;
    m_trayIcon.SetTooltip(ComposeTooltip(name->second, productId, GetBatteryText()));
}

// ---- Displays and events

void CMirtSysTrayDlg::ShowTextOsd(const wchar_t* text)
{
    if (m_osd)
        m_osd->ShowText(text);
}

void CMirtSysTrayDlg::OnDpiChanged(DWORD x, DWORD y, DWORD dpiMax)
{
    CDeviceManager client;
    CString active;
    _Profile_Setting_ setting;
    if (client.GetActiveProfileName(active))
        (void)client.GetProfileSetting(active, setting);
    if (!m_osd || !setting.dpiOsd)
        return;
    // The values are scaled to the bar's 20 segments. One bar is drawn for a request of 1, both
    // axes for 2, and nothing for another count.
    const DpiOsdRequest request = MakeDpiOsdRequest(x, y, dpiMax, kOsdSegments);
    if (request.bars == 1)
        m_osd->ShowDpiOsd(request.levelX, request.textX);
    if (request.bars == 2)
        m_osd->ShowDpiOsdXY(request.levelX, request.textX, request.levelY, request.textY);
}

void CMirtSysTrayDlg::OnProfileChanged(DWORD)
{
    CDeviceManager client;
    CString active;
    _Profile_Setting_ setting;
    if (!client.GetActiveProfileName(active))
        return;
    (void)client.GetProfileSetting(active, setting);
    if (setting.profileOsd == 1)
        ShowTextOsd(active);
}

void CMirtSysTrayDlg::OnLaunchApp(DWORD kind, const wchar_t* path)
{
    if (kind == kApplicationLaunch)
        (void)LaunchApplication(path);
}

// ---- On-the-fly macro recording: the mouse starts, stops, completes or cancels it; its light shows the state.

void CMirtSysTrayDlg::OnRecordingStarted(int productId)
{
    // The recording's own mouse may start it anew.
    if (m_recorder.IsInProgress() && !m_recorder.BelongsTo(productId))
        return;
    // Bound to the mouse that sent the event, since a client made without an id may choose another
    // one.
    CDeviceManager client(productId);
    (void)client.StartRecordingIndicator();
    (void)m_recorder.Start(productId, m_hWnd, ::GetTickCount());
}

void CMirtSysTrayDlg::OnRecordingStopped(int productId)
{
    if (!m_recorder.BelongsTo(productId))
        return;
    CDeviceManager client(productId);
    (void)client.ShowRecordingActiveIndicator();
    // Only the capture ends. The recorded events and the owner stay in the recorder, because
    // OnRecordingCompleted needs both.
    m_recorder.StopCapture();
}

void CMirtSysTrayDlg::OnRecordingCancelled(int productId)
{
    if (m_recorder.BelongsTo(productId))
        CancelMacroRecording();
}

void CMirtSysTrayDlg::OnRecordingCompleted(int productId, DWORD notRead, DWORD keyId)
{
    if (!m_recorder.BelongsTo(productId))
        return;
    // Also when no stop came first: the input stops reaching the recorder either way.
    m_recorder.StopCapture();
    CDeviceManager client(productId);
    if (!client.FinishRecording(m_recorder.Events(), static_cast<int>(notRead), static_cast<int>(keyId)))
        ShowTextOsd(TranslateOr(g_pLangTable, L"$RecordingNotSaved", L"The recording could not be saved on the mouse"));
    // Comes after FinishRecording, which reads the events, and runs whether or not saving worked,
    // so that a new recording can start.
    m_recorder.Reset();
}

void CMirtSysTrayDlg::CancelMacroRecording()
{
    // The product id is read before Reset, so that the command goes to the mouse the recording
    // belongs to.
    CDeviceManager client(m_recorder.GetProductId());
    (void)client.CancelRecordingIndicator();
    m_recorder.Reset();
}

void CMirtSysTrayDlg::ResetMacroRecording()
{
    CDeviceManager client(m_recorder.GetProductId());
    (void)client.ClearRecordingIndicator();
    m_recorder.Reset();
}

void CMirtSysTrayDlg::OnInput(UINT, HRAWINPUT input)
{
    // The report is read first, because its handle is no longer valid after the default handling.
    m_recorder.RecordRawInput(input);
    Default();  // the system frees the report
}

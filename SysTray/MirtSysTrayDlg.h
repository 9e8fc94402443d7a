// CMirtSysTrayDlg: the tray program's hidden main window and hub. It owns the tray icon and its menu, the
// on-screen displays and the event connections; it runs the application-link (700), click (701) and battery (702)
// timers, follows device and session changes, and asks the device service for everything through a
// CDeviceManager made for each operation. Everything runs on its thread except the battery read of the wireless
// mouse and the dock, which runs on a short-lived worker (at most one at a time), so a slow service never freezes
// the icon, the menu or the displays. The battery timer ticks every 100 ms only while a read is due (at start,
// after an arrival, then every 300 s) or its thread runs; an idle tray wakes for it every 300 s.
#pragma once
#include "SysTray/DeviceEventTable.h"
#include "SysTray/OnScreenDisplay.h"
#include "SysTray/OtfMacroRecorder.h"
#include "SysTray/TrayNotifyIcon.h"
#include "SysTray/TrayRules.h"
#include "platform/WinThread.h"
#include "gui/GUIItems.h"
#include "platform/ComInitGuard.h"
#include "platform/Dialog.h"
#include "platform/Mutex.h"

#include <dbt.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The battery text and its refresh throttle, under one lock.
struct CBatteryState {
    CMutex lock;
    CString text;  // "" or " : Battery [80%]"
    CBatteryThrottle throttle;
};

class CMirtSysTrayDlg : public CDialog,
                        public IDpiEventHandler,
                        public IProfileEventHandler,
                        public IMacroEventHandler,
                        public ILaunchAppEventHandler {
public:
    CMirtSysTrayDlg();
    ~CMirtSysTrayDlg() override;

    // The program folder its data files are read from; the program's own folder unless set before Create.
    void SetProgramFolder(std::wstring folder) { m_programFolder = std::move(folder); }

    // The text display shows text (at most 254 characters), when the displays exist.
    void ShowTextOsd(const wchar_t* text);

    // For the tests.
    CTrayNotifyIcon& TrayIcon() { return m_trayIcon; }
    COnScreenDisplay* Osd() { return m_osd.get(); }
    const CDeviceEventTable& EventTable() const { return m_events; }
    int GetCurrentProductId() const { return m_currentProductId; }
    const OtfMacroRecorder& Recorder() const { return m_recorder; }
    CString GetBatteryText() const;

    // Event handlers (called by the sinks on this thread).
    void OnDpiChanged(DWORD x, DWORD y, DWORD dpiMax) override;
    void OnProfileChanged(DWORD value) override;
    void OnLaunchApp(DWORD kind, const wchar_t* path) override;
    // One recording at a time, on the mouse that started it: another mouse's recording events while it is in
    // progress change nothing.
    void OnRecordingStarted(int productId) override;
    void OnRecordingStopped(int productId) override;
    void OnRecordingCancelled(int productId) override;
    void OnRecordingCompleted(int productId, DWORD notRead, DWORD keyId) override;

protected:
    BOOL OnInitDialog() override;
    // A window that got as far as its initialisation owns this object; one whose creation failed before that (no
    // display, say) leaves the object to its maker.
    void PostNcDestroy() override
    {
        if (m_initialised)
            delete this;
    }
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;
    void OnSysCommand(UINT id, LPARAM lp) override;
    void OnPaint() override;
    HCURSOR OnQueryDragIcon() override;
    BOOL OnDeviceChange(UINT event, DWORD_PTR data) override;
    // Raw input arrives only while an on-the-fly recording captures it.
    void OnInput(UINT code, HRAWINPUT input) override;

private:
    void InitAppDir();
    void LoadLanguage();
    void CreateOsd();
    void RegisterForDeviceNotifications();

    void OnTrayNotify(WPARAM id, LPARAM mouseMessage);
    void OnTrayClickTimer();
    void OnAppProfileSwitchTimer();
    void OnLoadConfigurator();
    void OnCloseTrayIcon();
    void OnSessionChange(WPARAM code);
    void OnDeviceInterfaceChange(UINT event, const DEV_BROADCAST_DEVICEINTERFACE_W* broadcast);

    bool RefreshPresentDevice();
    void ReadProfileNamesAndBuildMenu();
    void BuildTrayMenu(const std::vector<CString>& names);
    void SelectProfile(size_t index);
    void SubscribeDeviceEvents(bool connect) { m_events.Subscribe(connect); }
    // Ends the recording in progress on its mouse, or with none the recording indication of the preferred mouse:
    // the recording mode, then the light.
    void CancelMacroRecording();
    // The same, putting out only the light.
    void ResetMacroRecording();
    void StartBatteryRefresh();
    void ScheduleBatteryTimer();
    bool BatteryThreadRunning() const;
    void UpdateTrayTooltip(int productId);
    void CloseTray();

    CComInitGuard m_com;  // first member: COM stays up until every other member is gone
    HICON m_hIcon;        // shared program icon
    CTrayNotifyIcon m_trayIcon;
    std::vector<CString> m_profileNames;          // of the last menu build; ID_PROFILE1 + i is names[i]
    std::unique_ptr<CBatteryState> m_battery;     // shared with the battery thread
    std::unique_ptr<CWinThread> m_batteryThread;  // the last battery thread started (ended, or still reading)
    POINT m_clickPoint{};
    UINT_PTR m_clickTimer = 0;
    std::unique_ptr<CComInitGuard> m_osdCom;  // the displays' own COM initialisation
    std::unique_ptr<COnScreenDisplay> m_osd;  // null without displays
    int m_currentProductId = 0;
    HDEVNOTIFY m_deviceNotify = nullptr;
    bool m_sessionRegistered = false;
    bool m_initialised = false;  // OnInitDialog has run: the window deletes this object when it goes
    CDeviceEventTable m_events;
    CGUIItems m_languageItems;
    std::map<int, CString> m_deviceNames;    // tooltip name by product id; 0 is "no device"
    std::map<int, CString> m_menuLabelKeys;  // first menu item's language key by product id
    std::wstring m_programFolder;
    OtfMacroRecorder m_recorder;
};

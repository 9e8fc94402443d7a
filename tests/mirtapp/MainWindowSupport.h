// Shared by the main window's tests: a scriptable device object, the program folder and language set up once,
// the main window made modeless (or run modally) from the real layout files, over that device object or over the
// stand-in service through the program's own start-up, and screenshots.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MirtApp/MirtAppDlg.h"
#include "model/MirtConfig.h"
#include "model/device/IGenDevice.h"
#include "model/service/DeviceTable.h"

class CMouse;

// A device object whose answers the test sets, and which records what the window asks of it. The write-all
// thread uses it too: what both threads touch is atomic or locked.
class CFakeDevice : public IGenDevice {
public:
    struct SyncCall {
        int direction;
        SyncFlags flags;
    };

    uint32_t productId = 0;
    bool connected = false;
    std::atomic<int> busyPolls{0};  // IsBusy answers true this many times, then false
    bool syncResult = true;
    WriteOutcome writeOutcome = WriteOutcome::Succeeded;  // what each handed-over write reports once
    std::atomic<int> pendingOutcomes{0};
    bool holdWrites = false;           // a handed-over write runs until the test sets writing to false
    std::atomic<bool> writing{false};  // busy, with no outcome yet
    CProgressMessenger* messenger = nullptr;
    bool firmwareKnown = true;
    CString firmware = L"1.05";
    bool secondVersionKnown = false;  // the driver's version
    CString secondVersion = L"2.10";
    std::mutex syncLock;
    std::vector<SyncCall> syncs;
    int firmwareAsks = 0;
    std::vector<HWND> observers;

    std::vector<DWORD> readConfigThreads;  // the thread of each ReadConfig
    bool ReadConfig(IMouseConfig*) override
    {
        readConfigThreads.push_back(GetCurrentThreadId());
        return true;
    }
    void Cleanup() override {}
    bool IsBusy() override { return writing || busyPolls.fetch_sub(1) > 0; }
    bool ImportMacro(const wchar_t*, IMouseConfig*) override { return false; }
    bool ExportMacro(const wchar_t*, CMacro*) override { return false; }
    bool HasMacro(CMacro*) override { return false; }
    bool ImportProfile(const wchar_t*, IMouseConfig*) override { return false; }
    bool ExportProfile(const wchar_t*, IMouseProfile*) override { return false; }
    bool HasProfile(IMouseProfile*) override { return false; }
    bool Sync(IMouseConfig*, int direction, SyncFlags flags) override
    {
        std::lock_guard<std::mutex> lock(syncLock);
        syncs.push_back({direction, flags});
        if (direction == SYNC_WRITE && syncResult) {
            ++pendingOutcomes;
            writing = holdWrites;
        }
        return syncResult;
    }
    WriteOutcome TakeWriteOutcome() override
    {
        if (writing || pendingOutcomes <= 0)
            return WriteOutcome::None;
        --pendingOutcomes;
        return writeOutcome;
    }
    std::vector<SyncCall> Syncs()
    {
        std::lock_guard<std::mutex> lock(syncLock);
        return syncs;
    }
    bool IsConnected() override { return connected; }
    bool GetFirmwareVersion(CString& out) override
    {
        ++firmwareAsks;
        if (firmwareKnown)
            out = firmware;
        return firmwareKnown;
    }
    bool GetSecondVersion(CString& out) override
    {
        if (secondVersionKnown)
            out = secondVersion;
        return secondVersionKnown;
    }
    bool IsReady() override { return true; }
    uint32_t GetProductId() override { return productId; }
    const wchar_t* GetModelName() override { return L""; }
    int GetDeviceProfileCount() override { return 0; }
    void AddObserver(HWND window) override { observers.push_back(window); }
    void RemoveObserver(HWND window) override { std::erase(observers, window); }
    CProgressMessenger* GetMessenger() override { return messenger; }

    void Attach(uint32_t product)
    {
        productId = product;
        connected = true;
    }
};

// The main window with the shell kept out of the way: what it would open is recorded.
class CTestMainWindow : public CMirtAppDlg {
public:
    using CMirtAppDlg::CMirtAppDlg;
    std::vector<std::wstring> opened;

protected:
    void ShellOpen(const std::wstring& target) override { opened.push_back(target); }
};

// Program folder (the assembled build/dist), name tables, English, the popup lists' template and the main window's
// class, once per process.
void PrepareProgramEnvironment();

// How the stand-in service is set before the program starts over it.
struct StandInOptions {
    bool dockReady = true;             // the charging dock reports itself ready
    std::optional<DWORD> linkDelayMs;  // how long the dock's link takes to come up; unset: the stand-in's own
};

// The main window over the fake device object (Open), or over the stand-in service through the program's own
// start-up (StartWith). Tests that make the main window run one at a time: its window class is the program's
// single-instance mark.
class MainWindowDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepareProgramEnvironment(); }
    void SetUp() override;
    void TearDown() override;

    // A modeless main window for the device as set up; false when it could not be made.
    bool Open();

    // The program's start over the stand-in: only that model attached, the stand-in set as m_standIn says, the
    // program's device object and its start-up read, and the main window, shown in front. False when any of it
    // failed.
    bool StartWith(DeviceTable::Model model);
    // The first half of StartWith: the stand-in with only that model attached, set as m_standIn says. What a test
    // prepares on the mouse comes after it, before Restart.
    bool PrepareStandIn(DeviceTable::Model model);
    // The program ended (when it ran) and started again against the stand-in as it is now.
    bool Restart();
    // What the program's start-up does before its main window: a new configuration, the device object and its
    // first read, and the start-up read (the dock's on a thread of its own, until the dock is ready).
    bool StartDeviceObject();
    // The window at the top left of the screen, shown and given the keyboard focus.
    bool ShowInFront();
    // The window gone; when the program's device object was in use, that too, as at the program's end.
    void Close();
    // Until the device layer has finished writing: no write, and no lighting or write-all thread waiting or running.
    bool WaitIdle(DWORD timeoutMs = 15000);

    CGUIItem* Item(size_t collection, int id) const { return m_window->BoundItem(collection, id); }
    // The item's own shown state, by its window or by its panel.
    static bool Visible(const CGUIItem* item);
    // Whether the item shows anything at all: it has a window, or its panel draws it.
    static bool OnScreen(const CGUIItem* item);
    // A real left click at the middle of the item's window (the main window shown first); a disabled or hidden
    // item takes none.
    void Click(const CGUIItem* item);
    void PumpFor(DWORD milliseconds);

    CFakeDevice m_device;
    IGenDevice* m_devicePtr = &m_device;  // the fake, or the program's device object once started
    DeviceTable::Model m_model = DeviceTable::Model::WirelessMouse;  // attached to the stand-in
    StandInOptions m_standIn;        // a fixture that needs other settings sets them in its constructor
    POINT m_lastClickPoint{-1, -1};  // on the screen
    ULONGLONG m_lastClickTime = 0;
    std::unique_ptr<CMirtConfig> m_config;
    std::unique_ptr<CTestMainWindow> m_window;

private:
    // As the program's: told of every new mouse object of the device layer; the main window, when there is one,
    // reads the new model on its own thread.
    static void OnModelChange(CMouse* mouse, void* fixture);
    bool ReadAtStart();

    CMouse* m_mouse = nullptr;  // the program's device object's newest mouse object
};

// A device-interface removal notification for a HID device with these ids.
struct InterfaceNotice {
    explicit InterfaceNotice(const wchar_t* name);
    std::vector<BYTE> bytes;
    DWORD_PTR Data() { return reinterpret_cast<DWORD_PTR>(bytes.data()); }
};

// Every visible top-level window of this thread other than the given one.
std::vector<HWND> OtherVisibleWindows(HWND except);
// Saves what the screen shows of the window as PNG; false when that failed.
bool SaveWindowPng(HWND window, const std::wstring& path);
// The state of the progress panel of a PROGRESSPANELITEM: its heading and percent as the panel's thread has them;
// false while the panel is hidden (or has no window yet).
bool ProgressPanelState(const CGUIItem* item, std::wstring& heading, int& percent);
// The stand-in service of this process with only that model attached; false when it cannot be reached.
bool AttachOnlyInService(DeviceTable::Model model);
// Writes a layout file into the temporary folder and returns its path.
std::wstring TempLayoutFile(const wchar_t* name, const char* content);

// Shared by the main window's tests: a scriptable device object, the program folder and language set up once,
// the main window made modeless (or run modally) from the real layout files, and screenshots.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MirtApp/MirtAppDlg.h"
#include "model/MirtConfig.h"
#include "model/device/IGenDevice.h"
#include "model/service/DeviceTable.h"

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
    bool GetSecondVersion(CString&) override { return false; }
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

// Program folder (the assembled build/dist), name tables, English and the main window's class, once per process.
void PrepareProgramEnvironment();

// Tests that make the main window run one at a time: its window class is the program's single-instance mark.
class MainWindowDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepareProgramEnvironment(); }
    void SetUp() override;
    void TearDown() override;

    // A modeless main window for the device as set up; false when it could not be made.
    bool Open();
    CGUIItem* Item(size_t collection, int id) const { return m_window->BoundItem(collection, id); }
    // The item's own shown state, by its window or by its panel.
    static bool Visible(const CGUIItem* item);
    // Whether the item shows anything at all: it has a window, or its panel draws it.
    static bool OnScreen(const CGUIItem* item);
    // WM_COMMAND from the item's window, as a click on it sends.
    void Click(const CGUIItem* item);
    void PumpFor(DWORD milliseconds);

    CFakeDevice m_device;
    IGenDevice* m_devicePtr = &m_device;
    std::unique_ptr<CMirtConfig> m_config;
    std::unique_ptr<CTestMainWindow> m_window;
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

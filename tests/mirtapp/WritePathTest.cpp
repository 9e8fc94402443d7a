// The main window's write path against the stand-in device service: the device object is a real CMouse, and what
// reached the device is read back from the service. Apply and OK with a failing write, the live lighting preview
// with Cancel and Apply, and lights that could not be read.
#include "tests/mirtapp/MainWindowSupport.h"

#include "MirtApp/MainWindowItemIds.h"
#include "devsim/DevSimControl.h"
#include "gui/base/GuiVocabulary.h"
#include "model/device/ModelTable.h"
#include "model/device/Mouse.h"
#include "model/device/ServiceAccess.h"
#include "model/device/ServiceDevice.h"
#include "tests/support/DevSimCalls.h"
#include "tests/support/RealInput.h"

#include <functional>

using namespace mainwnd_ids;

namespace {

constexpr uint32_t kWireless = DeviceTable::kWirelessMouseProductId;
constexpr uint32_t kWired = DeviceTable::kWiredMouseProductId;

// The scroll-wheel light of the wireless mouse's active profile, as the service holds it.
ComPtr<ILed> DeviceScrollLight()
{
    ComPtr<IDevice> device = FindServiceDevice(DeviceTable::kWirelessMouseProductId);
    ComPtr<IProfileManager> manager;
    ComPtr<IDeviceProfile> active;
    ComPtr<ILedCollection> lights;
    if (!GetFeature(device.Get(), manager) || FAILED(manager->GetActiveProfile(active.GetAddressOf())) ||
        !GetFeature(active.Get(), lights))
        return {};
    ComPtr<ILed> led;
    for (DWORD i = 0; SUCCEEDED(lights->GetLed(i, led.GetAddressOf())); ++i) {
        DWORD id = 0;
        if (SUCCEEDED(led->GetId(&id)) && id == kLedScrollWheel)
            return led;
    }
    return {};
}

struct DeviceLight {
    COLORREF colour = 0;
    DWORD brightness = 0;
    bool operator==(const DeviceLight&) const = default;
};

DeviceLight ReadDeviceLight()
{
    DeviceLight light;
    ComPtr<ILed> led = DeviceScrollLight();
    ComPtr<ILedColor> colour;
    ComPtr<ILedBrightness> brightness;
    if (led && SUCCEEDED(led.As(colour)))
        (void)colour->GetColor(&light.colour);
    if (led && SUCCEEDED(led.As(brightness)))
        (void)brightness->GetBrightness(&light.brightness);
    return light;
}

void WriteDeviceLight(const DeviceLight& light)
{
    ComPtr<ILed> led = DeviceScrollLight();
    ComPtr<ILedColor> colour;
    ComPtr<ILedBrightness> brightness;
    ASSERT_TRUE(led && SUCCEEDED(led.As(colour)) && SUCCEEDED(led.As(brightness)));
    ASSERT_HRESULT_SUCCEEDED(colour->SetColor(light.colour));
    ASSERT_HRESULT_SUCCEEDED(brightness->SetBrightness(light.brightness));
}

DWORD DeviceAccelerationLevel()
{
    ComPtr<IAcceleration> acceleration;
    DWORD level = 0;
    if (GetFeature(FindServiceDevice(DeviceTable::kWirelessMouseProductId).Get(), acceleration))
        (void)acceleration->GetLevel(&level);
    return level;
}

class WritePathDesktop : public MainWindowDesktop {
protected:
    void SetUp() override
    {
        MainWindowDesktop::SetUp();
        PrepareProgramEnvironment();
        ASSERT_TRUE(AttachOnlyInService(DeviceTable::Model::WirelessMouse));
        ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_DevSimControl, nullptr, CLSCTX_INPROC_SERVER,
                                                  __uuidof(IDevSimControl), m_control.GetVoidAddress()));
        WriteDeviceLight(kStored);
    }
    void TearDown() override
    {
        MainWindowDesktop::TearDown();
        if (m_mouse) {
            EXPECT_TRUE(m_mouse->WaitForWorker(10000));
        }
        m_mouse.reset();
        if (m_control)
            (void)m_control->ClearFailures();
    }

    // The start-up read of the program, then the main window over the real device object.
    bool OpenOnDevice()
    {
        m_config = std::make_unique<CMirtConfig>();
        m_mouse = std::make_unique<CMouse>(&g_modelTable[0]);
        m_devicePtr = m_mouse.get();
        (void)m_mouse->ReadAll(m_config.get());
        (void)m_mouse->Sync(m_config.get(), SYNC_READ, SYNC_STARTUP_READ);
        if (!Open())
            return false;
        m_window->ShowWindow(SW_SHOW);
        // Opened on the device: bound, read and not changed (no no-mouse popup on its way).
        return Item(COLL_MAIN, BUTTON_APPLY) != nullptr && m_window->ModelBit() == MODEL_BIT_WIRELESS &&
               !m_window->IsNoDeviceTimerStarted();
    }
    void Fail(const wchar_t* method) { ASSERT_HRESULT_SUCCEEDED(m_control->SetFailure(method, -1)); }
    // Pumps this thread's messages until the condition holds; false when it never did.
    bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000)
    {
        const ULONGLONG end = GetTickCount64() + timeoutMs;
        while (!condition()) {
            if (GetTickCount64() > end)
                return false;
            PumpFor(10);
        }
        return true;
    }
    bool WriteSettled()
    {
        return PumpUntil([&] { return !m_window->IsWriting() && !m_mouse->IsBusy(); }, 10000);
    }
    bool ApplyEnabled()
    {
        CGUIItem* apply = Item(COLL_MAIN, BUTTON_APPLY);
        return apply != nullptr && IsWindowEnabled(apply->m_hItemWnd) != FALSE;
    }
    // The main page's progress panel: shown, and its heading.
    bool PanelShown(std::wstring& heading)
    {
        int percent = 0;
        return ProgressPanelState(Item(COLL_MAIN, PROG_PANEL_ITEM_MAINPAGE), heading, percent);
    }
    // An edit of the lighting page: the current profile's light 0, shown on the device at once.
    void PreviewLight(const DeviceLight& light)
    {
        m_config->SetLedColor(0, light.colour, nullptr);
        m_config->SetLedBrightness(0, light.brightness, nullptr);
        m_config->SetLedEffect(0, 0, nullptr);
        m_window->MarkDirty();
        (void)m_window->StartLightingApplyThread();
    }
    void CloseWithCancel()
    {
        Click(Item(COLL_MAIN, BUTTON_CANCEL));
        PumpFor(50);  // the posted close, which puts back what was previewed
        ASSERT_TRUE(m_window->ServiceThreads().WaitForThreads(5000));
    }

    static constexpr DeviceLight kStored{RGB(0x20, 0xA0, 0x40), 70};
    ComPtr<IDevSimControl> m_control;
    std::unique_ptr<CMouse> m_mouse;
};

// A write that fails half-way is never shown as written: the window stays changed with Apply enabled and the
// progress panel says so; the next Apply, with the device well again, writes.
TEST_F(WritePathDesktop, AWriteThatFailsHalfWayIsReportedAndApplyStaysEnabled)
{
    ASSERT_TRUE(OpenOnDevice());
    const DWORD before = DeviceAccelerationLevel();
    m_config->SetAccelerationLevel(before == 8 ? 7 : 8, nullptr);
    const DWORD wanted = m_config->GetAccelerationLevel(nullptr);
    m_window->MarkDirty();
    Fail(L"IAcceleration::SetLevel");
    Click(Item(COLL_MAIN, BUTTON_APPLY));
    std::wstring heading;
    EXPECT_TRUE(PanelShown(heading) || m_window->IsChanged()) << "the write is on its way or already failed";
    ASSERT_TRUE(WriteSettled());
    EXPECT_TRUE(m_window->IsChanged());
    EXPECT_TRUE(ApplyEnabled());
    PumpFor(100);  // the panel's thread takes its heading
    ASSERT_TRUE(PanelShown(heading));
    EXPECT_EQ(heading, L"Writing to device failed");
    EXPECT_EQ(DeviceAccelerationLevel(), before);
    const std::wstring shot = std::wstring(VESK_DIST_DIR) + L"\\..\\screenshots\\main-window-write-failed.png";
    EXPECT_TRUE(SaveWindowPng(m_window->GetSafeHwnd(), shot));

    ASSERT_HRESULT_SUCCEEDED(m_control->ClearFailures());
    Click(Item(COLL_MAIN, BUTTON_APPLY));
    ASSERT_TRUE(WriteSettled());
    EXPECT_FALSE(m_window->IsChanged());
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(DeviceAccelerationLevel(), wanted);
    PumpFor(100);
    EXPECT_FALSE(PanelShown(heading)) << "hidden once written";
}

// OK closes only once the settings are written: a failing write keeps the window open, changed.
TEST_F(WritePathDesktop, OkWithAFailingWriteKeepsTheWindowOpen)
{
    ASSERT_TRUE(OpenOnDevice());
    m_config->SetLowBatteryThreshold(15);
    m_window->MarkDirty();
    Fail(L"IPowerSettings::SetLowBatteryThreshold");
    Click(Item(COLL_MAIN, BUTTON_OK));
    ASSERT_TRUE(WriteSettled());
    PumpFor(100);
    EXPECT_TRUE(m_window->IsWindowVisible());
    EXPECT_TRUE(m_window->IsChanged());
    EXPECT_TRUE(ApplyEnabled());

    ASSERT_HRESULT_SUCCEEDED(m_control->ClearFailures());
    Click(Item(COLL_MAIN, BUTTON_OK));
    EXPECT_TRUE(PumpUntil([&] { return !m_window->IsWindowVisible(); }, 10000)) << "written, then closed";
}

// The lighting page's edits show on the device at once; Cancel puts the stored lights back, Apply keeps the new.
TEST_F(WritePathDesktop, CancelPutsPreviewedLightsBackAndApplyKeepsThem)
{
    static constexpr DeviceLight kPreview{RGB(0x10, 0x20, 0xF0), 40};
    ASSERT_TRUE(OpenOnDevice());
    PreviewLight(kPreview);
    EXPECT_TRUE(PumpUntil([] { return ReadDeviceLight() == kPreview; }, 1000)) << "within a second";
    CloseWithCancel();
    EXPECT_TRUE(PumpUntil([] { return ReadDeviceLight() == kStored; }, 2000));
    EXPECT_EQ(ReadDeviceLight(), kStored);
    m_window->DestroyWindow();

    ASSERT_TRUE(OpenOnDevice());
    PreviewLight(kPreview);
    ASSERT_TRUE(PumpUntil([] { return ReadDeviceLight() == kPreview; }, 1000));
    Click(Item(COLL_MAIN, BUTTON_APPLY));
    ASSERT_TRUE(WriteSettled());
    EXPECT_FALSE(m_window->IsChanged());
    CloseWithCancel();  // nothing is changed: nothing is put back
    PumpFor(200);
    EXPECT_EQ(ReadDeviceLight(), kPreview);
}

// Lights that could not be read are never written back: with the colour read failing from the start, the
// configuration holds a default colour, and Cancel leaves the device's own colour alone.
TEST_F(WritePathDesktop, CancelNeverWritesBackLightsThatCouldNotBeRead)
{
    Fail(L"GetColor");
    ASSERT_TRUE(OpenOnDevice());
    m_config->SetAccelerationLevel(9, nullptr);  // any edit: Cancel then re-reads and restores
    m_window->MarkDirty();
    const CDevSimCalls calls(m_control.Get());
    calls.Clear();
    CloseWithCancel();
    PumpFor(200);
    ASSERT_HRESULT_SUCCEEDED(m_control->ClearFailures());
    EXPECT_FALSE(calls.Called(L"SetColor")) << calls.Narrow();
    EXPECT_EQ(ReadDeviceLight(), kStored);
}

// While a write runs the progress panel says so; a second Apply meanwhile hands over nothing (one write at a
// time); the panel goes once the device layer reports the write done.
TEST_F(MainWindowDesktop, TheProgressPanelShowsTheWriteUntilItIsDone)
{
    m_device.Attach(kWired);
    m_device.holdWrites = true;
    ASSERT_TRUE(Open());
    m_window->ShowWindow(SW_SHOW);
    m_window->MarkDirty();
    Click(Item(COLL_MAIN, BUTTON_APPLY));
    m_window->MarkDirty();
    Click(Item(COLL_MAIN, BUTTON_APPLY));
    PumpFor(200);
    std::wstring heading;
    int percent = -1;
    EXPECT_TRUE(ProgressPanelState(Item(COLL_MAIN, PROG_PANEL_ITEM_MAINPAGE), heading, percent));
    EXPECT_EQ(heading, L"Writing to device ...");
    EXPECT_EQ(m_device.Syncs().size(), 2u) << "the keys read and one write";
    EXPECT_TRUE(SaveWindowPng(m_window->GetSafeHwnd(),
                              std::wstring(VESK_DIST_DIR) + L"\\..\\screenshots\\main-window-writing.png"));
    EXPECT_TRUE(m_window->IsChanged()) << "the edit after the hand-over is not in the write";

    m_device.writing = false;
    PumpFor(200);
    EXPECT_FALSE(ProgressPanelState(Item(COLL_MAIN, PROG_PANEL_ITEM_MAINPAGE), heading, percent));
    EXPECT_TRUE(m_window->IsChanged());
}

// OK pressed while an earlier Apply's write still runs (a real device's write, or the dock's, can take a while):
// the edits made after that Apply are written too before the window closes, and it closes only once they are.
TEST_F(MainWindowDesktop, OkDuringAWriteAlsoWritesTheEditsMadeAfterIt)
{
    m_device.Attach(kWireless);
    m_device.holdWrites = true;
    ASSERT_TRUE(Open());
    m_window->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_window->ShowWindow(SW_SHOW);
    PumpFor(200);
    ASSERT_TRUE(FocusWindow(m_window->GetSafeHwnd()));
    const auto clickItem = [&](size_t collection, const wchar_t* name) {
        CGUIItem* item = m_window->Collection(collection).FindItem(GetItemIdByName(name));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(ClickWindow(item->m_hItemWnd));
        PumpFor(GetDoubleClickTime() + 100);
    };
    const auto writes = [&] {
        size_t count = 0;
        for (const CFakeDevice::SyncCall& call : m_device.Syncs())
            count += call.direction == SYNC_WRITE ? 1 : 0;
        return count;
    };
    clickItem(COLL_MAIN, L"BUTTON_ADJUSTPERFORMANCE");
    clickItem(COLL_ADJUST_PERFORMANCE, L"BUTTON_RATE3");
    ASSERT_TRUE(m_window->IsChanged());
    clickItem(COLL_MAIN, L"BUTTON_APPLY");
    ASSERT_EQ(writes(), 1u);
    ASSERT_TRUE(m_window->IsWriting());

    // While that write runs: another edit, then OK.
    clickItem(COLL_ADJUST_PERFORMANCE, L"BUTTON_ENABLEACCELERATION");
    clickItem(COLL_MAIN, L"BUTTON_OK");
    EXPECT_TRUE(m_window->IsWindowVisible()) << "the write is not done";
    m_device.writing = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            PumpFor(20);
            return writes() == 2;
        },
        5000))
        << "the edit after the first write is written";
    EXPECT_TRUE(m_window->IsWindowVisible()) << "open until the second write is done";
    m_device.writing = false;
    EXPECT_TRUE(WaitUntil(
        [&] {
            PumpFor(20);
            return !m_window->IsWindowVisible();
        },
        5000));
    EXPECT_EQ(writes(), 2u);
}

// The device layer's progress reaches the panel only from the device's own messenger.
TEST_F(MainWindowDesktop, TheDevicesProgressIsRelayedToThePanel)
{
    CProgressMessenger own, other;
    m_device.messenger = &own;
    m_device.Attach(kWireless);
    ASSERT_TRUE(Open());
    m_window->SendMessage(UM_PROGRESS, reinterpret_cast<WPARAM>(&other), 77);
    PumpFor(50);
    std::wstring heading;
    int percent = -1;
    (void)ProgressPanelState(Item(COLL_MAIN, PROG_PANEL_ITEM_MAINPAGE), heading, percent);
    EXPECT_EQ(percent, 0);
    m_window->SendMessage(UM_PROGRESS, reinterpret_cast<WPARAM>(&own), 42);
    PumpFor(50);
    (void)ProgressPanelState(Item(COLL_MAIN, PROG_PANEL_ITEM_MAINPAGE), heading, percent);
    EXPECT_EQ(percent, 42);
}

}  // namespace

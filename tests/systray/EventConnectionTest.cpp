// The event sinks, their connections on the stand-in's sources, and the connection table.
#include "SysTrayTestSupport.h"

#include "SysTray/DeviceEventTable.h"
#include "SysTray/DeviceManager.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

struct CRecordingHandler : IDpiEventHandler, IProfileEventHandler, ILaunchAppEventHandler, IMacroEventHandler {
    std::vector<std::wstring> events;
    void OnDpiChanged(DWORD x, DWORD y, DWORD max) override
    {
        events.push_back(L"dpi " + std::to_wstring(x) + L" " + std::to_wstring(y) + L" " + std::to_wstring(max));
    }
    void OnProfileChanged(DWORD) override { events.push_back(L"profile"); }
    void OnLaunchApp(DWORD kind, const wchar_t* path) override
    {
        events.push_back(L"launch " + std::to_wstring(kind) + L" " + path);
    }
    void OnRecordingStarted(int productId) override { events.push_back(L"started " + std::to_wstring(productId)); }
    void OnRecordingStopped(int productId) override { events.push_back(L"stopped " + std::to_wstring(productId)); }
    void OnRecordingCancelled(int productId) override { events.push_back(L"cancelled " + std::to_wstring(productId)); }
    void OnRecordingCompleted(int productId, DWORD notRead, DWORD keyId) override
    {
        events.push_back(L"completed " + std::to_wstring(productId) + L" " + std::to_wstring(notRead) + L" " +
                         std::to_wstring(keyId));
    }
};

}  // namespace

TEST(EventSinkTest, AnswersItsOwnInterfaceAndDiesWithItsLastReference)
{
    CRecordingHandler handler;
    auto* sink = new CProfileEventSink(&handler);
    // Not null at the start, so the check below shows that a refused query writes null.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(sink->QueryInterface(__uuidof(_IDPIEvents), &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(sink->QueryInterface(__uuidof(_IProfileManagerEvents), &out), S_OK);
    EXPECT_EQ(out, static_cast<_IProfileManagerEvents*>(sink));
    ASSERT_EQ(sink->QueryInterface(IID_IUnknown, &out), S_OK);
    // The sink starts with one reference and the two successful queries add one each, making 3;
    // the refused query added none. The releases must therefore return 2, 1 and, after the last
    // use, 0, when the sink is gone.
    EXPECT_EQ(sink->Release(), 2u);
    EXPECT_EQ(sink->Release(), 1u);
    EXPECT_EQ(sink->OnActiveProfileChanged(3), S_OK);
    EXPECT_EQ(handler.events, std::vector<std::wstring>{L"profile"});
    EXPECT_EQ(sink->Release(), 0u);

    CLaunchAppEventSink orphan(nullptr);  // a sink without a handler only answers
    EXPECT_EQ(orphan.OnApplicationEvent(1, L"C:\\x.exe"), S_OK);
    orphan.AddRef();  // kept alive: it lives on the stack
}

TEST(EventSinkTest, MacroEventsArriveInTheHandlersOrderThroughTheComSlots)
{
    CRecordingHandler handler;
    auto* sink = new CMacroEventSink(&handler);
    sink->SetProductId(42);
    _IOTFMacroRecordingEvents* events = sink;
    // Called through the interface, as the service calls it: slot 3 is completed, slot 4 cancelled.
    events->OnRecordingStarted();
    events->OnRecordingStopped();
    events->OnRecordingCompleted(5, 77);
    events->OnRecordingCancelled();
    EXPECT_EQ(handler.events,
              (std::vector<std::wstring>{L"started 42", L"stopped 42", L"completed 42 5 77", L"cancelled 42"}));
    sink->Release();
}

using EventConnectionTest = TrayTest;

TEST_F(EventConnectionTest, EventsReachTheHandlerOnTheAdvisingThreadUntilTheConnectionGoes)
{
    CRecordingHandler handler;
    CDeviceManager client;
    client.CollectAttachedDevices();
    auto dpi = client.CreateDpiConnection(kWirelessId, &handler);
    auto profile = client.CreateProfileConnection(kWirelessId, &handler);
    auto launch = client.CreateLaunchAppConnection(kWirelessId, &handler);
    ASSERT_TRUE(dpi && profile && launch);

    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventDpi, 800, 1600, nullptr));
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventApplication, 1, 0, L"C:\\games\\run.exe"));
    Activate(2);
    ASSERT_TRUE(PumpUntil([&] { return handler.events.size() >= 3; }, 5000));
    const std::wstring max = std::to_wstring(dpi->m_dpiMax);
    EXPECT_EQ(handler.events[0], L"dpi 800 1600 " + max) << "the event carries its device's maximum";
    EXPECT_EQ(handler.events[1], L"launch 1 C:\\games\\run.exe");
    EXPECT_EQ(handler.events[2], L"profile");

    handler.events.clear();
    dpi.reset();
    profile.reset();
    launch.reset();
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventDpi, 400, 400, nullptr));
    Activate(1);
    PumpMessagesFor(300);
    EXPECT_TRUE(handler.events.empty()) << "unadvised";
}

TEST_F(EventConnectionTest, TheChosenDevicesConnectionsHearOnlyThatDevice)
{
    AttachOnly({Model::WirelessMouse, Model::WiredMouse});
    struct Row {
        const char* name;
        int asked;
        Model chosen;
        Model other;
        DWORD profile;  // made active on both models: a profile not active yet, so that the change is an event
    };
    for (const Row& row : {Row{"the preferred device", 0, Model::WirelessMouse, Model::WiredMouse, 1},
                           Row{"the wired mouse asked for", kWiredId, Model::WiredMouse, Model::WirelessMouse, 2}}) {
        SCOPED_TRACE(row.name);
        CRecordingHandler handler;
        CDeviceManager client(row.asked);
        auto dpi = client.CreateDpiConnection(&handler);
        auto profile = client.CreateProfileConnection(&handler);
        auto launch = client.CreateLaunchAppConnection(&handler);
        auto macro = client.CreateMacroConnection(&handler);
        ASSERT_TRUE(dpi && profile && launch && macro);
        // The other device's events come first: none of them may arrive.
        for (Model model : {row.other, row.chosen}) {
            const DWORD m = static_cast<DWORD>(model);
            ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(m, kSimEventDpi, 800, 1600, nullptr));
            ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(m, kSimEventApplication, 1, 0, L"C:\\run.exe"));
            ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(m, kSimEventRecordStarted, 0, 0, nullptr));
            ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(m, kSimEventRecordCompleted, 0, 2, nullptr));
            Activate(row.profile, model);
        }
        ASSERT_TRUE(PumpUntil([&] { return handler.events.size() >= 5; }, 5000));
        PumpMessagesFor(200);
        const std::wstring id = std::to_wstring(client.GetProductId());
        std::vector<std::wstring> expected = {L"dpi 800 1600 " + std::to_wstring(dpi->m_dpiMax),
                                              L"launch 1 C:\\run.exe", L"started " + id, L"completed " + id + L" 0 2",
                                              L"profile"};
        std::sort(expected.begin(), expected.end());
        std::sort(handler.events.begin(), handler.events.end());
        EXPECT_EQ(handler.events, expected);
    }
}

TEST_F(EventConnectionTest, TheRangeIsZeroWhenItCannotBeRead)
{
    // A failed range read does not stop the connection, so code that scales by m_dpiMax has to
    // allow for 0.
    Fail(L"GetDpiRange");
    CRecordingHandler handler;
    CDeviceManager client;
    client.CollectAttachedDevices();
    auto dpi = client.CreateDpiConnection(kWirelessId, &handler);
    ASSERT_TRUE(dpi);
    EXPECT_EQ(dpi->m_dpiMin, 0u);
    EXPECT_EQ(dpi->m_dpiMax, 0u);
    EXPECT_EQ(dpi->m_dpiStep, 0u);
    EXPECT_NE(dpi->GetCookie(), 0u) << "still advised";
}

TEST_F(EventConnectionTest, ASourceWithoutConnectionPointsGivesNoAdvise)
{
    ComPtr<IDevice> device = Device(Model::WirelessMouse);
    ComPtr<IPowerStatus> power;  // not a connection-point container
    ASSERT_HRESULT_SUCCEEDED(device->GetFeature(__uuidof(IPowerStatus), power.GetVoidAddress()));
    CRecordingHandler handler;
    // Construction reports no error; a cookie of 0 is the sign that nothing was advised.
    CEventConnection<CProfileEventSink, IPowerStatus, _IProfileManagerEvents> connection(power.Get(), &handler);
    EXPECT_EQ(connection.GetCookie(), 0u);
}

TEST_F(EventConnectionTest, TheTableConnectsEachAttachedProductOnce)
{
    CRecordingHandler handler;
    CDeviceEventTable table(DeviceEventHandlers{&handler, &handler, &handler, &handler});
    // The dock is added here but not attached below, which gives the table one product it cannot
    // connect.
    for (int id : {kWirelessId, kDockId, kWiredId})
        table.AddProduct(id);
    AttachOnly({Model::WirelessMouse, Model::WiredMouse});

    // The tick count moves in steps of several milliseconds: the precise clock measures the wait.
    const auto start = std::chrono::steady_clock::now();
    table.Subscribe(true);
    // 90 rather than 100 allows for a wait that ends slightly early.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90))
        << "the one product not attached waits 100 ms";
    // Two attached products with four connections each, one for each handler passed in: 2 * 4 = 8.
    EXPECT_EQ(table.ConnectionCount(), 8);
    EXPECT_EQ(table.Find(kWirelessId)->productId, kWirelessId);
    EXPECT_EQ(table.Find(kDockId)->productId, 0);
    EXPECT_FALSE(table.Find(kDockId)->dpi);
    // Kept only to compare addresses after the second Subscribe.
    const CDpiEventConnection* first = table.Find(kWirelessId)->dpi.get();

    table.Subscribe(true);
    EXPECT_EQ(table.ConnectionCount(), 8);
    EXPECT_EQ(table.Find(kWirelessId)->dpi.get(), first) << "a held connection is not made again";

    // Wireless goes, wired stays. The next Subscribe clears the wireless row's product id but
    // leaves its four connections, so the count is still 4 + 4. The id, not the count, tells
    // whether a product is there.
    AttachOnly({Model::WiredMouse});
    table.Subscribe(true);
    EXPECT_EQ(table.Find(kWirelessId)->productId, 0);
    EXPECT_EQ(table.ConnectionCount(), 8) << "a product gone keeps its connections until a disconnect";

    // This also drops the connections left over from the wireless mouse, so the count falls from 8
    // to 0.
    table.Subscribe(false);
    EXPECT_EQ(table.ConnectionCount(), 0);
    EXPECT_EQ(table.Find(kWiredId)->productId, 0);
}

#include "ServiceThreadTestSupport.h"

#include "model/device/Mouse.h"
#include "model/device/ServiceAccess.h"
#include "platform/SingleLock.h"

#include <memory>

namespace {

// The main window's service threads over the wireless mouse, read as at start-up.
class ServiceThreads : public ServiceThreadTest {
protected:
    void SetUp() override
    {
        ServiceThreadTest::SetUp();
        AttachOnly({Model::WirelessMouse});
        ASSERT_TRUE(ReadFully(m_mouse, m_config));
        m_context = std::make_unique<CServiceThreadContext>(&m_config, &m_mouse);
        m_context->SetModelBit(MODEL_BIT_WIRELESS);
    }
    void TearDown() override
    {
        m_context.reset();
        EXPECT_TRUE(WaitIdle(m_mouse));
        ServiceThreadTest::TearDown();
    }

    void SetColour(COLORREF colour)
    {
        m_config.SetLedColor(0, colour, nullptr);
        m_config.SetLedEffect(0, kEffectSteady, nullptr);
    }
    COLORREF DeviceColour() { return LightOf(Model::WirelessMouse, kLedScrollWheel).colour; }

    CMouse m_mouse{Row(Model::WirelessMouse)};
    CMirtConfig m_config;
    std::unique_ptr<CServiceThreadContext> m_context;  // goes first: its threads use the mouse and configuration
};

TEST_F(ServiceThreads, LightingThreadShowsTheCurrentProfilesLightsOnTheDevice)
{
    m_config.SetLedColor(0, RGB(0, 0, 255), nullptr);
    m_config.SetLedBrightness(0, 29, nullptr);
    m_config.SetLedEffect(0, kEffectSteady, nullptr);
    m_config.SetLedOn(0, false, nullptr);
    ASSERT_TRUE(m_context->StartLightingApply());
    ExpectThreadsEnd(*m_context);
    EXPECT_EQ(LightOf(Model::WirelessMouse, kLedScrollWheel), (DeviceLight{1, RGB(0, 0, 255), 29, kEffectSteady}));
    EXPECT_EQ(m_context->GetThreadCount(), 0);
}

// Every start reads the lights; a thread that waited behind others sends the newest ones, also those of a start
// that was refused, so the device never ends on an older edit.
TEST_F(ServiceThreads, WaitingLightingThreadsSendTheNewestLights)
{
    {
        CSingleLock hold(&m_context->GetDeviceMutex(), true);
        for (COLORREF colour : {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0)}) {
            SetColour(colour);
            ASSERT_TRUE(m_context->StartLightingApply());
        }
        SetColour(RGB(0, 0, 4));
        EXPECT_FALSE(m_context->StartLightingApply()) << "three wait already";
    }
    ExpectThreadsEnd(*m_context);
    EXPECT_EQ(DeviceColour(), RGB(0, 0, 4));
}

// Lighting and write-all threads share the count of three; the status thread does not count. A refused start
// leaves the device alone and the count unchanged.
TEST_F(ServiceThreads, AFourthLightingOrWriteAllThreadIsRefused)
{
    const COLORREF before = DeviceColour();
    {
        CSingleLock hold(&m_context->GetDeviceMutex(), true);
        SetColour(RGB(0, 128, 0));
        ASSERT_TRUE(m_context->StartLightingApply());
        ASSERT_TRUE(m_context->StartWriteAll());
        ASSERT_TRUE(m_context->StartLightingApply());
        EXPECT_EQ(m_context->GetThreadCount(), 3);
        EXPECT_FALSE(m_context->StartLightingApply());
        EXPECT_FALSE(m_context->StartWriteAll());
        EXPECT_EQ(m_context->GetThreadCount(), 3);
        EXPECT_TRUE(m_context->StartStatusPoll());
        Sleep(100);
        EXPECT_EQ(DeviceColour(), before) << "nothing reaches the device while the mutex is held";
    }
    ExpectThreadsEnd(*m_context);
    EXPECT_EQ(m_context->GetThreadCount(), 0);
    EXPECT_TRUE(m_context->StartLightingApply()) << "slots are free again";
    ExpectThreadsEnd(*m_context);
    EXPECT_EQ(DeviceColour(), RGB(0, 128, 0));
}

// All three threads wait for the window's device mutex before they touch the service or the device layer.
TEST_F(ServiceThreads, AllThreeWaitForTheDeviceMutex)
{
    ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(42, kCharging));
    m_config.SetPollingRate(0, nullptr);
    SetColour(RGB(0, 64, 128));
    constexpr UINT kReady = WM_APP + 78;
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    m_context->SetWriteAllTarget(window, kReady);
    {
        CSingleLock hold(&m_context->GetDeviceMutex(), true);
        ASSERT_TRUE(m_context->StartLightingApply());
        ASSERT_TRUE(m_context->StartWriteAll());
        ASSERT_TRUE(m_context->StartStatusPoll());
        Sleep(300);
        EXPECT_TRUE(m_context->IsStatusPollRunning());
        EXPECT_EQ(m_context->GetThreadCount(), 2);
        EXPECT_FALSE(m_context->BatteryReceived());
        MSG msg;
        EXPECT_FALSE(PeekMessageW(&msg, window, kReady, kReady, PM_NOREMOVE)) << "the write-all thread waits";
        EXPECT_NE(DeviceColour(), RGB(0, 64, 128));
    }
    ExpectThreadsEnd(*m_context);
    EXPECT_FALSE(m_context->IsStatusPollRunning());
    EXPECT_TRUE(m_context->BatteryReceived());
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, window, kReady, kReady, PM_REMOVE)) << "the write was handed back";
    DestroyWindow(window);
    EXPECT_FALSE(m_context->TakeWriteAllFailure());
    ASSERT_TRUE(m_mouse.Sync(&m_config, SYNC_WRITE, SYNC_WRITE_ALL));
    EXPECT_TRUE(WaitIdle(m_mouse));
    EXPECT_EQ(DeviceColour(), RGB(0, 64, 128));
    ComPtr<IPollingRate> rate;
    DWORD code = 0;
    ASSERT_TRUE(GetFeature(Device(Model::WirelessMouse).Get(), rate));
    ASSERT_HRESULT_SUCCEEDED(rate->GetRate(&code));
    EXPECT_EQ(code, static_cast<DWORD>(kRate125Hz)) << "the write-all thread wrote the configuration";
}

// Nothing a thread uses may go while it still runs: the context waits for every thread it started.
TEST_F(ServiceThreads, TheContextOutlivesItsThreads)
{
    SetColour(RGB(9, 9, 9));
    CSingleLock hold(&m_context->GetDeviceMutex(), true);
    ASSERT_TRUE(m_context->StartLightingApply());
    EXPECT_FALSE(m_context->WaitForThreads(100));
    ASSERT_TRUE(hold.Unlock());
    m_context.reset();
    EXPECT_EQ(DeviceColour(), RGB(9, 9, 9)) << "the thread had done its work when the context went";
}

// A thread that does not end in time (here: held behind the mutex) keeps its context: Release leaves it to the
// process exit instead of freeing it under the thread, and says so.
TEST_F(ServiceThreads, ReleaseWaitsWithALimitAndLeavesARunningThreadItsContext)
{
    SetColour(RGB(7, 7, 7));
    CServiceThreadContext* left = m_context.get();
    {
        CSingleLock hold(&m_context->GetDeviceMutex(), true);
        ASSERT_TRUE(m_context->StartLightingApply());
        const ULONGLONG start = GetTickCount64();
        EXPECT_FALSE(CServiceThreadContext::Release(std::move(m_context), 300));
        EXPECT_LT(GetTickCount64() - start, 3000u);
        EXPECT_TRUE(CServiceThreadContext::AnyLeftRunning());
    }
    EXPECT_TRUE(left->WaitForThreads(10000)) << "the thread ends on the context it was given";
    EXPECT_EQ(DeviceColour(), RGB(7, 7, 7));
    EXPECT_TRUE(CServiceThreadContext::Release(std::unique_ptr<CServiceThreadContext>(left), 1000));
}

}  // namespace

#include "ServiceThreadTestSupport.h"

#include "platform/SingleLock.h"

#include <array>

namespace {

using ::testing::NiceMock;

class StatusPollThread : public ServiceThreadTest {
protected:
    void SetUp() override
    {
        ServiceThreadTest::SetUp();
        m_config.InitBatteryRange();
    }

    // One status run for this model bit.
    void Poll(int modelBit = MODEL_BIT_WIRELESS)
    {
        // Set before the start, because StartStatusPoll decides by this bit whether to start at
        // all.
        m_context.SetModelBit(modelBit);
        ASSERT_TRUE(m_context.StartStatusPoll());
        ExpectThreadsEnd(m_context);
    }
    CString Firmware()
    {
        CString text;
        // The placeholder keeps "no version received" apart from a text the service delivered.
        return m_context.GetFirmwareText(text) ? text : CString(L"(none)");
    }

    CMirtConfig m_config;
    NiceMock<MockGenDevice> m_device;  // the status thread talks to the service only
    // Declared last: it holds pointers to the two members above, so it is built after them and
    // destroyed before them.
    CServiceThreadContext m_context{&m_config, &m_device};
};

TEST_F(StatusPollThread, ReadsBatteryAndFirmwareOfTheWirelessMouse)
{
    AttachOnly({Model::WirelessMouse});
    ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(57, kCharging));
    EXPECT_FALSE(m_context.StoreBatteryReading()) << "no reading yet";
    Poll();
    EXPECT_TRUE(m_context.BatteryReceived());
    EXPECT_EQ(m_config.GetBatteryLevel(), 0u) << "the thread leaves the configuration to the window";
    ASSERT_TRUE(m_context.StoreBatteryReading());
    EXPECT_EQ(m_config.GetBatteryLevel(), 57u);
    EXPECT_EQ(m_config.GetChargingState(), kCharging);
    EXPECT_TRUE(m_context.FirmwareReceived());
    EXPECT_EQ(Firmware(), L"1.05");
}

TEST_F(StatusPollThread, ChargingStatesOtherThanOnBatteryOrChargingAreStoredAsTwo)
{
    AttachOnly({Model::WirelessMouse});
    // 0, 1 and 2 pass through unchanged, while 3 and 77 both become 2. One context serves all
    // rows, so each row must replace the reading of the row before.
    constexpr std::array<std::pair<DWORD, int32_t>, 5> states = {{{0, 0}, {1, 1}, {2, 2}, {3, 2}, {77, 2}}};
    for (const auto& [service, stored] : states) {
        SCOPED_TRACE(service);
        ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(30, service));
        Poll();
        ASSERT_TRUE(m_context.StoreBatteryReading());
        EXPECT_EQ(m_config.GetChargingState(), stored);
    }
}

// The dock reports 0.0 until its wireless link is up; every run asks again until a version arrives, and then
// no longer.
TEST_F(StatusPollThread, DockFirmwareIsAskedForUntilTheLinkIsUp)
{
    AttachOnly({Model::ChargingDock});
    ASSERT_HRESULT_SUCCEEDED(m_control->SetDockReady(FALSE));
    Poll(MODEL_BIT_DOCK);
    EXPECT_TRUE(m_context.BatteryReceived());
    EXPECT_FALSE(m_context.FirmwareReceived());
    EXPECT_EQ(Firmware(), L"(none)");

    ASSERT_HRESULT_SUCCEEDED(m_control->SetDockReady(TRUE));
    // Without a link delay the very next run gets the version, so a single Poll is enough.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetLinkDelay(0));
    Poll(MODEL_BIT_DOCK);
    EXPECT_EQ(Firmware(), L"1.05");

    Fail(L"IFirmwareVersion::GetVersion");
    Poll(MODEL_BIT_DOCK);
    EXPECT_EQ(Firmware(), L"1.05") << "not asked again once received";
}

// A failed read stores nothing and the next run tries again.
TEST_F(StatusPollThread, FailedReadsStoreNothing)
{
    AttachOnly({Model::WirelessMouse});
    ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(64, kOnBattery));
    for (const wchar_t* method : {L"IPowerStatus::GetChargingState", L"IPowerStatus::GetBatteryLevel"}) {
        SCOPED_TRACE(method);
        // The count of 1 is used up within this run, so the later Poll reads undisturbed. Losing
        // either value drops the whole reading: a level without its state is not kept, nor the
        // reverse.
        Fail(method, 1);
        Poll();
        EXPECT_FALSE(m_context.BatteryReceived());
    }
    EXPECT_TRUE(m_context.FirmwareReceived()) << "the firmware is read beside a failed battery read";
    Poll();
    ASSERT_TRUE(m_context.StoreBatteryReading());
    EXPECT_EQ(m_config.GetBatteryLevel(), 64u);

    // StoreBatteryReading still succeeds with nothing attached, because the context keeps its
    // earlier reading: 64 is stored again and the new 10 is never seen.
    AttachOnly({});
    ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(10, kOnBattery));
    Poll();
    ASSERT_TRUE(m_context.StoreBatteryReading());
    EXPECT_EQ(m_config.GetBatteryLevel(), 64u) << "no device: the last reading stays";
}

TEST_F(StatusPollThread, OnlyForBatteryModelsAndNeverTwiceAtOnce)
{
    AttachOnly({Model::WiredMouse, Model::WirelessMouse});
    // Both are refused although a wireless mouse is attached: the model bit counts, not what is
    // plugged in.
    for (int model : {MODEL_BIT_NONE, MODEL_BIT_WIRED}) {
        m_context.SetModelBit(model);
        EXPECT_FALSE(m_context.StartStatusPoll()) << model;
    }
    m_context.SetModelBit(MODEL_BIT_WIRELESS);
    {
        // Holding the mutex keeps the started thread from finishing, so the second start surely
        // meets a running one. It must be released before ExpectThreadsEnd, which would otherwise
        // wait for a thread that cannot go on.
        CSingleLock hold(&m_context.GetDeviceMutex(), true);
        ASSERT_TRUE(m_context.StartStatusPoll());
        EXPECT_TRUE(m_context.IsStatusPollRunning());
        EXPECT_FALSE(m_context.StartStatusPoll()) << "the last one still runs";
    }
    ExpectThreadsEnd(m_context);
    EXPECT_FALSE(m_context.IsStatusPollRunning());
    EXPECT_TRUE(m_context.StartStatusPoll());
    ExpectThreadsEnd(m_context);
}

}  // namespace

// The call log: every call the programs make, in order, with its arguments and result, across processes.
#include "DevSimTestSupport.h"
#include "tests/support/DevSimCalls.h"

namespace {

class DevSimCallLogTest : public DevSimTest {
protected:
    void SetUp() override
    {
        DevSimTest::SetUp();
        // Built from m_control, hence after the base SetUp.
        m_calls = std::make_unique<CDevSimCalls>(m_control.Get());
    }
    std::unique_ptr<CDevSimCalls> m_calls;
};

TEST_F(DevSimCallLogTest, CallsAreLoggedInOrderWithArgumentsAndResults)
{
    // Both features are fetched before Clear, because fetching them makes logged calls too, which
    // would stand ahead of the expected lines.
    ComPtr<IPollingRate> rate = DeviceFeature<IPollingRate>();
    ComPtr<IDpiSettings> dpi = ProfileFeature<IDpiSettings>(1);
    ASSERT_TRUE(rate && dpi);
    m_calls->Clear();
    ASSERT_HRESULT_SUCCEEDED(rate->SetRate(kRate1000Hz));
    // Setting the rate it already has returns S_FALSE (0x00000001). That still passes as success
    // here, so only the log line tells the two calls apart.
    ASSERT_HRESULT_SUCCEEDED(rate->SetRate(kRate1000Hz));
    EXPECT_HRESULT_FAILED(dpi->SetCurrentStage(9));
    ASSERT_HRESULT_SUCCEEDED(dpi->SetCurrentStage(2));
    const std::vector<std::wstring> expected = {
        L"wireless IPollingRate::SetRate(" + std::to_wstring(kRate1000Hz) + L") = 0x00000000",
        L"wireless IPollingRate::SetRate(" + std::to_wstring(kRate1000Hz) + L") = 0x00000001",
        L"wireless IDpiSettings::SetCurrentStage(profile 1, 9) = 0x80070057",
        L"wireless IDpiSettings::SetCurrentStage(profile 1, 2) = 0x00000000",
    };
    EXPECT_EQ(m_calls->Lines(), expected) << m_calls->Narrow();
    // Counts the refused call with stage 9 as well as the accepted one with stage 2.
    EXPECT_EQ(m_calls->Count(L"SetCurrentStage"), 2u);
    EXPECT_LT(m_calls->IndexOf(L"IPollingRate::SetRate"), m_calls->IndexOf(L"IDpiSettings::SetCurrentStage"));
    EXPECT_FALSE(m_calls->Called(L"IProfileManager::SetActiveProfile"));
}

TEST_F(DevSimCallLogTest, ClearAndResetEmptyTheLogAndControlCallsAreNotLogged)
{
    // Puts something into the log first, so that its emptiness after Clear means something. The
    // second Profile(0) below does the same for Reset.
    ASSERT_TRUE(Profile(0));
    EXPECT_TRUE(m_calls->Called(L"IProfileManager::GetProfile")) << m_calls->Narrow();
    m_calls->Clear();
    EXPECT_EQ(m_calls->Text(), L"");
    ASSERT_TRUE(Profile(0));
    ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
    // Comes after Reset on purpose: if control calls were logged, this one would be left in the
    // text.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(2, TRUE));
    EXPECT_EQ(m_calls->Text(), L"") << "Reset empties the log; the control interface is not the device";
}

TEST_F(DevSimCallLogTest, FailuresAndCallsOnAGoneProfileAreLoggedAsTheyEnded)
{
    ComPtr<IDeviceProfile> profile = Profile(4);
    ComPtr<IProfileManager> manager = Profiles();
    ASSERT_TRUE(profile && manager);
    // The pointer is kept while its profile goes away. With no index left to name, the log writes
    // "profile ?", and the call ends with 0x80070490, the HRESULT form of ERROR_NOT_FOUND.
    ASSERT_HRESULT_SUCCEEDED(manager->DeleteProfile(profile.Get()));
    ComPtr<IDevice> device = Device(Model::WirelessMouse);
    ASSERT_TRUE(device);
    // The failure names one method, so GetFeature for the same interface still succeeds and only
    // GetRate ends with E_FAIL (0x80004005). The device is fetched earlier to keep that call out
    // of the expected lines.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetFailure(L"IPollingRate::GetRate", 1));
    m_calls->Clear();
    EXPECT_HRESULT_FAILED(profile->SetName(L"Gone"));
    ComPtr<IPollingRate> rate;
    ASSERT_HRESULT_SUCCEEDED(device->GetFeature(__uuidof(IPollingRate), rate.GetVoidAddress()));
    DWORD code = 0;
    EXPECT_HRESULT_FAILED(rate->GetRate(&code));
    const std::vector<std::wstring> expected = {
        L"wireless IDeviceProfile::SetName(profile ?, \"Gone\") = 0x80070490",
        L"wireless IDevice::GetFeature(IPollingRate) = 0x00000000",
        L"wireless IPollingRate::GetRate() = 0x80004005",
    };
    EXPECT_EQ(m_calls->Lines(), expected) << m_calls->Narrow();
}

TEST_F(DevSimCallLogTest, CallsOfAnotherProcessAreInTheSameLog)
{
    m_calls->Clear();
    // RunProgram returns after the peer has ended, so its calls are complete in the log. The peer
    // also fetches the device and the profile, which is why only the activations are picked out.
    ASSERT_EQ(RunProgram(TestExeFolder() + L"devsim_peer.exe", L"activate 3"), 0);
    const std::vector<std::wstring> activations = m_calls->CallsOf(L"IProfileManager::SetActiveProfile");
    ASSERT_EQ(activations.size(), 1u) << m_calls->Narrow();
    EXPECT_EQ(activations[0], L"wireless IProfileManager::SetActiveProfile(profile 3) = 0x00000000");
}

TEST(DevSimCallsHelper, MatchesQualifiedAndShortMethodNames)
{
    const std::wstring line = L"wireless IDpiSettings::SetCurrentStage(profile 0, 3) = 0x00000000";
    EXPECT_TRUE(CDevSimCalls::IsCallOf(line, L"IDpiSettings::SetCurrentStage"));
    EXPECT_TRUE(CDevSimCalls::IsCallOf(line, L"SetCurrentStage"));
    // A short name has to match the whole method name: "CurrentStage" is merely the tail of
    // SetCurrentStage. A line without the log's form matches nothing.
    EXPECT_FALSE(CDevSimCalls::IsCallOf(line, L"CurrentStage"));
    EXPECT_FALSE(CDevSimCalls::IsCallOf(line, L"SetCurrentDpi"));
    EXPECT_FALSE(CDevSimCalls::IsCallOf(L"garbage", L"SetCurrentStage"));
}

}  // namespace

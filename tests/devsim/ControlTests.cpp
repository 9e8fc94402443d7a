// Failure injection and the control tool.
#include "DevSimTestSupport.h"
#include <array>

namespace {

TEST_F(DevSimTest, InjectedFailuresFailOnceNTimesOrAlways)
{
    ComPtr<IProfileManager> manager = Profiles();
    ComPtr<IDeviceProfile> profile;
    // A failure can be named by the bare method, by interface and method, or by the interface
    // alone, as the three blocks show. A positive count is used up call by call, after which calls
    // succeed again; -1 lasts until the failures are cleared.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetFailure(L"GetProfile", 1));
    EXPECT_HRESULT_FAILED(manager->GetProfile(0, profile.GetAddressOf()));
    EXPECT_HRESULT_SUCCEEDED(manager->GetProfile(0, profile.GetAddressOf()));

    ASSERT_HRESULT_SUCCEEDED(m_control->SetFailure(L"IProfileManager::GetActiveProfile", 2));
    EXPECT_HRESULT_FAILED(manager->GetActiveProfile(profile.GetAddressOf()));
    EXPECT_HRESULT_FAILED(manager->GetActiveProfile(profile.GetAddressOf()));
    EXPECT_HRESULT_SUCCEEDED(manager->GetActiveProfile(profile.GetAddressOf()));

    // With only the interface named, fetching the feature already fails, so DeviceFeature comes
    // back empty. Three tries show that -1 is not used up.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetFailure(L"IPowerStatus", -1));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(DeviceFeature<IPowerStatus>());
    EXPECT_TRUE(DeviceFeature<IPowerSettings>()) << "only the named feature fails";

    ASSERT_HRESULT_SUCCEEDED(m_control->SetFailure(L"CreateInstance", -1));
    ComPtr<IDeviceService> service;
    EXPECT_HRESULT_FAILED(CreateDeviceService(service));
    // Lifts both standing failures at once: the one on CreateInstance and the one on IPowerStatus,
    // which is checked last.
    ASSERT_HRESULT_SUCCEEDED(m_control->ClearFailures());
    EXPECT_HRESULT_SUCCEEDED(CreateDeviceService(service));
    EXPECT_TRUE(DeviceFeature<IPowerStatus>());
}

TEST_F(DevSimTest, BatteryAndChargingStateAreWhatTheToolSet)
{
    ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(150, kNoBatteryReading));
    DWORD level = 0, state = 0;
    ComPtr<IPowerStatus> power = DeviceFeature<IPowerStatus>();
    ASSERT_HRESULT_SUCCEEDED(power->GetBatteryLevel(&level));
    ASSERT_HRESULT_SUCCEEDED(power->GetChargingState(&state));
    EXPECT_EQ(level, 150u) << "out-of-range levels are kept for the programs' edge cases";
    EXPECT_EQ(state, static_cast<DWORD>(kNoBatteryReading));
}

std::wstring Ctl()
{
    return std::wstring(VESK_DIST_DIR) + L"\\devsimctl.exe";
}

TEST_F(DevSimTest, ControlToolCommandsAndExitCodes)
{
    struct Row {
        const wchar_t* args;
        int exitCode;
    };
    // Exit code 0 means done, 1 a well-formed command that was refused (button 99), and 2 a
    // command line not understood, be it an unknown word or a level that is no number. The rows
    // run in order on one shared state: the injected failure is cleared by the row after it, and
    // the checks below rely on the wired mouse and the battery level set here.
    const std::array<Row, 16> rows = {{
        {L"help", 0},
        {L"attach wired", 0},
        {L"detach dock", 0},
        {L"press 4", 0},
        {L"press key 0x4F", 0},
        {L"press 99", 1},
        {L"battery 40 charging", 0},
        {L"ready 0", 0},
        {L"event dpi 800 800", 0},
        {L"event wired profile 2", 0},
        {L"event launch C:\\x.exe", 0},
        {L"fail GetProfile once", 0},
        {L"clear-failures", 0},
        {L"dump", 0},
        {L"frobnicate", 2},
        {L"battery lots", 2},
    }};
    for (const Row& row : rows) {
        // Copies each wide character into a char, which loses nothing as the arguments are plain
        // ASCII.
        SCOPED_TRACE(std::string(row.args, row.args + wcslen(row.args)));
        EXPECT_EQ(RunProgram(Ctl(), row.args), row.exitCode);
    }
    DWORD level = 0;
    ASSERT_HRESULT_SUCCEEDED(DeviceFeature<IPowerStatus>()->GetBatteryLevel(&level));
    // Set by the tool's own process and seen here; the rejected "battery lots" has not changed it.
    EXPECT_EQ(level, 40u);
    EXPECT_TRUE(Device(Model::WiredMouse));
    EXPECT_EQ(RunProgram(Ctl(), L"reset"), 0);
    // The wired mouse is not attached in the initial state, so a reset takes away what the first
    // rows attached.
    EXPECT_FALSE(Device(Model::WiredMouse));
}

}  // namespace

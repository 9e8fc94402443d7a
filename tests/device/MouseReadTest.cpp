#include "DeviceTestSupport.h"

#include "model/device/Mouse.h"
#include "model/device/ServiceAccess.h"

#include <vector>

namespace {

class MouseRead : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        AttachOnly({Model::WirelessMouse});
        ASSERT_TRUE(ReadFully(m_mouse, m_config));
    }

    // Reaches a profile's settings through the service, past CMouse, so a test can change the
    // device without the configuration knowing. The result is empty when the profile or feature is
    // missing.
    template <class T>
    ComPtr<T> DeviceProfileFeature(DWORD index)
    {
        ComPtr<T> feature;
        ComPtr<IDeviceProfile> profile = Profile(index, Model::WirelessMouse);
        if (profile)
            (void)GetFeature(profile.Get(), feature);
        return feature;
    }

    CMouse m_mouse{Row(Model::WirelessMouse)};
    CMirtConfig m_config;
};

TEST_F(MouseRead, AKeysReadChangesOnlyTheKeys)
{
    IMouseProfile* p0 = m_config.GetProfile(0);
    DeviceAssignment off{1, 0x04, kAssignBasic, {}};  // the device key "3 #"
    ASSERT_HRESULT_SUCCEEDED(DeviceProfileFeature<IKeyAssignments>(0)->SetAssignments(1, &off));
    // Changes a second group on the device that the keys read must not pick up.
    ASSERT_HRESULT_SUCCEEDED(DeviceProfileFeature<IDpiSettings>(0)->SetCurrentDpi(700, 700));

    ASSERT_TRUE(m_mouse.Sync(&m_config, SYNC_READ, SYNC_KEYS));
    AssignmentRecord rec;
    m_config.GetKeyAssignment(rec, KeyId(L"3 #"), p0);
    // The basic assignment with nothing in its last member reads back as switched off.
    EXPECT_EQ(rec.function, BF_OFF);
    // Still the value from SetUp; 700 here would mean that the read had gone beyond the keys.
    EXPECT_EQ(m_config.GetCurrentDpi(p0), 1800u);
}

// The masks the program reads with bring back exactly their groups; edits of the others stay.
TEST_F(MouseRead, EachReadMaskBringsBackItsGroups)
{
    struct Case {
        const char* name;
        SyncFlags flags;
        // Each flag tells whether the edit in that group must be gone after the read.
        bool profile, keys, deviceWide, battery, firmware;
    };
    // The two start-up masks differ in the firmware alone, and none of the four brings back the
    // battery.
    constexpr Case cases[] = {
        {"start-up", SYNC_STARTUP_READ, true, false, true, false, true},
        {"dock start-up", SYNC_STARTUP_READ_DOCK, true, false, true, false, false},
        {"keys", SYNC_KEYS, false, true, false, false, false},
        {"profile parts", SYNC_PROFILE_PARTS, true, true, false, false, false},
    };
    Fail(L"IFirmwareVersion::GetVersion");  // a firmware read shows as 0.00
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New objects for each mask, so neither edits nor the remembered firmware state carry
        // over.
        CMouse mouse(Row(Model::WirelessMouse));
        CMirtConfig config;
        ASSERT_TRUE(mouse.ReadAll(&config));
        IMouseProfile* p0 = config.GetProfile(0);
        // From here each group gets a value the device does not hold; an edit equal to the
        // device's value could not show whether the group was read.
        p0->SetName(L"Edited");
        config.SetStageDpi(1, 300, p0);
        ASSERT_TRUE(config.SetKeyAssignment(KeyId(L"3 #"), MakeRecord(BF_OFF), p0));
        config.SetAccelerationLevel(9, nullptr);
        config.SetLowBatteryThreshold(22);
        config.SetBatteryLevel(1);

        mouse.Sync(&config, SYNC_READ, c.flags);  // the firmware failure makes no read fail
        // The name differs from the edit only if the device's name replaced it: true for the
        // start-up masks, false for the keys alone.
        EXPECT_EQ(p0->GetName() != L"Edited", c.profile);
        EXPECT_EQ(config.GetStageDpi(1, p0) != 300, c.profile);
        AssignmentRecord rec;
        config.GetKeyAssignment(rec, KeyId(L"3 #"), p0);
        EXPECT_EQ(rec.function != BF_OFF, c.keys);
        EXPECT_EQ(config.GetAccelerationLevel(nullptr) != 9, c.deviceWide);
        EXPECT_EQ(config.GetLowBatteryThreshold() != 22, c.deviceWide);
        EXPECT_EQ(config.GetBatteryLevel() != 1, c.battery);
        CString firmware;
        // The failing firmware step makes GetFirmwareVersion answer false; with the masks that
        // skip the step it still answers true.
        EXPECT_EQ(!mouse.GetFirmwareVersion(firmware), c.firmware) << "a failed read leaves no version, never 0.00";
    }
}

TEST_F(MouseRead, TheActiveProfileBecomesCurrentOnlyWhenTheReadWalksTheProfiles)
{
    ComPtr<IProfileManager> manager = Profiles(Model::WirelessMouse);
    // Set through the service, so the configuration does not know of it until a read.
    ASSERT_HRESULT_SUCCEEDED(manager->SetActiveProfile(Profile(2, Model::WirelessMouse).Get()));
    IMouseProfile* before = m_config.GetCurrentProfile();
    // Both groups belong to the device as a whole, so no profile is visited and the active one
    // goes unnoticed.
    ASSERT_TRUE(m_mouse.Sync(&m_config, SYNC_READ, SYNC_ACCELERATION | SYNC_POWER_SETTINGS));
    EXPECT_EQ(m_config.GetCurrentProfile(), before);
    ASSERT_TRUE(m_mouse.Sync(&m_config, SYNC_READ, SYNC_KEYS));
    EXPECT_EQ(m_config.GetCurrentProfile(), m_config.GetProfile(2));
}

TEST_F(MouseRead, VersionTextsAndTheFirmwareVersion)
{
    DeviceInfo info{};
    ASSERT_HRESULT_SUCCEEDED(Device(Model::WirelessMouse)->GetInfo(&info));
    CoTaskMemFree(info.text);
    CString expected, text;
    // The minor number is padded to two digits: major 1 and minor 5 give 1.05.
    expected.Format(L"%d.%02d", static_cast<int>(info.versionBMajor), static_cast<int>(info.versionBMinor));
    ASSERT_TRUE(m_mouse.GetSecondVersion(text));
    EXPECT_EQ(text, expected);

    ASSERT_TRUE(m_mouse.Sync(&m_config, SYNC_READ, SYNC_FIRMWARE_VERSION));
    ASSERT_TRUE(m_mouse.GetFirmwareVersion(text));
    EXPECT_NE(text, L"0.00") << "the cable-connected mouse reports its firmware";
    Fail(L"IFirmwareVersion::GetVersion");
    EXPECT_TRUE(m_mouse.Sync(&m_config, SYNC_READ, SYNC_FIRMWARE_VERSION)) << "the firmware step never fails";
    EXPECT_FALSE(m_mouse.GetFirmwareVersion(text)) << "no version is shown rather than a false 0.00";
}

// A failed read stores nothing and reports false; the steps marked to run always still run.
TEST_F(MouseRead, AFailedPowerReadKeepsTheValueAndFails)
{
    // Both values are chosen to differ from the device's, so 25 staying and 10 turning into 33
    // tell a failed read from a successful one.
    m_config.SetLowBatteryThreshold(25);
    m_config.SetReducedBrightness(10);
    Fail(L"IPowerSettings::GetLowBatteryThreshold");
    EXPECT_FALSE(m_mouse.Sync(&m_config, SYNC_READ, SYNC_POWER_SETTINGS));
    EXPECT_EQ(m_config.GetLowBatteryThreshold(), 25u);
    EXPECT_EQ(m_config.GetReducedBrightness(), 33u) << "read although the step before it failed";
}

// The read's policy column is the write's: after a failed step the later steps that stop on a failure are skipped,
// and those that run always still run.
TEST_F(MouseRead, AFailedStepSkipsTheLaterStoppingStepsOnly)
{
    const int32_t edited = (m_config.GetPollingRate(nullptr) + 1) % 3;
    m_config.SetPollingRate(edited, nullptr);
    m_config.SetReducedBrightness(10);
    Fail(L"IAcceleration::GetLevel");
    EXPECT_FALSE(m_mouse.Sync(&m_config, SYNC_READ, SYNC_ACCELERATION | SYNC_POLLING_RATE | SYNC_POWER_SETTINGS));
    EXPECT_EQ(m_config.GetPollingRate(nullptr), edited) << "not read after the failed acceleration";
    EXPECT_EQ(m_config.GetReducedBrightness(), 33u) << "read although a step before it failed";
}

TEST_F(MouseRead, AnUnknownChargingStateIsStoredAsUnknownAndFails)
{
    // Charging state 3 is not one the read accepts. It is stored as -1 and the read fails, but the
    // level of 50 from the same read is kept.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(50, 3));
    EXPECT_FALSE(m_mouse.Sync(&m_config, SYNC_READ, SYNC_BATTERY));
    EXPECT_EQ(m_config.GetChargingState(), -1);
    EXPECT_EQ(m_config.GetBatteryLevel(), 50u);
    // An accepted state afterwards replaces the -1, so the unknown state does not stick.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(60, 1));
    EXPECT_TRUE(m_mouse.Sync(&m_config, SYNC_READ, SYNC_BATTERY));
    EXPECT_EQ(m_config.GetChargingState(), 1);
}

TEST_F(MouseRead, AFailedAssignmentReadFails)
{
    Fail(L"IButtonAssignments::GetAssignments");
    EXPECT_FALSE(m_mouse.Sync(&m_config, SYNC_READ, SYNC_BUTTONS));
}

TEST_F(MouseRead, OnlyTheFirstReadOfTheProgramRebuildsTheProfileList)
{
    (void)m_mouse.ReadConfig(&m_config);  // the first of the program, or a later one
    // Exists only in the configuration; rebuilding the profile list from the device would drop it.
    IMouseProfile* marker = m_config.AddProfile(L"Marker");
    // A second CMouse that has read nothing itself. The marker survives its read, so being first
    // is counted for the program and not for each object.
    CMouse other(Row(Model::WirelessMouse));
    EXPECT_TRUE(other.ReadConfig(&m_config));
    EXPECT_EQ(m_config.FindProfileByName(L"Marker"), marker);

    // A later read into a configuration without profiles has nothing to refresh: it reads the device in full.
    CMirtConfig empty;
    EXPECT_TRUE(other.ReadConfig(&empty));
    EXPECT_EQ(empty.GetProfileCount(), ProfileCount(Model::WirelessMouse));
}

// No device provides the APM group: a model listing it fails those steps, and the steps that run always still run.
TEST_F(MouseRead, AFeatureTheDeviceLacksFailsItsStep)
{
    const ModelDescriptor& wireless = *Row(Model::WirelessMouse);
    // The descriptor points into this vector without owning it, so caps has to live as long as
    // withApm and the mouse.
    std::vector<DeviceCapability> caps(wireless.capabilities, wireless.capabilities + wireless.capabilityCount);
    caps.push_back(CAP_APM);
    const ModelDescriptor withApm{wireless.productId, caps.data(), static_cast<uint32_t>(caps.size()), wireless.name};
    CMouse mouse(&withApm);
    CMirtConfig config;
    ASSERT_TRUE(mouse.ReadAll(&config));
    config.SetReducedBrightness(10);
    // The APM step makes the result false, while the power step still replaces 10 with the
    // device's 33.
    EXPECT_FALSE(mouse.Sync(&config, SYNC_READ, SYNC_APM | SYNC_POWER_SETTINGS));
    EXPECT_EQ(config.GetReducedBrightness(), 33u);
    config.SetSleepTimeout(321);
    // True means that the write was accepted and the device became idle again, not that every step
    // succeeded.
    ASSERT_TRUE(WriteAndWait(mouse, config, SYNC_APM | SYNC_POWER_SETTINGS));
    CMirtConfig back;
    // Read back through the fixture's mouse into an empty configuration, so 321 can only come from
    // the device.
    ASSERT_TRUE(m_mouse.ReadAll(&back));
    ASSERT_TRUE(m_mouse.Sync(&back, SYNC_READ, SYNC_POWER_SETTINGS));
    EXPECT_EQ(back.GetSleepTimeout(), 321u);
}

TEST_F(MouseRead, WithoutItsModelNothingConnects)
{
    // Capabilities of the attached wireless mouse but product id 0, so the id alone prevents the
    // connection.
    const ModelDescriptor noProduct{0, Row(Model::WirelessMouse)->capabilities,
                                    Row(Model::WirelessMouse)->capabilityCount, L"none"};
    CMouse unknown(&noProduct);
    CMirtConfig config;
    EXPECT_FALSE(unknown.ReadAll(&config));
    EXPECT_FALSE(unknown.Sync(&config, SYNC_READ, SYNC_STARTUP_READ));
    EXPECT_EQ(unknown.GetDeviceProfileCount(), 0);

    // The fixture's mouse was connected in SetUp; swapping the attached model shows that it
    // notices the loss on its next Sync and then refuses the write too.
    AttachOnly({Model::WiredMouse});
    EXPECT_FALSE(m_mouse.Sync(&m_config, SYNC_READ, SYNC_KEYS));
    EXPECT_FALSE(m_mouse.IsConnected());
    EXPECT_FALSE(m_mouse.Sync(&m_config, SYNC_WRITE, SYNC_WRITE_ALL));
    EXPECT_FALSE(m_mouse.IsReady());
}

}  // namespace

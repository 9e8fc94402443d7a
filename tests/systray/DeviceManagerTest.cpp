// The tray's device client against the stand-in: which device it chooses and what each operation reads and does.
#include "SysTrayTestSupport.h"

#include "SysTray/DeviceManager.h"
#include "SysTray/MacroLedScheme.h"

#include <array>
#include <vector>

using DeviceManagerTest = TrayTest;

// The first two rows settle the order pair by pair: wireless before dock, dock before wired. A
// product id of 0 stands for no device. A new client is built for each row, after AttachOnly, so
// no row sees the choice made for the one before.
TEST_F(DeviceManagerTest, ChoosesTheWirelessMouseThenTheDockThenTheWiredMouse)
{
    struct Row {
        const char* name;
        std::initializer_list<Model> attached;
        int chosen;
    };
    const std::array rows = {
        Row{"wireless and dock", {Model::WirelessMouse, Model::ChargingDock}, kWirelessId},
        Row{"dock and wired", {Model::ChargingDock, Model::WiredMouse}, kDockId},
        Row{"all three", {Model::WiredMouse, Model::ChargingDock, Model::WirelessMouse}, kWirelessId},
        Row{"only wired", {Model::WiredMouse}, kWiredId},
        Row{"none", {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AttachOnly(row.attached);
        CDeviceManager client;
        EXPECT_EQ(client.IsPresent(), row.chosen != 0);
        EXPECT_EQ(client.GetProductId(), row.chosen);
    }
}

// The two passes expect the same answers for different causes: an empty device list, then a
// service object that cannot be created.
TEST_F(DeviceManagerTest, WithoutServiceOrDeviceEveryOperationFails)
{
    for (bool noService : {false, true}) {
        SCOPED_TRACE(noService ? "service refused" : "no device");
        if (noService)
            Fail(L"CreateInstance");
        else
            AttachOnly({});
        CDeviceManager client;
        // Both lists start with an entry, so the checks for empty below show that a failed read
        // clears what the caller passed in.
        std::vector<CString> names{L"stale"};
        std::vector<_Profile_Setting_> settings(1);
        CString active;
        int level = 0;
        EXPECT_FALSE(client.IsPresent());
        EXPECT_FALSE(client.GetProfileNames(names));
        EXPECT_TRUE(names.empty());
        EXPECT_FALSE(client.GetAllProfileSettings(settings));
        EXPECT_TRUE(settings.empty());
        EXPECT_FALSE(client.GetActiveProfileName(active));
        EXPECT_FALSE(client.ActivateProfile(L"Profile 1"));
        EXPECT_FALSE(client.IsBatteryLevelAvailable());
        EXPECT_FALSE(client.GetBatteryLevel(&level));
        EXPECT_FALSE(client.SetLed(kMacroLedScheme[kLedSchemeOff]));
        EXPECT_FALSE(client.CancelRecordingIndicator());
        // The scan returns nothing to check here; that it found no product shows in the refused
        // connection after it.
        client.CollectAttachedDevices();
        EXPECT_FALSE(client.CreateProfileConnection(kWirelessId, nullptr));
        // A failure set without a count lasts until it is cleared.
        m_control->ClearFailures();
    }
}

TEST_F(DeviceManagerTest, ProfileNamesAndSettingsInDeviceOrder)
{
    // Indexes count from 0 and the default names from 1, so index 1 is "Profile 2" in the checks
    // below.
    SetApplication(1, L"game.exe");
    SetFlag(1, kFlagAppLink, true);
    SetFlag(1, kFlagDpiOsd, false);
    CDeviceManager client;
    std::vector<CString> names;
    ASSERT_TRUE(client.GetProfileNames(names));
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], L"Profile 1");
    EXPECT_EQ(names[4], L"Profile 5");

    std::vector<_Profile_Setting_> settings;
    ASSERT_TRUE(client.GetAllProfileSettings(settings));
    ASSERT_EQ(settings.size(), 5u);
    EXPECT_EQ(settings[1].name, L"Profile 2");
    EXPECT_EQ(settings[1].application, L"game.exe");
    EXPECT_EQ(settings[1].appLinkEnabled, 1);
    EXPECT_EQ(settings[1].dpiOsd, 0);
    // Nothing in this test sets this flag, so 1 is the value the profile started with; clearing
    // the DPI flag must leave it alone.
    EXPECT_EQ(settings[1].profileOsd, 1);
    EXPECT_TRUE(settings[0].application.IsEmpty()) << "no application: size 0";
    EXPECT_EQ(settings[0].appLinkEnabled, 0);

    _Profile_Setting_ one;
    EXPECT_TRUE(client.GetProfileSetting(L"Profile 2", one));
    EXPECT_EQ(one.application, L"game.exe");
    EXPECT_FALSE(client.GetProfileSetting(L"profile 2", one)) << "names are compared exactly";
}

TEST_F(DeviceManagerTest, UnreadableNamesAndFlagsAreSkippedOrZero)
{
    // A count of 1 makes just the first name read fail, the one for index 0. The list then holds
    // four names starting with "Profile 2", so a position in it is no longer a profile index.
    Fail(L"IDeviceProfile::GetName", 1);
    CDeviceManager client;
    std::vector<CString> names;
    ASSERT_TRUE(client.GetProfileNames(names));
    EXPECT_EQ(names.size(), 4u) << "the profile whose name failed is left out";
    EXPECT_EQ(names[0], L"Profile 2");

    // Without a count the failure lasts, so the flag reads from here on all fail.
    Fail(L"IProfileProperties::GetProperty");
    std::vector<_Profile_Setting_> settings;
    ASSERT_TRUE(client.GetAllProfileSettings(settings));
    ASSERT_EQ(settings.size(), 5u) << "kept, with its flags off";
    EXPECT_EQ(settings[0].profileOsd, 0);
    EXPECT_EQ(settings[0].dpiOsd, 0);
    _Profile_Setting_ one;
    // The same failure is reported differently here: reading the whole list succeeds with zeros,
    // while reading one profile returns false, with the flag at zero.
    EXPECT_FALSE(client.GetProfileSetting(L"Profile 1", one));
    EXPECT_EQ(one.profileOsd, 0);
}

TEST_F(DeviceManagerTest, ActivationIsExactAndTakesTheFirstOfEqualNames)
{
    // Indexes 2 and 3 share a name and index 4 differs only in case, so one set of names tests
    // both the choice among equals and the exact comparison.
    SetName(2, L"Same");
    SetName(3, L"Same");
    SetName(4, L"same");
    CDeviceManager client;
    EXPECT_TRUE(client.ActivateProfile(L"Same"));
    CString active;
    ASSERT_TRUE(client.GetActiveProfileName(active));
    EXPECT_EQ(active, L"Same");
    EXPECT_EQ(Dump().find(L"active profile: 2 \"Same\"") != std::wstring::npos, true) << Dump();
    EXPECT_TRUE(client.ActivateProfile(L"same"));
    EXPECT_EQ(ActiveName(), L"same");
    EXPECT_FALSE(client.ActivateProfile(L"SAME"));
    EXPECT_FALSE(client.ActivateProfile(L"Nobody"));
    EXPECT_EQ(ActiveName(), L"same");
}

TEST_F(DeviceManagerTest, BatteryByChargingState)
{
    struct Row {
        DWORD state;
        bool available;
    };
    // The two answers are independent: in state 2 the level counts as not available, yet
    // GetBatteryLevel still succeeds and gives 42. A caller that must not show the level then has
    // to ask IsBatteryLevelAvailable as well.
    for (const Row& row : {Row{0, true}, Row{1, true}, Row{2, false}}) {
        SCOPED_TRACE(row.state);
        ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(42, row.state));
        CDeviceManager client;
        EXPECT_EQ(client.IsBatteryLevelAvailable(), row.available);
        int level = 0;
        EXPECT_TRUE(client.GetBatteryLevel(&level));
        EXPECT_EQ(level, 42);
    }
    // A charging state that cannot be read counts as not available.
    Fail(L"IPowerStatus::GetChargingState");
    EXPECT_FALSE(CDeviceManager().IsBatteryLevelAvailable());
}

TEST_F(DeviceManagerTest, LightsOfTheActiveProfile)
{
    // Index 1 is active rather than the first, so a client that wrote to profile 0 regardless
    // would be caught by the check on it below.
    Activate(1);
    CDeviceManager client;
    ASSERT_TRUE(client.SetLed(kMacroLedScheme[kLedSchemeWaitingForKey]));
    LightState light = Light(1, kLedRecording);
    EXPECT_EQ(light.on, 1u);
    EXPECT_EQ(light.colour, 0x0000FFu);
    EXPECT_EQ(light.effect, static_cast<DWORD>(kEffectBlink));
    EXPECT_EQ(Light(0, kLedRecording).on, 0u) << "another profile is untouched";

    // Cancelling covers more than switching the light off: the effect must be steady again, the
    // brightness 100, and the dump must show recording mode 1.
    ASSERT_TRUE(client.CancelRecordingIndicator());
    light = Light(1, kLedRecording);
    EXPECT_EQ(light.on, 0u);
    EXPECT_EQ(light.effect, static_cast<DWORD>(kEffectSteady));
    EXPECT_EQ(light.brightness, 100u);
    EXPECT_NE(Dump().find(L"recording mode 1"), std::wstring::npos);

    // Copies a valid scheme and changes just the id, so the missing light is the one reason left
    // for the refusal.
    CLed missing = kMacroLedScheme[kLedSchemeRecording];
    missing.id = 9;
    EXPECT_FALSE(client.SetLed(missing)) << "a light the profile does not have";
    EXPECT_FALSE(client.SetProfileLed(L"Nobody", kMacroLedScheme[kLedSchemeOff]));
}

TEST_F(DeviceManagerTest, CancelLeavesTheLightWhenTheRecordingModeFails)
{
    // Lit before the failure is set, so that a light still on after the cancel shows it was left
    // alone.
    ASSERT_TRUE(CDeviceManager().SetLed(kMacroLedScheme[kLedSchemeRecording]));
    // This names the whole interface rather than one of its methods. CancelRecordingIndicator
    // depends on it and fails with the light untouched; ClearRecordingIndicator puts out the light
    // alone.
    Fail(L"IRecordingMode");
    CDeviceManager client;
    EXPECT_FALSE(client.CancelRecordingIndicator());
    EXPECT_EQ(Light(0, kLedRecording).on, 1u);
    EXPECT_TRUE(client.ClearRecordingIndicator()) << "the reset needs no recording mode";
    EXPECT_EQ(Light(0, kLedRecording).on, 0u);
}

TEST_F(DeviceManagerTest, ConnectionsOnlyForScannedAttachedProducts)
{
    AttachOnly({Model::ChargingDock});
    CDeviceManager client;
    // The dock is attached, but that is not enough: a product must also have been found by
    // CollectAttachedDevices.
    EXPECT_FALSE(client.CreateProfileConnection(kDockId, nullptr)) << "no scan yet";
    client.CollectAttachedDevices();
    EXPECT_TRUE(client.IsAttached(kDockId));
    EXPECT_FALSE(client.IsAttached(kWirelessId));
    EXPECT_FALSE(client.CreateDpiConnection(kWirelessId, nullptr));
    // A null handler is enough to connect: the cookies below are still non-zero, the sign that the
    // source accepted the sink.
    auto dpi = client.CreateDpiConnection(kDockId, nullptr);
    auto profile = client.CreateProfileConnection(kDockId, nullptr);
    auto launch = client.CreateLaunchAppConnection(kDockId, nullptr);
    ASSERT_TRUE(dpi && profile && launch);
    EXPECT_NE(dpi->GetCookie(), 0u);
    EXPECT_NE(profile->GetCookie(), 0u);
    EXPECT_NE(launch->GetCookie(), 0u);
    // The maximum is known as soon as the connection is made, before an event has come.
    EXPECT_GT(dpi->m_dpiMax, 0u);
}

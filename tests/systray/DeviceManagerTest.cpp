// The tray's device client against the stand-in: which device it chooses and what each operation reads and does.
#include "SysTrayTestSupport.h"
#include "tests/support/DevSimCalls.h"

#include "SysTray/DeviceManager.h"
#include "SysTray/MacroLedScheme.h"

#include <array>
#include <vector>

using DeviceManagerTest = TrayTest;

// The order in which the models are attached must not matter: in the row with all three the
// wireless mouse is named last and is still chosen.
TEST_F(DeviceManagerTest, ChoosesTheWirelessMouseThenTheDockThenTheWiredMouse)
{
    struct Row {
        const char* name;
        std::initializer_list<Model> attached;
        // 0 stands for no device, so one column gives the expected answer of both IsPresent and
        // GetProductId.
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

// Asking for a product rules out falling back to another: with the dock asked for and only the two
// mice attached, the client reports no device.
TEST_F(DeviceManagerTest, AClientForOneProductChoosesOnlyThatProduct)
{
    struct Row {
        const char* name;
        std::initializer_list<Model> attached;
        int asked;
        int chosen;
    };
    const std::array rows = {
        Row{"the wired mouse beside the preferred wireless one",
            {Model::WirelessMouse, Model::WiredMouse},
            kWiredId,
            kWiredId},
        Row{"the dock beside the wireless mouse", {Model::WirelessMouse, Model::ChargingDock}, kDockId, kDockId},
        Row{"a product that is not attached", {Model::WirelessMouse, Model::WiredMouse}, kDockId, 0},
        Row{"an unknown product", {Model::WirelessMouse}, 0x7777, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AttachOnly(row.attached);
        CDeviceManager client(row.asked);
        EXPECT_EQ(client.IsPresent(), row.chosen != 0);
        EXPECT_EQ(client.GetProductId(), row.chosen);
    }
    // Both mice are attached and only the wired one's profile is renamed, so reading that name
    // back proves which device the client works on. A client made without a product would choose
    // the wireless mouse here.
    AttachOnly({Model::WirelessMouse, Model::WiredMouse});
    SetName(0, L"Wired one", Model::WiredMouse);
    CString active;
    ASSERT_TRUE(CDeviceManager(kWiredId).GetActiveProfileName(active));
    EXPECT_EQ(active, L"Wired one") << "its operations work on that device";
}

TEST_F(DeviceManagerTest, WithoutServiceOrDeviceEveryOperationFails)
{
    // Two causes, one expected result: first the service runs but lists nothing, then it cannot be
    // created at all.
    for (bool noService : {false, true}) {
        SCOPED_TRACE(noService ? "service refused" : "no device");
        if (noService)
            Fail(L"CreateInstance");
        else
            AttachOnly({});
        CDeviceManager client;
        // Both lists start with an entry, so finding them empty afterwards shows that a failing
        // read clears its output instead of leaving old values there.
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
        EXPECT_FALSE(client.IsCharging());
        EXPECT_FALSE(client.GetBatteryLevel(&level));
        EXPECT_FALSE(client.SetLed(kMacroLedScheme[kLedSchemeOff]));
        EXPECT_FALSE(client.CancelRecordingIndicator());
        EXPECT_FALSE(client.BeginMacroRecordingMode());
        EXPECT_FALSE(client.SetProfileApplication(L"Profile 1", L"game.exe"));
        EXPECT_FALSE(client.SetProfileFlags(L"Profile 1", 1, 1, 1));
        EXPECT_FALSE(client.CreateDpiConnection(nullptr));
        EXPECT_FALSE(client.CreateProfileConnection(nullptr));
        EXPECT_FALSE(client.CreateLaunchAppConnection(nullptr));
        EXPECT_FALSE(client.CreateMacroConnection(nullptr));
        // The scan comes first so that the refusal on the next line is due to the missing device
        // and not to a missing scan.
        client.CollectAttachedDevices();
        EXPECT_FALSE(client.CreateProfileConnection(kWirelessId, nullptr));
        // A failure injected without a count lasts until it is cleared.
        m_control->ClearFailures();
    }
}

TEST_F(DeviceManagerTest, ProfileNamesAndSettingsInDeviceOrder)
{
    // Indexes count from 0 and the default names from 1, so index 1 is "Profile 2".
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
    // Never set by this test: it must stay on although the DPI flag beside it was switched off.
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
    // With a count of 1 only the first name read fails, that of index 0. Four names remain and the
    // list now starts with "Profile 2", so a position in it is no longer the profile's index on
    // the device.
    Fail(L"IDeviceProfile::GetName", 1);
    CDeviceManager client;
    std::vector<CString> names;
    ASSERT_TRUE(client.GetProfileNames(names));
    EXPECT_EQ(names.size(), 4u) << "the profile whose name failed is left out";
    EXPECT_EQ(names[0], L"Profile 2");

    // No count, so from here every flag read fails.
    Fail(L"IProfileProperties::GetProperty");
    std::vector<_Profile_Setting_> settings;
    ASSERT_TRUE(client.GetAllProfileSettings(settings));
    ASSERT_EQ(settings.size(), 5u) << "kept, with its flags off";
    EXPECT_EQ(settings[0].profileOsd, 0);
    EXPECT_EQ(settings[0].dpiOsd, 0);
    _Profile_Setting_ one;
    // The same failure that the full list tolerates makes the read of a single profile return
    // false; its flags are still zero.
    EXPECT_FALSE(client.GetProfileSetting(L"Profile 1", one));
    EXPECT_EQ(one.profileOsd, 0);
}

TEST_F(DeviceManagerTest, ActivationIsExactAndTakesTheFirstOfEqualNames)
{
    // Indexes 2 and 3 share a name and index 4 differs from them only in case, so both the exact
    // match and the choice between equals are put to the test.
    SetName(2, L"Same");
    SetName(3, L"Same");
    SetName(4, L"same");
    CDeviceManager client;
    EXPECT_TRUE(client.ActivateProfile(L"Same"));
    CString active;
    ASSERT_TRUE(client.GetActiveProfileName(active));
    EXPECT_EQ(active, L"Same");
    // The name alone cannot tell index 2 from index 3; the dump gives the index as well.
    EXPECT_EQ(Dump().find(L"active profile: 2 \"Same\"") != std::wstring::npos, true) << Dump();
    EXPECT_TRUE(client.ActivateProfile(L"same"));
    EXPECT_EQ(ActiveName(), L"same");
    // Neither refused call may move the active profile, which is still "same" from the call
    // before.
    EXPECT_FALSE(client.ActivateProfile(L"SAME"));
    EXPECT_FALSE(client.ActivateProfile(L"Nobody"));
    EXPECT_EQ(ActiveName(), L"same");
}

TEST_F(DeviceManagerTest, BatteryByChargingState)
{
    struct Row {
        DWORD state;
        bool available;
        bool charging;
    };
    // State 2 makes the level unavailable, yet GetBatteryLevel still succeeds and gives 42 in all
    // three rows: a caller has to ask IsBatteryLevelAvailable first.
    for (const Row& row : {Row{0, true, false}, Row{1, true, true}, Row{2, false, false}}) {
        SCOPED_TRACE(row.state);
        ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(42, row.state));
        CDeviceManager client;
        EXPECT_EQ(client.IsBatteryLevelAvailable(), row.available);
        EXPECT_EQ(client.IsCharging(), row.charging);
        int level = 0;
        EXPECT_TRUE(client.GetBatteryLevel(&level));
        EXPECT_EQ(level, 42);
    }
    AttachOnly({Model::WiredMouse});
    EXPECT_FALSE(CDeviceManager().IsCharging()) << "the wired mouse has no battery";
    AttachAll();
    // The state is set to charging before its reading is made to fail, so the two false answers
    // below can come only from the failure.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(42, kCharging));
    Fail(L"IPowerStatus::GetChargingState");
    EXPECT_FALSE(CDeviceManager().IsBatteryLevelAvailable());
    EXPECT_FALSE(CDeviceManager().IsCharging());
}

TEST_F(DeviceManagerTest, ProfileWritersChangeOnlyTheNamedProfile)
{
    // Exactly as long as allowed, so it must be stored whole; one character more must be refused.
    const std::wstring longest(kProfileApplicationMaxChars, L'a');
    CDeviceManager client;
    CDevSimCalls calls(m_control.Get());

    EXPECT_TRUE(client.SetProfileApplication(L"Profile 2", L"game.exe"));
    EXPECT_NE(Dump().find(L"\"Profile 2\" application \"game.exe\""), std::wstring::npos) << Dump();
    EXPECT_TRUE(client.SetProfileApplication(L"Profile 3", longest.c_str()));
    EXPECT_NE(Dump().find(L"\"Profile 3\" application \"" + longest + L"\""), std::wstring::npos);
    // Forgets the two accepted writes, so the check below proves that the refused calls end before
    // anything is written to the device.
    calls.Clear();
    EXPECT_FALSE(client.SetProfileApplication(L"Profile 3", (longest + L"b").c_str())) << "too long for the mouse";
    EXPECT_FALSE(client.SetProfileApplication(L"profile 2", L"other.exe")) << "names are compared exactly";
    EXPECT_FALSE(calls.Called(L"IProfileProperties::SetProperty")) << calls.Narrow();
    EXPECT_NE(Dump().find(L"\"Profile 3\" application \"" + longest + L"\""), std::wstring::npos);
    EXPECT_TRUE(client.SetProfileApplication(L"Profile 2", L""));
    EXPECT_NE(Dump().find(L"\"Profile 2\" application \"\""), std::wstring::npos) << "an empty path clears it";

    // Both display flags go off first, so that the flags value in the dump shows the application
    // link bit alone.
    SetFlag(3, kFlagProfileOsd, false);
    SetFlag(3, kFlagDpiOsd, false);
    // Any value but 0 means on: 5 has to be stored as 0x1, not copied bit for bit as 0x5.
    EXPECT_TRUE(client.SetProfileAppLinkEnabled(L"Profile 4", 5));
    EXPECT_NE(Dump().find(L"\"Profile 4\" application \"\" flags 0x1"), std::wstring::npos) << Dump();
    EXPECT_TRUE(client.SetProfileAppLinkEnabled(L"Profile 4", 0));
    EXPECT_NE(Dump().find(L"\"Profile 4\" application \"\" flags 0x0"), std::wstring::npos);
    // The arguments 1, 0, 1 give 0x5, and 0, 1, 0 further down gives 0x2: the middle argument is
    // bit 1.
    EXPECT_TRUE(client.SetProfileFlags(L"Profile 4", 1, 0, 1));
    EXPECT_NE(Dump().find(L"\"Profile 4\" application \"\" flags 0x5"), std::wstring::npos);
    EXPECT_FALSE(client.SetProfileFlags(L"Nobody", 1, 1, 1));

    // The three bits go one write each, each only after the one before was taken.
    calls.Clear();
    // Only the first write fails. The call has to stop there, so one write is counted and the
    // flags keep their 0x5.
    Fail(L"IProfileProperties::SetProperty", 1);
    EXPECT_FALSE(client.SetProfileFlags(L"Profile 4", 0, 1, 0));
    EXPECT_EQ(calls.Count(L"IProfileProperties::SetProperty"), 1u) << calls.Narrow();
    EXPECT_NE(Dump().find(L"\"Profile 4\" application \"\" flags 0x5"), std::wstring::npos);
    calls.Clear();
    // The injected failure is used up, so the same call now makes all three writes and 0x5 becomes
    // 0x2.
    EXPECT_TRUE(client.SetProfileFlags(L"Profile 4", 0, 1, 0));
    EXPECT_EQ(calls.Count(L"IProfileProperties::SetProperty"), 3u);
    EXPECT_NE(Dump().find(L"\"Profile 4\" application \"\" flags 0x2"), std::wstring::npos);
}

TEST_F(DeviceManagerTest, LightsOfTheActiveProfile)
{
    // A profile other than the first is made active, so a client that always wrote to index 0
    // would be caught by the check on that profile's light.
    Activate(1);
    CDeviceManager client;
    ASSERT_TRUE(client.SetLed(kMacroLedScheme[kLedSchemeWaitingForKey]));
    LightState light = Light(1, kLedRecording);
    EXPECT_EQ(light.on, 1u);
    EXPECT_EQ(light.colour, 0x0000FFu);
    EXPECT_EQ(light.effect, static_cast<DWORD>(kEffectBlink));
    EXPECT_EQ(Light(0, kLedRecording).on, 0u) << "another profile is untouched";

    // Cancelling does more than switch the light off: the blinking set above goes back to steady,
    // brightness to 100 and the recording mode to 1.
    ASSERT_TRUE(client.CancelRecordingIndicator());
    light = Light(1, kLedRecording);
    EXPECT_EQ(light.on, 0u);
    EXPECT_EQ(light.effect, static_cast<DWORD>(kEffectSteady));
    EXPECT_EQ(light.brightness, 100u);
    EXPECT_NE(Dump().find(L"recording mode 1"), std::wstring::npos);

    // A copy, so that the changed id does not reach the scheme table the other tests use.
    CLed missing = kMacroLedScheme[kLedSchemeRecording];
    missing.id = 9;
    EXPECT_FALSE(client.SetLed(missing)) << "a light the profile does not have";
    EXPECT_FALSE(client.SetProfileLed(L"Nobody", kMacroLedScheme[kLedSchemeOff]));
}

TEST_F(DeviceManagerTest, TheRecordingModeBeginsOnItsOwn)
{
    CDeviceManager client;
    EXPECT_TRUE(client.BeginMacroRecordingMode());
    // Mode 2 is what beginning sets; cancelling, in the test before, leaves mode 1.
    EXPECT_NE(Dump().find(L"recording mode 2"), std::wstring::npos);
    EXPECT_EQ(Light(0, kLedRecording).on, 0u) << "the light is not its business";
    Fail(L"IRecordingMode");
    EXPECT_FALSE(client.BeginMacroRecordingMode());
}

TEST_F(DeviceManagerTest, CancelLeavesTheLightWhenTheRecordingModeFails)
{
    // The light has to be on beforehand, or its staying on after the failed cancel would prove
    // nothing.
    ASSERT_TRUE(CDeviceManager().SetLed(kMacroLedScheme[kLedSchemeRecording]));
    Fail(L"IRecordingMode");
    CDeviceManager client;
    EXPECT_FALSE(client.CancelRecordingIndicator());
    EXPECT_EQ(Light(0, kLedRecording).on, 1u);
    // Runs while the recording mode still fails. This is the call that can put the light out when
    // CancelRecordingIndicator cannot.
    EXPECT_TRUE(client.ClearRecordingIndicator()) << "the reset needs no recording mode";
    EXPECT_EQ(Light(0, kLedRecording).on, 0u);
}

TEST_F(DeviceManagerTest, ConnectionsOnlyForScannedAttachedProducts)
{
    AttachOnly({Model::ChargingDock});
    CDeviceManager client;
    // The dock is attached and the client has chosen it, but connections by product id go by the
    // last scan, so CollectAttachedDevices must come first.
    EXPECT_FALSE(client.CreateProfileConnection(kDockId, nullptr)) << "no scan yet";
    client.CollectAttachedDevices();
    EXPECT_TRUE(client.IsAttached(kDockId));
    EXPECT_FALSE(client.IsAttached(kWirelessId));
    EXPECT_FALSE(client.CreateDpiConnection(kWirelessId, nullptr));
    // The null second argument is accepted for a scanned product, so it is not what made the calls
    // above fail.
    auto dpi = client.CreateDpiConnection(kDockId, nullptr);
    auto profile = client.CreateProfileConnection(kDockId, nullptr);
    auto launch = client.CreateLaunchAppConnection(kDockId, nullptr);
    // Stops the test here if a connection is missing, since the lines below dereference all three.
    ASSERT_TRUE(dpi && profile && launch);
    EXPECT_NE(dpi->GetCookie(), 0u);
    EXPECT_NE(profile->GetCookie(), 0u);
    EXPECT_NE(launch->GetCookie(), 0u);
    // The connection has the device's DPI limit as soon as it is made, with no further call.
    EXPECT_GT(dpi->m_dpiMax, 0u);
}

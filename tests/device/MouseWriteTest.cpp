/*
 * Checks what CMouse puts on a simulated device when a configuration is written, also when a step
 * fails or the caller moves on. The fixture reads one configuration and remembers two of its
 * profiles and the id of the active one. A test edits a configuration, hands it over through Sync
 * or a helper, and compares the device with what it expects, often through ReadBack. A worker does
 * the writing, so a test that starts it directly with Sync must wait for idle, or destroy the
 * mouse, before looking.
 */
#include "DeviceTestSupport.h"

#include "model/Macro.h"
#include "model/device/Mouse.h"
#include "tests/support/DevSimCalls.h"

#include <array>
#include <memory>

namespace {

class MouseWrite : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        AttachOnly({Model::WirelessMouse});
        ASSERT_TRUE(ReadFully(m_mouse, m_config));
        ASSERT_GE(m_config.GetProfileCount(), 2u);
        m_p0 = m_config.GetProfile(0);
        m_p1 = m_config.GetProfile(1);
        // Kept as an id because tests switch to another profile later and compare with a freshly
        // read configuration.
        m_active = IdOf(m_config.GetCurrentProfile());
    }

    // What the device holds now, read into a fresh configuration by another device object.
    CMirtConfig& ReadBack()
    {
        CMouse reader(Row(Model::WirelessMouse));
        // ASSERT_TRUE works only in functions returning void, so a failed read is recorded and the
        // caller still gets the reference.
        EXPECT_TRUE(ReadFully(reader, m_readBack));
        return m_readBack;
    }
    // Matches by device id, since p may belong to another configuration. p must still exist; the
    // result is null when config holds no such profile.
    IMouseProfile* Same(IMouseConfig& config, const IMouseProfile* p)
    {
        const ObjectId id = IdOf(p);
        return config.FindProfileById(id.part[0], id.part[1], id.part[2], id.part[3]);
    }
    // A missing profile gives BF_NONE, so the comparison in the test fails instead of the lookup
    // running on a null profile.
    int32_t ButtonFunction(IMouseConfig& config, const IMouseProfile* p, int button)
    {
        AssignmentRecord rec;
        IMouseProfile* same = Same(config, p);
        if (!same)
            return BF_NONE;
        config.GetButtonAssignment(rec, button, same);
        return rec.function;
    }

    CMouse m_mouse{Row(Model::WirelessMouse)};
    CMirtConfig m_config;
    CMirtConfig m_readBack;
    // Both point into m_config and become invalid once a test deletes their profiles there.
    IMouseProfile* m_p0 = nullptr;
    IMouseProfile* m_p1 = nullptr;
    ObjectId m_active;
};

// A write stops changing the device at its first failed step: the later profile steps, later profiles,
// acceleration, polling rate and the active profile are skipped, while the power settings (always tried) are
// still written. The failure reaches whoever handed the write over.
TEST_F(MouseWrite, StopsAtTheFirstFailedStep)
{
    // failing names the device call made to fail; profileStepsWritten says whether it comes late
    // enough for both profiles to be written already.
    struct Case {
        const wchar_t* failing;
        bool profileStepsWritten;
    };
    constexpr std::array<Case, 3> cases = {{
        {L"IDpiSettings::SetCurrentDpi", false},
        {L"IProfileProperties::SetProperty", false},
        {L"IAcceleration::SetLevel", true},
    }};
    EXPECT_EQ(m_mouse.TakeWriteOutcome(), WriteOutcome::None) << "nothing written yet";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        // Each pass needs a reset device, so that the values expected for skipped steps are not
        // left over from the pass before.
        ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
        CMirtConfig config;
        ASSERT_TRUE(ReadFully(m_mouse, config));
        IMouseProfile* p0 = config.GetProfile(0);
        IMouseProfile* p1 = config.GetProfile(1);
        ASSERT_TRUE(config.SetButtonAssignment(4, MakeRecord(BF_DOUBLE_CLICK), p0));
        p1->SetName(L"Second Renamed");
        config.SetAccelerationLevel(8, nullptr);
        config.SetPollingRate(2, nullptr);
        config.SetLowBatteryThreshold(20);
        config.SetCurrentProfile(p1);
        Fail(c.failing);
        EXPECT_EQ(WriteOutcomeOf(m_mouse, config, SYNC_WRITE_ALL), WriteOutcome::Failed);
        EXPECT_EQ(m_mouse.TakeWriteOutcome(), WriteOutcome::None) << "reported once";
        m_control->ClearFailures();

        CMirtConfig& back = ReadBack();
        // When SetCurrentDpi fails, button 4 still has BF_BACKWARD; when SetLevel fails, the
        // profile steps are through and it has BF_DOUBLE_CLICK. In all three cases the level stays
        // 5 instead of 8 and the rate 1 instead of 2, while the threshold becomes 20.
        EXPECT_EQ(ButtonFunction(back, p0, 4), c.profileStepsWritten ? BF_DOUBLE_CLICK : BF_BACKWARD);
        EXPECT_EQ(Same(back, p1)->GetName() == L"Second Renamed", c.profileStepsWritten);
        EXPECT_EQ(back.GetAccelerationLevel(nullptr), 5u);
        EXPECT_EQ(back.GetPollingRate(nullptr), 1);
        EXPECT_EQ(back.GetLowBatteryThreshold(), 20u);
        // m_active was taken before the resets, so this also relies on Reset keeping the profile
        // ids.
        EXPECT_EQ(IdOf(back.GetCurrentProfile()), m_active);
        m_readBack.DeleteAllProfiles();
    }
}

// The power settings are always tried: one that fails leaves the others written, and the write fails.
TEST_F(MouseWrite, APowerSettingThatFailsLeavesTheOthersWritten)
{
    m_config.SetLowBatteryThreshold(20);
    m_config.SetReducedBrightness(60);
    m_config.SetSleepTimeout(300);
    m_config.SetCurrentProfile(m_p1);
    Fail(L"IPowerSettings::SetLowBatteryThreshold");
    const CDevSimCalls calls(m_control.Get());
    // Drops what was recorded before, so the order checked below comes from this write alone.
    calls.Clear();
    EXPECT_EQ(WriteOutcomeOf(m_mouse, m_config, SYNC_WRITE_ALL), WriteOutcome::Failed);
    m_control->ClearFailures();
    EXPECT_LT(calls.IndexOf(L"IPowerSettings::SetLowBatteryThreshold"),
              calls.IndexOf(L"IPowerSettings::SetSleepTimeout"))
        << calls.Narrow();
    EXPECT_FALSE(calls.Called(L"IProfileManager::SetActiveProfile")) << calls.Narrow();
    CMirtConfig& back = ReadBack();
    EXPECT_NE(back.GetLowBatteryThreshold(), 20u);
    EXPECT_EQ(back.GetReducedBrightness(), 60u);
    EXPECT_EQ(back.GetSleepTimeout(), 300u);
    EXPECT_EQ(IdOf(back.GetCurrentProfile()), m_active) << "the active profile stops at the failure";
}

// The preparation creates what the write needs; when it cannot, nothing is handed over and the caller knows.
TEST_F(MouseWrite, APreparationThatCannotCreateRefusesTheWrite)
{
    for (const wchar_t* failing : {L"IProfileManager::CreateProfile", L"IMacroCollection::CreateMacro"}) {
        SCOPED_TRACE(failing);
        ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
        CMirtConfig config;
        ASSERT_TRUE(ReadFully(m_mouse, config));
        const DWORD before = ProfileCount(Model::WirelessMouse);
        IMouseProfile* added = config.AddProfile(L"Cannot Be");
        config.AddMacro(L"Cannot Be Either")->GetEvents() = {{MACROEVENT_DELAY, 10, 0}};
        ASSERT_TRUE(config.SetButtonAssignment(4, MakeRecord(BF_DOUBLE_CLICK), config.GetProfile(0)));
        Fail(failing);
        // Sync itself reports the refusal: no worker runs, so the mouse is not busy and there is
        // no outcome to take, not even Failed.
        EXPECT_FALSE(m_mouse.Sync(&config, SYNC_WRITE, SYNC_WRITE_ALL));
        EXPECT_FALSE(m_mouse.IsBusy());
        EXPECT_EQ(m_mouse.TakeWriteOutcome(), WriteOutcome::None);
        m_control->ClearFailures();
        // Only the pass in which CreateProfile fails checks the profile list; the macro pass makes
        // no claim about it.
        if (wcscmp(failing, L"IProfileManager::CreateProfile") == 0) {
            EXPECT_TRUE(IdOf(added).IsZero());
            EXPECT_EQ(ProfileCount(Model::WirelessMouse), before);
        }
        CMirtConfig& back = ReadBack();
        EXPECT_EQ(ButtonFunction(back, config.GetProfile(0), 4), BF_BACKWARD) << "nothing was written";
        m_readBack.DeleteAllProfiles();
    }
}

// Macros made by the preparation keep their device ids in the live configuration: later writes neither create them
// again nor leave orphans on the device.
TEST_F(MouseWrite, RepeatedWritesKeepOneDeviceMacroPerMacro)
{
    CMacro* macro = m_config.AddMacro(L"Once");
    macro->GetEvents() = {{MACROEVENT_DELAY, 10, 0}};
    // If the first write did not leave the device id in macro, the next two would create it again
    // and more than one would be counted.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(WriteOutcomeOf(m_mouse, m_config, SYNC_WRITE_ALL), WriteOutcome::Succeeded);
    EXPECT_FALSE(macro->GetId().IsZero());
    EXPECT_EQ(ReadBack().GetMacroCount(), 1u);
}

// Whatever the flags, the device's profile list follows the configuration's; only the flagged groups and (with a
// profile bit) the active profile are written.
TEST_F(MouseWrite, WithoutFlagsOnlyTheProfileListIsWritten)
{
    const ObjectId deleted = IdOf(m_p1);
    m_config.DeleteProfile(m_p1);
    IMouseProfile* renamed = m_config.RenameProfile(m_p0, L"Zed");
    IMouseProfile* added = m_config.AddProfile(L"Brand New");
    ASSERT_TRUE(m_config.SetButtonAssignment(4, MakeRecord(BF_DOUBLE_CLICK), renamed));
    m_config.SetCurrentProfile(added);
    // The button edit and the switch to the added profile stay behind: button 4 reads back as
    // BF_BACKWARD and the active profile is still m_active.
    ASSERT_TRUE(WriteAndWait(m_mouse, m_config, 0));

    EXPECT_FALSE(IdOf(added).IsZero()) << "the new profile's device id reached the configuration";
    CMirtConfig& back = ReadBack();
    EXPECT_EQ(back.GetProfileCount(), m_config.GetProfileCount());
    EXPECT_EQ(back.FindProfileById(deleted.part[0], deleted.part[1], deleted.part[2], deleted.part[3]), nullptr);
    ASSERT_NE(Same(back, renamed), nullptr);
    EXPECT_EQ(Same(back, renamed)->GetName(), L"Zed");
    ASSERT_NE(Same(back, added), nullptr);
    EXPECT_EQ(Same(back, added)->GetName(), L"Brand New");
    EXPECT_EQ(ButtonFunction(back, renamed, 4), BF_BACKWARD);
    EXPECT_EQ(IdOf(back.GetCurrentProfile()), m_active);
}

// While the worker runs, further reads and writes are refused and queries answer as if the device
// held nothing. Once idle, the same read is accepted.
TEST_F(MouseWrite, RefusesEverythingElseWhileTheWorkerHoldsTheDevice)
{
    const ULONGLONG start = GetTickCount64();
    ASSERT_TRUE(m_mouse.Sync(&m_config, SYNC_WRITE, SYNC_WRITE_ALL));
    EXPECT_TRUE(m_mouse.IsBusy());
    EXPECT_FALSE(m_mouse.Sync(&m_config, SYNC_WRITE, SYNC_WRITE_ALL));
    EXPECT_FALSE(m_mouse.Sync(&m_config, SYNC_READ, SYNC_KEYS));
    EXPECT_EQ(m_mouse.GetDeviceProfileCount(), 0);
    EXPECT_FALSE(m_mouse.IsReady());
    EXPECT_FALSE(m_mouse.HasProfile(m_p0));
    ASSERT_TRUE(WaitIdle(m_mouse));
    EXPECT_GE(GetTickCount64() - start, CBaseDevice::kWorkerSettleMs) << "busy until the device has settled";
    EXPECT_TRUE(m_mouse.Sync(&m_config, SYNC_READ, SYNC_KEYS));
    EXPECT_GT(m_mouse.GetDeviceProfileCount(), 0);
    EXPECT_FALSE(m_mouse.Sync(&m_config, 2, SYNC_KEYS)) << "no such direction";
}

// What the worker writes is fixed when Sync returns, so the caller may edit or delete its profiles
// at once.
TEST_F(MouseWrite, TheWorkerWritesItsOwnCopy)
{
    const DWORD before = ProfileCount(Model::WirelessMouse);
    m_p0->SetName(L"Before Sync");
    ASSERT_TRUE(m_mouse.Sync(&m_config, SYNC_WRITE, SYNC_WRITE_ALL));
    // The user-interface thread goes on editing while the worker writes.
    m_p0->SetName(L"After Sync");
    // A write makes the device's profile list follow the configuration's, so the unchanged count
    // shows that the worker did not see this deletion. m_p0 and m_p1 are invalid from here on.
    m_config.DeleteAllProfiles();
    ASSERT_TRUE(WaitIdle(m_mouse));
    EXPECT_EQ(ProfileCount(Model::WirelessMouse), before);
    EXPECT_EQ(NameOf(Profile(0, Model::WirelessMouse).Get()), L"Before Sync");
}

// The destructor waits for a running write: the name is checked right after the reset, with no
// WaitIdle between.
TEST_F(MouseWrite, DestroyingTheDeviceObjectLetsTheWriteFinish)
{
    auto mouse = std::make_unique<CMouse>(Row(Model::WirelessMouse));
    CMirtConfig config;
    ASSERT_TRUE(ReadFully(*mouse, config));
    config.GetProfile(0)->SetName(L"Written Before Exit");
    ASSERT_TRUE(mouse->Sync(&config, SYNC_WRITE, SYNC_WRITE_ALL));
    mouse.reset();
    EXPECT_EQ(NameOf(Profile(0, Model::WirelessMouse).Get()), L"Written Before Exit");
    CMouse next(Row(Model::WirelessMouse));
    CMirtConfig other;
    EXPECT_TRUE(next.ReadAll(&other)) << "the connection was released";
}

// A record that names a missing macro or profile is left out without failing the write, and the
// live configuration keeps it.
TEST_F(MouseWrite, AnUnresolvedByNameAssignmentIsSkipped)
{
    ASSERT_TRUE(m_config.SetButtonAssignment(4, MakeByName(BF_MACRO_BY_NAME, L"No Such Macro"), m_p0));
    ASSERT_TRUE(m_config.SetButtonAssignment(5, MakeByName(BF_PROFILE_BY_NAME, L"No Such Profile"), m_p0));
    ASSERT_TRUE(m_config.SetButtonAssignment(3, MakeRecord(BF_DOUBLE_CLICK), m_p0));
    m_config.SetAccelerationLevel(6, nullptr);
    ASSERT_TRUE(WriteAndWait(m_mouse, m_config, SYNC_WRITE_ALL));

    EXPECT_EQ(ButtonFunction(m_config, m_p0, 4), BF_MACRO_BY_NAME);
    CMirtConfig& back = ReadBack();
    EXPECT_EQ(ButtonFunction(back, m_p0, 4), BF_BACKWARD) << "the device keeps its own record";
    EXPECT_EQ(ButtonFunction(back, m_p0, 5), BF_FORWARD);
    EXPECT_EQ(ButtonFunction(back, m_p0, 3), BF_DOUBLE_CLICK) << "the rest of the write goes on";
    EXPECT_EQ(back.GetAccelerationLevel(nullptr), 6u);
}

TEST_F(MouseWrite, TwoButtonsNamingOneNewMacroShareOneDeviceMacro)
{
    CMacro* macro = m_config.AddMacro(L"Shared");
    macro->GetEvents() = {{MACROEVENT_DELAY, 10, 0}};
    // The macro is called Shared, so this name resolves only if case is ignored.
    ASSERT_TRUE(m_config.SetButtonAssignment(4, MakeByName(BF_MACRO_BY_NAME, L"shared"), m_p0));
    ASSERT_TRUE(m_config.SetButtonAssignment(5, MakeByName(BF_MACRO_BY_NAME, L"Shared"), m_p1));
    ASSERT_TRUE(WriteAndWait(m_mouse, m_config, SYNC_WRITE_ALL));

    ASSERT_FALSE(macro->GetId().IsZero());
    CMirtConfig& back = ReadBack();
    EXPECT_EQ(back.GetMacroCount(), 1u);
    AssignmentRecord a, b;
    // Both names have been resolved to the macro's device id, the same one that the write put into
    // the live macro.
    back.GetButtonAssignment(a, 4, Same(back, m_p0));
    back.GetButtonAssignment(b, 5, Same(back, m_p1));
    EXPECT_EQ(a.function, BF_MACRO);
    EXPECT_EQ(a.GetTargetId(), macro->GetId());
    EXPECT_EQ(b.GetTargetId(), macro->GetId());
}

// Switching a profile's keys off shows as BF_OFF in its key records, both in the configuration
// written and in the one read back. The second profile keeps its keys on, as the switch is per
// profile.
TEST_F(MouseWrite, DisabledKeysAreWrittenAndStoredAsOff)
{
    m_config.SetKeysEnabled(false, m_p0);
    ASSERT_TRUE(WriteAndWait(m_mouse, m_config, SYNC_WRITE_ALL));
    AssignmentRecord rec;
    m_config.GetKeyAssignment(rec, KeyId(L"3 #"), m_p0);
    EXPECT_EQ(rec.function, BF_OFF);
    CMirtConfig& back = ReadBack();
    EXPECT_FALSE(back.GetKeysEnabled(Same(back, m_p0)));
    back.GetKeyAssignment(rec, KeyId(L"Keypad 7 Home"), Same(back, m_p0));
    EXPECT_EQ(rec.function, BF_OFF);
    EXPECT_TRUE(back.GetKeysEnabled(Same(back, m_p1)));
}

// The configuration takes the long name; the write is what fails. Stage 1 and the acceleration
// level are edited so that the skipped steps show: the device keeps 800 instead of 500, and 5
// instead of 9.
TEST_F(MouseWrite, AnApplicationNameOf128CharactersFailsThePropertiesStep)
{
    m_p0->SetAppFileName(std::wstring(128, L'x').c_str());
    m_config.SetStageDpi(1, 500, m_p0);
    m_config.SetAccelerationLevel(9, nullptr);
    EXPECT_EQ(WriteOutcomeOf(m_mouse, m_config, SYNC_WRITE_ALL), WriteOutcome::Failed);
    CMirtConfig& back = ReadBack();
    EXPECT_EQ(back.GetStageDpi(1, Same(back, m_p0)), 800u) << "the sensitivity after the failed step is skipped";
    EXPECT_EQ(back.GetAccelerationLevel(nullptr), 5u);
}

}  // namespace

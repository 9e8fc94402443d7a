/*
 * Edits a configuration in every supported group, writes it to a simulated device and reads it
 * back through a second mouse object into an empty configuration. EditEveryGroup makes the
 * changes, ExpectSameConfiguration pairs up profiles and macros, and ExpectSameProfile compares
 * one pair in detail. The written configuration is itself the expected result, so new ids and
 * resolved names that the write stored in it are compared as well. The test runs once for each of
 * the three models.
 */
#include "DeviceTestSupport.h"

#include "model/ConfigDefaults.h"
#include "model/Macro.h"
#include "model/device/Mouse.h"

namespace {

// Only these button ids are compared; an edit to another button would go unchecked.
constexpr int kButtons[] = {1, 2, 3, 4, 5, 12, 13};
constexpr int kLights[] = {0, 3, 6};  // the device's lights 1, 4 and 7

// Changes every group the models support in the first two profiles, and adds a profile and a macro.
void EditEveryGroup(IMouseConfig& config, bool power)
{
    IMouseProfile* p0 = config.GetProfile(0);
    IMouseProfile* p1 = config.GetProfile(1);
    p0->SetName(L"Renamed One");
    p0->SetAppFileName(L"game.exe");
    p0->SetAutoSwitch(true);
    p0->SetDpiOsd(false);
    p0->SetProfileOsd(true);
    config.SetEnabledStageCount(4, p0);
    // Stage 1 uses one value for both axes and stage 2 a pair, so both forms make the trip.
    config.SetStageSeparateXY(1, false, p0);
    config.SetStageDpi(1, 400, p0);
    config.SetStageSeparateXY(2, true, p0);
    config.SetStageDpiX(2, 900, p0);
    config.SetStageDpiY(2, 1300, p0);
    // The single value is compared even for a stage with separate axes, so it is set to the X
    // value, 900, which is what has to come back.
    config.SetStageDpi(2, 900, p0);
    config.SetCurrentStage(2, p0);
    // The current resolution repeats stage 2, the stage just made current: separate axes, 900 by
    // 1300.
    config.SetCurrentSeparateXY(true, p0);
    config.SetCurrentDpiX(900, p0);
    config.SetCurrentDpiY(1300, p0);
    config.SetCurrentDpi(900, p0);

    // The new macro has no device id yet, which is why button 5 below refers to it by name until
    // the write.
    CMacro* macro = config.AddMacro(L"Greeting");
    macro->GetEvents() = {{MACROEVENT_KEY, 0x23, 0xFF},
                          {MACROEVENT_DELAY, 30, 0},
                          {MACROEVENT_KEY, 0x23, 0x01},
                          {MACROEVENT_MOUSE, 1, 0xFF},
                          {MACROEVENT_MOUSE, 1, 0x01}};
    ASSERT_TRUE(config.SetButtonAssignment(4, MakeRecord(BF_DOUBLE_CLICK), p0));
    ASSERT_TRUE(config.SetButtonAssignment(5, MakeByName(BF_MACRO_BY_NAME, L"Greeting"), p0));
    ASSERT_TRUE(config.SetButtonAssignment(3, MakeRecord(BF_STAGE_UP), p0));
    ASSERT_TRUE(config.SetButtonAssignment(12, MakeRecord(BF_STAGE_DOWN), p0));
    // A key with a modifier on one keypad key and a switched-off key on another cover two
    // different kinds of record.
    ASSERT_TRUE(config.SetKeyAssignment(KeyId(L"1 !"), MakeKey(0x2E, kKeyCtrl), p0));
    ASSERT_TRUE(config.SetKeyAssignment(KeyId(L"Keypad 5"), MakeRecord(BF_OFF), p0));
    config.SetLedColor(0, 0x00FF00, p0);
    config.SetLedBrightness(0, 40, p0);
    config.SetLedEffect(0, 1, p0);
    // Light 3 goes off here and light 0 in the second profile, so mixing up lights or profiles
    // would show.
    config.SetLedOn(3, false, p0);

    config.SetKeysEnabled(false, p1);
    config.SetLedOn(0, false, p1);

    IMouseProfile* added = config.AddProfile(L"Added");
    ASSERT_NE(added, nullptr);
    // Uses the name given to the first profile above; the write has to find it under that name and
    // not the old one.
    ASSERT_TRUE(config.SetButtonAssignment(2, MakeByName(BF_PROFILE_BY_NAME, L"Renamed One"), added));
    // Makes a profile current that the device does not have yet, so the write must create it
    // before it can activate it.
    config.SetCurrentProfile(added);

    config.SetAccelerationLevel(7, nullptr);
    config.SetAccelerationEnabled(true, nullptr);
    config.SetPollingRate(2, nullptr);
    // Skipped for a model without power settings; the comparison takes the same flag and leaves
    // them out too.
    if (power) {
        config.SetLowBatteryThreshold(35);
        config.SetReducedBrightness(50);
        config.SetSleepTimeout(600);
    }
}

void ExpectSameProfile(IMouseConfig& written, IMouseProfile* w, IMouseConfig& read, IMouseProfile* r)
{
    EXPECT_EQ(w->GetName(), r->GetName());
    EXPECT_EQ(w->GetAppFileName(), r->GetAppFileName());
    EXPECT_EQ(w->GetAutoSwitch(), r->GetAutoSwitch());
    EXPECT_EQ(w->GetDpiOsd(), r->GetDpiOsd());
    EXPECT_EQ(w->GetProfileOsd(), r->GetProfileOsd());
    // Only enabled stages are compared: with four enabled, s runs from 1 to 4. Values in disabled
    // stages may differ.
    const uint32_t stages = written.GetEnabledStageCount(w);
    EXPECT_EQ(stages, read.GetEnabledStageCount(r));
    for (uint32_t s = 1; s <= stages; ++s) {
        SCOPED_TRACE(s);
        const bool separate = written.GetStageSeparateXY(s, w);
        EXPECT_EQ(separate, read.GetStageSeparateXY(s, r));
        EXPECT_EQ(written.GetStageDpi(s, w), read.GetStageDpi(s, r));
        // The axis values count only when the stage uses them; otherwise the single value compared
        // above is enough.
        if (separate) {
            EXPECT_EQ(written.GetStageDpiX(s, w), read.GetStageDpiX(s, r));
            EXPECT_EQ(written.GetStageDpiY(s, w), read.GetStageDpiY(s, r));
        }
    }
    EXPECT_EQ(written.GetCurrentStage(w), read.GetCurrentStage(r));
    EXPECT_EQ(written.GetCurrentSeparateXY(w), read.GetCurrentSeparateXY(r));
    EXPECT_EQ(written.GetCurrentDpi(w), read.GetCurrentDpi(r));
    if (written.GetCurrentSeparateXY(w)) {
        EXPECT_EQ(written.GetCurrentDpiX(w), read.GetCurrentDpiX(r));
        EXPECT_EQ(written.GetCurrentDpiY(w), read.GetCurrentDpiY(r));
    }
    for (int button : kButtons) {
        SCOPED_TRACE(button);
        AssignmentRecord a, b;
        written.GetButtonAssignment(a, button, w);
        read.GetButtonAssignment(b, button, r);
        // Prints both function numbers on a mismatch, which the comparison of whole records below
        // cannot do.
        EXPECT_EQ(a.function, b.function);
        EXPECT_TRUE(a == b);
    }
    // The second profile has its keys switched off, so this is not the same answer for every
    // profile.
    EXPECT_EQ(written.GetKeysEnabled(w), read.GetKeysEnabled(r));
    for (const wchar_t* key : kThumbKeyNames) {
        SCOPED_TRACE(key);
        AssignmentRecord a, b;
        written.GetKeyAssignment(a, KeyId(key), w);
        read.GetKeyAssignment(b, KeyId(key), r);
        EXPECT_EQ(a.function, b.function);
        EXPECT_TRUE(a == b);
    }
    for (int light : kLights) {
        SCOPED_TRACE(light);
        EXPECT_EQ(written.GetLedOn(light, w), read.GetLedOn(light, r));
        EXPECT_EQ(written.GetLedColor(light, w), read.GetLedColor(light, r));
        EXPECT_EQ(written.GetLedBrightness(light, w), read.GetLedBrightness(light, r));
        EXPECT_EQ(written.GetLedEffect(light, w), read.GetLedEffect(light, r));
    }
}

void ExpectSameConfiguration(IMouseConfig& written, IMouseConfig& read, bool power)
{
    // Fatal, because the loop looks up only the written profiles and would miss an extra one in
    // the other configuration.
    ASSERT_EQ(written.GetProfileCount(), read.GetProfileCount());
    for (uint32_t i = 0; i < written.GetProfileCount(); ++i) {
        IMouseProfile* w = written.GetProfile(i);
        // Taken after the write, when the added profile must have an id as well; a zero id would
        // make the lookup meaningless.
        const ObjectId id = IdOf(w);
        SCOPED_TRACE(w->GetName().Str());
        ASSERT_FALSE(id.IsZero());
        // Paired by id and not by position, so the order in which the device lists its profiles
        // does not matter.
        IMouseProfile* r = read.FindProfileById(id.part[0], id.part[1], id.part[2], id.part[3]);
        ASSERT_NE(r, nullptr);
        ExpectSameProfile(written, w, read, r);
    }
    ASSERT_NE(read.GetCurrentProfile(), nullptr);
    EXPECT_EQ(IdOf(read.GetCurrentProfile()), IdOf(written.GetCurrentProfile()));
    ASSERT_EQ(written.GetMacroCount(), read.GetMacroCount());
    for (uint32_t i = 0; i < written.GetMacroCount(); ++i) {
        const CMacro* w = written.GetMacro(i);
        // Macros are paired by name, then compared as a whole.
        const CMacro* r = read.FindMacroByName(w->GetName());
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(w->Equals(*r));
    }
    EXPECT_EQ(written.GetAccelerationLevel(nullptr), read.GetAccelerationLevel(nullptr));
    EXPECT_EQ(written.GetAccelerationEnabled(nullptr), read.GetAccelerationEnabled(nullptr));
    EXPECT_EQ(written.GetPollingRate(nullptr), read.GetPollingRate(nullptr));
    if (power) {
        // The numbers repeat those in EditEveryGroup and have to be changed together with them.
        EXPECT_EQ(read.GetLowBatteryThreshold(), 35u);
        EXPECT_EQ(read.GetReducedBrightness(), 50u);
        EXPECT_EQ(read.GetSleepTimeout(), 600u);
    }
}

class MouseRoundTrip : public DeviceTest, public ::testing::WithParamInterface<Model> {};

TEST_P(MouseRoundTrip, EveryGroupWrittenComesBackInAFreshConfiguration)
{
    AttachOnly({GetParam()});
    const bool power = Row(GetParam())->HasCapability(CAP_POWER_SETTINGS);
    CMouse mouse(Row(GetParam()));
    CMirtConfig config;
    // The edits go on top of what the device holds, so the write updates existing profiles besides
    // adding one.
    ASSERT_TRUE(ReadFully(mouse, config));
    // EditEveryGroup takes profiles 0 and 1 without checking them for null.
    ASSERT_GE(config.GetProfileCount(), 2u);
    EditEveryGroup(config, power);
    ASSERT_TRUE(WriteAndWait(mouse, config, SYNC_WRITE_ALL));

    // The write gave the new profile and macro their device ids and resolved the by-name records.
    AssignmentRecord rec;
    config.GetButtonAssignment(rec, 5, config.GetProfile(0));
    // The record was set as BF_MACRO_BY_NAME; the write turned it into BF_MACRO with the id that
    // the new macro received.
    EXPECT_EQ(rec.function, BF_MACRO);
    EXPECT_EQ(rec.GetTargetId(), config.FindMacroByName(L"Greeting")->GetId());
    config.GetButtonAssignment(rec, 2, config.FindProfileByName(L"Added"));
    EXPECT_EQ(rec.function, BF_PROFILE);
    // The name Renamed One has become the id of the first profile.
    EXPECT_EQ(rec.GetTargetId(), IdOf(config.GetProfile(0)));

    // A new mouse object and an empty configuration, so nothing remembered from the write can
    // stand in for a value the device lost.
    CMouse reader(Row(GetParam()));
    CMirtConfig fresh;
    ASSERT_TRUE(ReadFully(reader, fresh));
    ExpectSameConfiguration(config, fresh, power);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, MouseRoundTrip,
                         ::testing::Values(Model::WirelessMouse, Model::ChargingDock, Model::WiredMouse),
                         [](const auto& info) {
                             // Names each run; googletest requires the names to be unique and made
                             // of letters, digits or underscores.
                             return std::string(info.param == Model::WirelessMouse  ? "Wireless"
                                                : info.param == Model::ChargingDock ? "Dock"
                                                                                    : "Wired");
                         });

}  // namespace

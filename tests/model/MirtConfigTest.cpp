#include "model/MirtConfig.h"

#include "gui/base/KeyboardDef.h"
#include "model/Macro.h"
#include "model/MouseButtonId.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

// GetId writes through a reference; returning the id by value lets a test compare it in one
// expression.
ObjectId IdOf(const IMouseProfile* p)
{
    ObjectId id;
    p->GetId(id);
    return id;
}

TEST(MirtConfig, NewConfigurationDefaults)
{
    // Nothing has been added yet, so null finds no current profile. The polling rate and charging
    // state then report -1 as unknown, while the stage queries report 0.
    CMirtConfig config(L"C:\\Program\\");
    EXPECT_EQ(config.GetProfileCount(), 0u);
    EXPECT_EQ(config.GetCurrentProfile(), nullptr);
    EXPECT_EQ(config.GetPollingRate(nullptr), -1);
    EXPECT_EQ(config.GetChargingState(), -1);
    EXPECT_EQ(config.GetPercentMax(), 1u);
    EXPECT_EQ(config.GetSleepTimeout(), 1u);
    EXPECT_EQ(config.GetReducedBrightness(), 100u);
    EXPECT_EQ(config.GetStageCount(nullptr), 0u);
    EXPECT_EQ(config.GetStageDpi(1, nullptr), 0u);
    EXPECT_EQ(config.GetKeypadMode(), KEYPAD_MODE_DIGIT_ROW);
    EXPECT_EQ(config.GetProfileFolder(), L"C:\\Program\\save\\");
    EXPECT_EQ(config.GetMacroFolder(), L"C:\\Program\\save\\");

    // Without a path in the constructor, the folder given to SetAppDir is used. The missing
    // backslash is supplied: D:\Installed becomes D:\Installed\save\.
    ASSERT_TRUE(SetAppDir(L"D:\\Installed"));
    EXPECT_EQ(CMirtConfig().GetProfileFolder(), L"D:\\Installed\\save\\");
}

TEST(MirtConfig, PercentValuesClampIntoTheBatteryRange)
{
    CMirtConfig config;
    // Before InitBatteryRange the upper limit is 1, so 5 is stored as 1.
    config.SetLowBatteryThreshold(5);
    EXPECT_EQ(config.GetLowBatteryThreshold(), 1u);
    // The range must be opened before a threshold is written; the value clamped earlier does not
    // come back, so 5 is written again.
    config.InitBatteryRange();
    config.SetLowBatteryThreshold(5);
    EXPECT_EQ(config.GetLowBatteryThreshold(), 5u);
    config.SetBatteryLevel(150);
    EXPECT_EQ(config.GetBatteryLevel(), 100u);
    config.SetReducedBrightness(101);
    EXPECT_EQ(config.GetReducedBrightness(), 100u);
}

TEST(MirtConfig, AccelerationLevelClampsIntoItsRange)
{
    CMirtConfig config;
    // The range is still 0 to 0, so level 5 ends up as 0. Once it is 1 to 10, level 0 rises to 1
    // and level 12 drops to 10.
    config.SetAccelerationLevel(5, nullptr);
    EXPECT_EQ(config.GetAccelerationLevel(nullptr), 0u);
    config.SetAccelerationRange(1, 10);
    config.SetAccelerationLevel(0, nullptr);
    EXPECT_EQ(config.GetAccelerationLevel(nullptr), 1u);
    config.SetAccelerationLevel(12, nullptr);
    EXPECT_EQ(config.GetAccelerationLevel(nullptr), 10u);
}

TEST(MirtConfig, PollingRatesKeepTheFirstFive)
{
    CMirtConfig config;
    // Seven rates are offered and the last two are dropped. Index 4 is the last valid one, and an
    // index past the end reads 0.
    config.SetPollingRates({125, 250, 500, 1000, 2000, 4000, 8000});
    EXPECT_EQ(config.GetPollingRateCount(), 5u);
    EXPECT_EQ(config.GetPollingRateAt(4), 2000u);
    EXPECT_EQ(config.GetPollingRateAt(7), 0u);
}

// Gives each test a fresh configuration without profiles, so counts and indexes start from zero.
class MirtConfigTest : public ::testing::Test {
protected:
    // Uses EXPECT because the fatal ASSERT macros need a function returning void. A failed add is
    // reported, but the null pointer still reaches the caller.
    IMouseProfile* Add(const wchar_t* name)
    {
        IMouseProfile* p = config.AddProfile(name);
        EXPECT_NE(p, nullptr);
        return p;
    }

    CMirtConfig config;
};

TEST_F(MirtConfigTest, AddProfileGivesTheProfileDefaults)
{
    IMouseProfile* p = Add(L"One");
    EXPECT_EQ(p->GetName(), L"One");
    EXPECT_EQ(p->GetStageCount(), 5u);
    EXPECT_EQ(p->GetEnabledStageCount(), 5u);
    EXPECT_EQ(p->GetCurrentStage(), 3u);
    // Stages count from 1 and the default table from 0, hence the subtraction.
    for (uint32_t stage = 1; stage <= 5; ++stage)
        EXPECT_EQ(p->GetStageDpi(stage), kDefaultStageDpi[stage - 1]);
    uint32_t min = 0, max = 0, step = 0;
    p->GetDpiRange(min, max, step);
    EXPECT_EQ(min, 100u);
    EXPECT_EQ(max, 5600u);
    EXPECT_EQ(step, 100u);
    EXPECT_EQ(p->GetCurrentDpi(), 1800u);
    EXPECT_TRUE(p->GetDpiOsd());
    EXPECT_TRUE(p->GetKeysEnabled());
    EXPECT_TRUE(p->GetLedOn(0));
    EXPECT_TRUE(p->GetLedOn(3));
    EXPECT_EQ(p->GetLedColor(0), 0xFF0000u);
    EXPECT_EQ(p->GetLedBrightness(0), 100u);
    EXPECT_EQ(p->GetLedEffect(0), LedSetting::kEffectCycling);
    EXPECT_TRUE(p->GetAppPath().IsEmpty());
    EXPECT_FALSE(p->GetAutoSwitch());

    struct Expected {
        int button;
        int32_t function;
    };
    // Buttons without an entry here are not checked. A new record is declared on each pass, so a
    // result cannot be left over from the button before.
    for (const Expected e :
         {Expected{1, BF_CLICK}, Expected{2, BF_MENU}, Expected{3, BF_UNIVERSAL_SCROLL}, Expected{4, BF_BACKWARD},
          Expected{5, BF_FORWARD}, Expected{12, BF_SCROLL_UP}, Expected{13, BF_SCROLL_DOWN}}) {
        SCOPED_TRACE(e.button);
        AssignmentRecord rec;
        p->GetButtonAssignment(rec, e.button);
        EXPECT_EQ(rec.function, e.function);
    }
    // Twelve thumb buttons in two keypad modes.
    EXPECT_EQ(p->GetKeyAssignmentCount(), 24u);
    EXPECT_TRUE(p->HasClickButton());
}

TEST_F(MirtConfigTest, AddProfileLeavesDeviceWideSettingsAlone)
{
    // Both ranges come first; otherwise the threshold 20 would be cut to 1 and the acceleration
    // level 8 to 0, and the checks below would fail for the wrong reason.
    config.InitBatteryRange();
    config.SetAccelerationRange(1, 10);
    config.SetPollingRate(2, nullptr);
    config.SetAccelerationLevel(8, nullptr);
    config.SetAccelerationEnabled(true, nullptr);
    config.SetReducedBrightness(70);
    config.SetSleepTimeout(600);
    config.SetLowBatteryThreshold(20);

    Add(L"One");
    // The second profile is added while another is current, so adding is tried both with and
    // without a current profile.
    config.SetCurrentProfile(config.GetProfile(0));
    Add(L"Two");

    EXPECT_EQ(config.GetPollingRate(nullptr), 2);
    EXPECT_EQ(config.GetAccelerationLevel(nullptr), 8u);
    EXPECT_TRUE(config.GetAccelerationEnabled(nullptr));
    EXPECT_EQ(config.GetReducedBrightness(), 70u);
    EXPECT_EQ(config.GetSleepTimeout(), 600u);
    EXPECT_EQ(config.GetLowBatteryThreshold(), 20u);

    // The user's explicit reset still resets them.
    config.RestoreDefaults(config.GetProfile(1));
    // Each value differs from the one set above, such as 600 to 180 for the sleep timeout. The
    // reduced brightness becomes 33, not the 100 that a new configuration starts with.
    EXPECT_EQ(config.GetPollingRate(nullptr), 1);
    EXPECT_EQ(config.GetAccelerationLevel(nullptr), 5u);
    EXPECT_FALSE(config.GetAccelerationEnabled(nullptr));
    EXPECT_EQ(config.GetReducedBrightness(), 33u);
    EXPECT_EQ(config.GetSleepTimeout(), 180u);
    EXPECT_EQ(config.GetLowBatteryThreshold(), 5u);
}

TEST_F(MirtConfigTest, NewProfilesTakeTheCurrentProfilesOsdFlag)
{
    Add(L"One");
    Add(L"Two");
    // With no current profile to take the flag from, new profiles start with it off.
    EXPECT_FALSE(config.GetProfileOsd(config.GetProfile(0)));
    EXPECT_FALSE(config.GetProfileOsd(config.GetProfile(1)));

    config.SetCurrentProfile(config.GetProfile(0));
    // Null addresses the current profile, yet the loop below also expects the flag on the second
    // profile, so this write has to reach the whole list. The third profile then takes it over
    // when it is added.
    config.SetProfileOsd(true, nullptr);
    Add(L"Three");
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(config.GetProfile(i)->GetProfileOsd());
}

TEST_F(MirtConfigTest, RestoreDefaultsOfTheWholeConfigurationSetsEveryOsdFlag)
{
    Add(L"One");
    IMouseProfile* p = Add(L"Two");
    config.SetCurrentProfile(p);
    p->SetAppPath(L"C:\\a.exe");
    p->SetAutoSwitch(true);
    // Null here means every profile, not just the current one: the first profile gets the flag
    // too. The application path and automatic switching of the second are cleared as well.
    config.RestoreDefaults(nullptr);
    EXPECT_TRUE(config.GetProfile(0)->GetProfileOsd());
    EXPECT_TRUE(p->GetProfileOsd());
    EXPECT_TRUE(p->GetAppFileName().IsEmpty());
    EXPECT_FALSE(p->GetAutoSwitch());
}

TEST_F(MirtConfigTest, TheConfigurationHoldsAtMostTwentyProfiles)
{
    // All twenty share the name P, so AddProfile does not require unique names, unlike AddMacro
    // and AddApp.
    for (uint32_t i = 0; i < IMouseConfig::kMaxProfiles; ++i)
        Add(L"P");
    IMouseProfile* first = config.GetProfile(0);
    EXPECT_EQ(config.AddProfile(L"21st"), nullptr);
    EXPECT_EQ(config.AddProfileCopy(first), nullptr);
    // The name is new, so only the full list can be the cause of the refusal.
    EXPECT_EQ(config.DuplicateProfile(first, L"Other"), nullptr);
    EXPECT_EQ(config.GetProfileCount(), 20u);
    // Renaming replaces in place, so it still works on a full list.
    EXPECT_NE(config.RenameProfile(first, L"Renamed"), nullptr);
}

TEST_F(MirtConfigTest, DeviceWideStagesAnswerWhileThereIsNoProfile)
{
    // The range comes first, because the stage values written below are clamped into it.
    config.SetDpiRange(100, 5600, 100, nullptr);
    // A count of 0 is refused here, whereas CDpiStageSet::Resize raises it to 1. A count that is
    // too high is still accepted and clamped, as the 12 further down shows.
    EXPECT_FALSE(config.SetStageCount(0, nullptr));
    EXPECT_TRUE(config.SetStageCount(3, nullptr));
    // Only three stages exist, so stage 5 resolves to the last one and the value is read back from
    // stage 3.
    config.SetStageDpi(5, 2000, nullptr);
    // 50 lies below the range and is stored as 100.
    config.SetStageDpiX(1, 50, nullptr);
    config.SetCurrentStage(2, nullptr);
    // Capped at the three existing stages.
    config.SetEnabledStageCount(9, nullptr);
    config.SetStageSeparateXY(1, true, nullptr);

    EXPECT_EQ(config.GetStageCount(nullptr), 3u);
    EXPECT_EQ(config.GetStageDpi(3, nullptr), 2000u);
    EXPECT_EQ(config.GetStageDpiX(1, nullptr), 100u);
    EXPECT_EQ(config.GetCurrentStage(nullptr), 2u);
    EXPECT_EQ(config.GetEnabledStageCount(nullptr), 3u);
    EXPECT_TRUE(config.GetStageSeparateXY(2, nullptr));  // one flag for every device-wide stage
    EXPECT_TRUE(config.SetStageCount(12, nullptr));
    EXPECT_EQ(config.GetStageCount(nullptr), 10u);
}

TEST_F(MirtConfigTest, StageWritesReachTheProfileAndTheDeviceWideCopy)
{
    // Sizes the device-wide copy to five stages, which the reads with a null profile rely on
    // further down.
    config.SetStageCount(5, nullptr);
    IMouseProfile* p = Add(L"One");
    // The refusal must leave the profile's five stages untouched.
    EXPECT_FALSE(config.SetStageCount(0, p));
    EXPECT_EQ(p->GetStageCount(), 5u);

    config.SetStageDpi(2, 900, p);
    EXPECT_EQ(p->GetStageDpi(2), 900u);
    EXPECT_EQ(config.GetStageDpi(2, nullptr), 900u);  // no current profile: the device-wide copy answers
    // From here on null resolves to this profile. 7000 is above its range and is stored as 5600.
    config.SetCurrentProfile(p);
    config.SetStageDpiY(4, 7000, nullptr);
    EXPECT_EQ(p->GetStageDpiY(4), 5600u);
    EXPECT_EQ(config.GetStageDpiY(4, nullptr), 5600u);

    // A profile's own stage count changes only the profile.
    config.SetStageCount(2, p);
    EXPECT_EQ(config.GetStageCount(p), 2u);
    // Dropping the current profile makes null read the device-wide copy again; it still has five
    // stages although the profile now has two.
    config.SetCurrentProfile(nullptr);
    EXPECT_EQ(config.GetStageCount(nullptr), 5u);
}

TEST_F(MirtConfigTest, OperationsWithoutAProfileDoNothing)
{
    // The record starts as BF_CLICK so that BF_NONE after the failed read proves the getter resets
    // its output instead of leaving it untouched.
    AssignmentRecord rec = BuildAssignmentRecord(BF_CLICK, 0, 0, 0, 0);
    EXPECT_FALSE(config.SetButtonAssignment(MOUSEBTN_LEFT, rec, nullptr));
    config.GetButtonAssignment(rec, MOUSEBTN_LEFT, nullptr);
    EXPECT_EQ(rec.function, BF_NONE);
    config.SetLedOn(0, true, nullptr);
    EXPECT_FALSE(config.GetLedOn(0, nullptr));
    config.SetCurrentDpi(800, nullptr);
    EXPECT_EQ(config.GetCurrentDpi(nullptr), 0u);
    EXPECT_TRUE(config.GetAppPath(nullptr).IsEmpty());
    EXPECT_FALSE(config.HasClickButton(nullptr));
}

TEST_F(MirtConfigTest, RenameReplacesTheProfileInPlace)
{
    Add(L"First");
    IMouseProfile* p = Add(L"Alpha");
    Add(L"Last");
    // The id, the lighting snapshot and the current position are set up to show which of them
    // survive the replacement.
    p->SetId(7, 7, 7, 7);
    p->StoreLightingSnapshot1();
    config.SetCurrentProfile(p);

    // An unchanged name returns null and replaces nothing, so the old pointer stays in the list.
    EXPECT_EQ(config.RenameProfile(p, L"Alpha"), nullptr);
    EXPECT_EQ(config.GetProfile(1), p);

    IMouseProfile* renamed = config.RenameProfile(p, L"alpha");  // letter case alone is a new name
    ASSERT_NE(renamed, nullptr);
    // A successful rename puts a new object at the same index. Callers must go on with the
    // returned pointer; the configuration has already moved its current profile to it.
    EXPECT_NE(renamed, p);
    EXPECT_EQ(config.GetProfile(1), renamed);
    EXPECT_EQ(config.GetProfileCount(), 3u);
    EXPECT_EQ(config.GetCurrentProfile(), renamed);
    EXPECT_EQ(renamed->GetName(), L"alpha");
    EXPECT_EQ(IdOf(renamed), MakeObjectId(7, 7, 7, 7));
    // The id is carried over, but the snapshot is not.
    EXPECT_FALSE(renamed->GetLightingSnapshot1().valid);

    // This profile is not in the configuration's list, so the rename is refused and its name stays
    // as it was.
    CMirtProfile stranger(L"Stranger");
    EXPECT_EQ(config.RenameProfile(&stranger, L"New"), nullptr);
    EXPECT_EQ(stranger.GetName(), L"Stranger");
    EXPECT_EQ(config.RenameProfile(nullptr, L"New"), nullptr);
}

TEST_F(MirtConfigTest, DuplicateGetsAZeroIdAndCopyKeepsTheId)
{
    IMouseProfile* p = Add(L"Alpha");
    p->SetId(1, 2, 3, 4);
    p->SetStageDpi(1, 1000);

    // A duplicate needs a name different from its source; with the same name nothing is added.
    EXPECT_EQ(config.DuplicateProfile(p, L"Alpha"), nullptr);
    IMouseProfile* dup = config.DuplicateProfile(p, L"Beta");
    ASSERT_NE(dup, nullptr);
    // The zero id marks the duplicate as a separate profile, while its settings, such as the 1000
    // DPI of stage 1, come from the source.
    EXPECT_TRUE(IdOf(dup).IsZero());
    EXPECT_EQ(dup->GetName(), L"Beta");
    EXPECT_EQ(dup->GetStageDpi(1), 1000u);

    IMouseProfile* copy = config.AddProfileCopy(p);
    ASSERT_NE(copy, nullptr);
    // The copy has the same id as its source, so an id no longer singles out one profile in this
    // list.
    EXPECT_EQ(IdOf(copy), MakeObjectId(1, 2, 3, 4));
    EXPECT_EQ(config.AddProfileCopy(nullptr), nullptr);
    // The source, the duplicate and the copy; the two refused calls added nothing.
    EXPECT_EQ(config.GetProfileCount(), 3u);
}

TEST_F(MirtConfigTest, DeleteAndFindProfiles)
{
    Add(L"Alpha")->SetId(1, 0, 0, 0);
    IMouseProfile* beta = Add(L"Beta");
    beta->SetId(2, 0, 0, 0);
    IMouseProfile* gamma = Add(L"Gamma");

    EXPECT_EQ(config.FindProfileByName(L"bETA"), beta);
    EXPECT_EQ(config.FindProfileByName(L"Delta"), nullptr);
    EXPECT_EQ(config.FindProfileByExactName(L"bETA"), nullptr);
    EXPECT_EQ(config.FindProfileByExactName(L"Beta"), beta);
    EXPECT_EQ(config.FindProfileById(2, 0, 0, 0), beta);
    EXPECT_EQ(config.FindProfileById(3, 0, 0, 0), nullptr);
    // Names that differ only in letter case: each finds its own profile, another spelling the first.
    IMouseProfile* lowerBeta = Add(L"beta");
    EXPECT_EQ(config.FindProfileByName(L"beta"), lowerBeta);
    EXPECT_EQ(config.FindProfileByName(L"Beta"), beta);
    EXPECT_EQ(config.FindProfileByName(L"BETA"), beta);
    config.DeleteProfile(lowerBeta);

    config.SetCurrentProfile(beta);
    config.DeleteProfile(beta);
    EXPECT_EQ(config.GetCurrentProfile(), nullptr);
    EXPECT_EQ(config.GetProfileCount(), 2u);
    EXPECT_EQ(config.GetProfile(1), gamma);
    EXPECT_EQ(config.GetProfile(2), nullptr);

    config.DeleteProfile(nullptr);
    config.SetCurrentProfile(gamma);
    config.DeleteAllProfiles();
    EXPECT_EQ(config.GetProfileCount(), 0u);
    EXPECT_EQ(config.GetCurrentProfile(), nullptr);
}

TEST_F(MirtConfigTest, SpecialRecordsKeepOnlyAdaptivePowerButtons)
{
    EXPECT_EQ(config.GetSpecialAssignmentButton(0), 0);
    // A record with another function is dropped silently, so the count stays 0.
    config.SetSpecialAssignment(9, BuildAssignmentRecord(BF_MACRO, 1, 2, 3, 4));
    EXPECT_EQ(config.GetSpecialAssignmentCount(), 0u);

    AssignmentRecord special;
    special.function = BF_SPECIAL;
    // The parameter matters as well as the function: the special records stored here carry 3 in
    // the first target word.
    special.target.words[0] = 3;
    config.SetSpecialAssignment(9, special);
    // Stored after button 9 but listed before it: the index order follows the button number, not
    // the order of the calls. An index past the end gives button 0.
    config.SetSpecialAssignment(4, special);
    EXPECT_EQ(config.GetSpecialAssignmentCount(), 2u);
    EXPECT_EQ(config.GetSpecialAssignmentButton(0), 4);
    EXPECT_EQ(config.GetSpecialAssignmentButton(1), 9);
    EXPECT_EQ(config.GetSpecialAssignmentButton(2), 0);

    AssignmentRecord out;
    config.GetSpecialAssignment(out, 9);
    EXPECT_EQ(out.target.words[0], 3u);
    // Reading a button without a record creates an empty one and raises the count from 2 to 3.
    // Code that walks the records by index must not look up unlisted buttons on the way.
    config.GetSpecialAssignment(out, 5);
    EXPECT_EQ(out.function, BF_NONE);
    EXPECT_EQ(config.GetSpecialAssignmentCount(), 3u);  // the lookup kept an entry
}

TEST_F(MirtConfigTest, ApmStagesByIndex)
{
    EXPECT_TRUE(config.AddApmStage(3, 21, 30));
    EXPECT_TRUE(config.AddApmStage(1, 0, 10));
    // The lower bound 5 is new, but upper bound 10 is already taken, so the stage is refused.
    EXPECT_FALSE(config.AddApmStage(2, 5, 10));
    EXPECT_EQ(config.GetApmStageCount(), 2u);

    int32_t value = 0, lower = 0;
    uint32_t upper = 0;
    // Index 0 is the stage added second, because 10 sorts before 30.
    EXPECT_TRUE(config.GetApmStageValue(0, value));
    EXPECT_EQ(value, 1);
    // Changing bounds in place can break the order that adding keeps: the stage ending at 60 now
    // stands before the one ending at 30.
    EXPECT_TRUE(config.SetApmStageBounds(0, 50, 60));
    EXPECT_TRUE(config.GetApmStageBounds(0, lower, upper));
    EXPECT_EQ(upper, 60u);  // not re-sorted
    // Two stages exist, so index 2 is out of range and both calls report failure.
    EXPECT_FALSE(config.SetApmStageValue(2, 9));
    EXPECT_FALSE(config.GetApmStageBounds(2, lower, upper));
    config.ClearApmStages();
    EXPECT_EQ(config.GetApmStageCount(), 0u);
}

TEST_F(MirtConfigTest, MacrosAndApplicationsHaveUniqueNamesIgnoringCase)
{
    CMacro* macro = config.AddMacro(L"Combo");
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(config.AddMacro(L"COMBO"), nullptr);
    // The id is set by the caller after adding; lookups by id work on whatever the object holds at
    // that moment.
    macro->SetId(5, 6, 7, 8);
    EXPECT_EQ(config.FindMacroById(5, 6, 7, 8), macro);
    EXPECT_EQ(config.FindMacroByName(L"combo"), macro);
    // The exact lookup misses on letter case alone, where FindMacroByName on the line before
    // succeeds.
    EXPECT_EQ(config.FindMacroByExactName(L"combo"), nullptr);
    EXPECT_EQ(config.FindMacroByExactName(L"Combo"), macro);
    EXPECT_EQ(config.GetMacro(0), macro);
    EXPECT_EQ(config.GetMacro(1), nullptr);
    config.DeleteMacro(macro);
    EXPECT_EQ(config.GetMacroCount(), 0u);

    CTkApp* app = config.AddApp(L"play.exe");
    ASSERT_NE(app, nullptr);
    // The extension takes part in the comparison like the rest of the name, and case is ignored
    // throughout.
    EXPECT_EQ(config.AddApp(L"PLAY.EXE"), nullptr);
    app->m_id = MakeObjectId(1, 1, 1, 1);
    EXPECT_EQ(config.FindAppById(1, 1, 1, 1), app);
    EXPECT_EQ(config.FindAppByName(L"Play.Exe"), app);
    config.RemoveApp(app);
    EXPECT_EQ(config.GetAppCount(), 0u);
}

TEST_F(MirtConfigTest, CloneIsDeepAndKeepsTheCurrentProfile)
{
    Add(L"One");
    IMouseProfile* two = Add(L"Two");
    // The second profile is chosen because index 1 shows that the clone keeps the position; index
    // 0 could also come from a fallback to the first profile.
    config.SetCurrentProfile(two);
    config.AddMacro(L"M");
    config.AddApp(L"a.exe");
    config.AddApmStage(1, 0, 10);
    config.SetPollingRate(2, nullptr);

    std::unique_ptr<IMouseConfig> clone = config.Clone();
    // A fatal check, since the lines below use the profile at index 1.
    ASSERT_EQ(clone->GetProfileCount(), 2u);
    // The clone's current pointer has to lead to its own profile. Copying the pointer as it is
    // would tie the clone to an object owned by the source.
    EXPECT_EQ(clone->GetCurrentProfile(), clone->GetProfile(1));
    EXPECT_NE(clone->GetCurrentProfile(), two);
    EXPECT_EQ(clone->GetMacroCount(), 1u);
    EXPECT_NE(clone->GetMacro(0), config.GetMacro(0));
    EXPECT_EQ(clone->GetAppCount(), 1u);
    EXPECT_EQ(clone->GetApmStageCount(), 1u);
    EXPECT_EQ(clone->GetPollingRate(nullptr), 2);

    // Edits and deletions in the clone must leave the source unchanged, which a shared profile or
    // macro would fail.
    clone->GetProfile(0)->SetName(L"Changed");
    clone->DeleteMacro(clone->GetMacro(0));
    EXPECT_EQ(config.GetProfile(0)->GetName(), L"One");
    EXPECT_EQ(config.GetMacroCount(), 1u);
}

TEST(MirtConfigDefaults, ThumbKeysFollowTheKeypadMode)
{
    // The same button gives a different key in each mode. Button 25 is the twelfth counting from
    // 14, and button 3 is no thumb button, so it yields 0.
    EXPECT_EQ(GetThumbKeyId(14, KEYPAD_MODE_KEYPAD), HashKeyName(L"Keypad 1 End"));
    EXPECT_EQ(GetThumbKeyId(14, 2), HashKeyName(L"1 !"));
    EXPECT_EQ(GetThumbKeyId(25, KEYPAD_MODE_DIGIT_ROW), HashKeyName(L"= +"));
    EXPECT_EQ(GetThumbKeyId(3, KEYPAD_MODE_DIGIT_ROW), 0);
}

TEST(MirtConfigDefaults, DefaultKeyAssignmentCarriesTheKeysDefaultCode)
{
    const int32_t extendedKey = HashKeyName(L"Keypad 1 End");
    const int32_t plainKey = HashKeyName(L"1 !");
    // The first number counts the pairs that follow, each a key id and its code. The low part of a
    // code is the scan code and the part from bit 16 up holds the flags: 0x1004F splits into 0x4F
    // and 1, while 0x02 gives flags 0.
    const int32_t entries[] = {2, extendedKey, 0x4F | 0x01 << 16, plainKey, 0x02};
    // This fills a global table that the configuration reads, so it must come before the lookups.
    // The size is passed in bytes, not in entries.
    ASSERT_TRUE(g_keyboardDef.LoadDefaults(entries, sizeof entries));

    CMirtConfig config;
    AssignmentRecord rec;
    config.GetDefaultKeyAssignment(rec, extendedKey);
    EXPECT_EQ(rec.function, BF_DEFAULT);
    EXPECT_EQ(rec.target.key.scanCode, 0x4F);
    EXPECT_EQ(rec.target.key.virtualKey, 0);
    EXPECT_EQ(rec.target.key.flags, 1);
    config.GetDefaultKeyAssignment(rec, plainKey);
    EXPECT_EQ(rec.target.key.scanCode, 0x02);
    EXPECT_EQ(rec.target.key.flags, 0);
    // A key missing from the table still gets BF_DEFAULT, but with scan code 0. The record is
    // reused, so this also shows that the previous code is overwritten.
    config.GetDefaultKeyAssignment(rec, HashKeyName(L"no such key"));
    EXPECT_EQ(rec.function, BF_DEFAULT);
    EXPECT_EQ(rec.target.key.scanCode, 0);

    IMouseProfile* p = config.AddProfile(L"P");
    // A new profile answers with the same default code for the key as the configuration does.
    p->GetKeyAssignment(rec, extendedKey);
    EXPECT_EQ(rec.target.key.scanCode, 0x4F);

    // Buttons can lack a default: button 7 yields BF_NONE, unlike an unknown key.
    config.GetDefaultButtonAssignment(rec, 7);
    EXPECT_EQ(rec.function, BF_NONE);
}

}  // namespace

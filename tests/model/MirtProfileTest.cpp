/*
 * Drives a profile object through its setters and reads the outcome back through its getters,
 * covering stages, lights, assignments, snapshots, copies and application paths. Most tests start
 * from a fixture with a DPI range and five stages; the plain tests start from a profile that has
 * neither. Order matters inside a test, because many expectations depend on state that an earlier
 * line left behind.
 */
#include "model/MirtProfile.h"

#include "model/MouseButtonId.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The other arguments stay zero, so two records differ by function code alone and a refusal can be
// traced to that code and its target.
AssignmentRecord Record(int32_t function)
{
    return BuildAssignmentRecord(function, 0, 0, 0, 0);
}

class MirtProfileTest : public ::testing::Test {
protected:
    MirtProfileTest()
    {
        // Later DPI writes are held to these limits: 50 reads back as 100, and 9000 as 5600.
        profile.SetDpiRange(100, 5600, 100);
        profile.SetStageCount(5);
    }

    CMirtProfile profile{L"Alpha"};
};

TEST(MirtProfile, NewProfileDefaults)
{
    const CMirtProfile profile(L"Name");
    EXPECT_EQ(profile.GetName(), L"Name");
    // Starts non-zero, so the check below passes only if GetId really overwrites it.
    ObjectId id{{1, 1, 1, 1}};
    profile.GetId(id);
    EXPECT_TRUE(id.IsZero());
    EXPECT_FALSE(profile.GetAutoSwitch());
    EXPECT_TRUE(profile.GetProfileOsd());
    EXPECT_FALSE(profile.GetDpiOsd());
    EXPECT_TRUE(profile.GetKeysEnabled());
    EXPECT_FALSE(profile.HasFile());
    EXPECT_EQ(profile.GetStageCount(), 0u);
    EXPECT_EQ(profile.GetStageDpi(1), 0u);  // no stages yet: reads 0, no crash
    EXPECT_FALSE(profile.GetLightingSnapshot1().valid);
}

TEST_F(MirtProfileTest, SetStageCountClampsAndResetsStages)
{
    // 0 and 11 lie just outside the accepted 1 to 10 and become 1 and 10. The call still returns
    // true, so true does not mean the count was taken unchanged.
    for (uint32_t n : {0u, 11u}) {
        SCOPED_TRACE(n);
        // Gives the stages something to lose: even when the new count is larger, old DPI values
        // are dropped and the current stage returns to 1.
        profile.SetStageDpi(1, 900);
        profile.SetCurrentStage(3);
        EXPECT_TRUE(profile.SetStageCount(n));
        EXPECT_EQ(profile.GetStageCount(), n == 0 ? 1u : 10u);
        EXPECT_EQ(profile.GetCurrentStage(), 1u);
        EXPECT_EQ(profile.GetStageDpi(1), 0u);
    }
}

TEST_F(MirtProfileTest, StagesResolveAndClamp)
{
    // Each stage gets its own value, so a read tells which stage answered: 7 falls back to stage
    // 5, and 0 to stage 1.
    for (uint32_t stage = 1; stage <= 5; ++stage)
        profile.SetStageDpi(stage, stage * 1000);
    EXPECT_EQ(profile.GetStageDpi(7), 5000u);
    EXPECT_EQ(profile.GetStageDpi(0), 1000u);

    profile.SetStageDpi(2, 50);
    EXPECT_EQ(profile.GetStageDpi(2), 100u);
    profile.SetStageDpiY(2, 9000);
    EXPECT_EQ(profile.GetStageDpiY(2), 5600u);
    // Neither the plain write nor the Y write fills X; the three values are independent.
    EXPECT_EQ(profile.GetStageDpiX(2), 0u);

    // Zero is kept as the current stage, while a number that is too high is cut to the last stage.
    profile.SetCurrentStage(0);
    EXPECT_EQ(profile.GetCurrentStage(), 0u);
    profile.SetCurrentStage(9);
    EXPECT_EQ(profile.GetCurrentStage(), 5u);

    // The enabled count is limited when it is set, 8 becoming 5, but not when stages are removed
    // later. After the cut to two stages it still reads 5, so it can exceed the stage count.
    profile.SetEnabledStageCount(8);
    EXPECT_EQ(profile.GetEnabledStageCount(), 5u);
    profile.SetStageCount(2);
    EXPECT_EQ(profile.GetEnabledStageCount(), 5u);
}

TEST_F(MirtProfileTest, FirstWriteToALightCreatesItAtFullBrightness)
{
    // A light that was never written reads as 0, unlike a created one, which starts at 100.
    EXPECT_EQ(profile.GetLedBrightness(2), 0u);
    profile.SetLedBrightness(2, 250);
    EXPECT_EQ(profile.GetLedBrightness(2), 100u);
    EXPECT_FALSE(profile.GetLedOn(2));
    EXPECT_EQ(profile.GetLedColor(2), 0u);

    // A colour write alone shows the starting brightness, since 250 above would have been cut to
    // 100 anyway.
    profile.SetLedColor(4, RGB(1, 2, 3));
    EXPECT_EQ(profile.GetLedBrightness(4), 100u);
    profile.SetLedBrightness(4, 40);
    EXPECT_EQ(profile.GetLedColor(4), RGB(1, 2, 3));
    EXPECT_EQ(profile.GetLedBrightness(4), 40u);
}

TEST_F(MirtProfileTest, RefusedAssignmentKeepsTheOldRecord)
{
    EXPECT_TRUE(profile.SetButtonAssignment(MOUSEBTN_WHEEL_UP, Record(BF_SCROLL_UP)));
    // The false return is the caller's only sign of the refusal; the scroll record set before it
    // stays in force.
    EXPECT_FALSE(profile.SetButtonAssignment(MOUSEBTN_WHEEL_UP, Record(BF_CLICK)));
    AssignmentRecord out;
    profile.GetButtonAssignment(out, MOUSEBTN_WHEEL_UP);
    EXPECT_EQ(out.function, BF_SCROLL_UP);

    EXPECT_TRUE(profile.SetButtonAssignment(MOUSEBTN_WHEEL_UP, Record(BF_MACRO_BY_NAME)));
    EXPECT_FALSE(profile.SetButtonAssignment(MOUSEBTN_LEFT, Record(BF_LAUNCH)));
    EXPECT_FALSE(profile.SetKeyAssignment(77, Record(BF_LAUNCH_BY_NAME)));
    EXPECT_TRUE(profile.SetKeyAssignment(77, Record(BF_SINGLE_KEY)));
}

TEST_F(MirtProfileTest, ReadingAMissingAssignmentInsertsAnUnsetRecord)
{
    // Begins as a click, so a getter that left the argument untouched would be noticed.
    AssignmentRecord out = Record(BF_CLICK);
    profile.GetKeyAssignment(out, 1234);
    EXPECT_EQ(out, AssignmentRecord{});
    // Nothing was set, yet the count is 1: the getter itself inserted key 1234. Reading a key
    // therefore changes what a later count reports.
    EXPECT_EQ(profile.GetKeyAssignmentCount(), 1u);
    profile.GetButtonAssignment(out, MOUSEBTN_SIDE4);
    EXPECT_EQ(out.function, BF_NONE);
}

TEST_F(MirtProfileTest, HasClickButtonCountsKeysOnlyWhenEnabled)
{
    for (int button : {MOUSEBTN_LEFT, MOUSEBTN_RIGHT})
        profile.SetButtonAssignment(button, Record(BF_OFF));
    // With left and right off, this key is the one click left, as the false result after disabling
    // keys confirms.
    profile.SetKeyAssignment(99, Record(BF_CLICK));
    EXPECT_TRUE(profile.HasClickButton());
    profile.SetKeysEnabled(false);
    EXPECT_FALSE(profile.HasClickButton());
    profile.SetButtonAssignment(MOUSEBTN_SIDE5, Record(BF_CLICK));
    EXPECT_TRUE(profile.HasClickButton());
}

TEST_F(MirtProfileTest, SnapshotsStoreAndRestoreLightZeroAndThree)
{
    // Lights 0 and 3 get opposite states, so mixing them up on restore would show.
    profile.SetLedOn(0, true);
    profile.SetLedOn(3, false);
    profile.SetLedColor(0, RGB(10, 20, 30));
    profile.SetLedBrightness(0, 60);
    profile.SetLedEffect(0, LedSetting::kEffectCycling);
    profile.StoreLightingSnapshot1();
    // Held by value, so the changes made to the lights below cannot reach it.
    const LightingSnapshot saved = profile.GetLightingSnapshot1();
    EXPECT_TRUE(saved.valid);
    EXPECT_TRUE(saved.cycling);
    EXPECT_FALSE(profile.GetLightingSnapshot2().valid);

    // Each saved value is changed first; otherwise the checks would pass even if the restore did
    // nothing.
    profile.SetLedOn(0, false);
    profile.SetLedOn(3, true);
    profile.SetLedColor(0, 0);
    profile.SetLedBrightness(0, 5);
    profile.SetLedEffect(0, 3);
    EXPECT_TRUE(profile.RestoreLightingSnapshot(saved));
    EXPECT_TRUE(profile.GetLedOn(0));
    EXPECT_FALSE(profile.GetLedOn(3));
    EXPECT_EQ(profile.GetLedColor(0), RGB(10, 20, 30));
    EXPECT_EQ(profile.GetLedBrightness(0), 60u);
    EXPECT_EQ(profile.GetLedEffect(0), LedSetting::kEffectCycling);
}

TEST_F(MirtProfileTest, CopyKeepsSettingsButDropsSnapshots)
{
    profile.SetId(1, 2, 3, 4);
    profile.SetStageDpi(3, 1800);
    profile.SetButtonAssignment(MOUSEBTN_LEFT, Record(BF_CLICK));
    profile.SetKeyAssignment(5, Record(BF_OFF));
    profile.SetLedColor(0, RGB(9, 9, 9));
    profile.SetAppPath(L"C:\\x\\a.exe");
    profile.StoreLightingSnapshot1();
    profile.StoreLightingSnapshot2();

    CMirtProfile copy(profile);
    ObjectId id;
    copy.GetId(id);
    EXPECT_EQ(id, MakeObjectId(1, 2, 3, 4));
    EXPECT_EQ(copy.GetName(), L"Alpha");
    EXPECT_EQ(copy.GetStageCount(), 5u);
    EXPECT_EQ(copy.GetStageDpi(3), 1800u);
    EXPECT_EQ(copy.GetAppFileName(), L"a.exe");
    EXPECT_EQ(copy.GetLedColor(0), RGB(9, 9, 9));
    EXPECT_EQ(copy.GetKeyAssignmentCount(), 1u);
    EXPECT_FALSE(copy.GetLightingSnapshot1().valid);
    EXPECT_FALSE(copy.GetLightingSnapshot2().valid);

    // Recolouring the copy serves two checks: restoring an invalid snapshot must return false and
    // leave this colour alone, and the source must keep its own colour.
    copy.SetLedColor(0, RGB(1, 1, 1));
    EXPECT_FALSE(copy.RestoreLightingSnapshot(copy.GetLightingSnapshot1()));
    EXPECT_EQ(copy.GetLedColor(0), RGB(1, 1, 1));
    EXPECT_EQ(profile.GetLedColor(0), RGB(9, 9, 9));
}

TEST(MirtProfile, ACopyOfAProfileWithoutStagesHasOneZeroedStage)
{
    CMirtProfile fresh(L"Fresh");
    ASSERT_EQ(fresh.GetStageCount(), 0u);
    // Set on the source before copying; the 900 written to the copy later lies within this range.
    fresh.SetDpiRange(100, 5600, 100);
    CMirtProfile copy(fresh);
    EXPECT_EQ(copy.GetStageCount(), 1u);
    EXPECT_EQ(copy.GetStageDpi(1), 0u);
    EXPECT_EQ(copy.GetCurrentStage(), 1u);
    EXPECT_EQ(copy.GetEnabledStageCount(), 0u) << "the enabled count is copied, not set";
    copy.SetStageDpi(1, 900);
    EXPECT_EQ(copy.GetStageDpi(1), 900u) << "the copy's stage takes values";
    EXPECT_EQ(fresh.GetStageCount(), 0u) << "the original is left as it was";
}

TEST(MirtProfile, SetAppPathKeepsTheFileNameAndExtension)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* fileName;
    };
    // Covers both slash kinds, a name with two dots, a drive letter with no slash, where the name
    // starts after the colon, and an empty path.
    const std::array cases = {
        Case{L"C:\\Games\\play.exe", L"play.exe"},
        Case{L"C:/Games/tool.v2.exe", L"tool.v2.exe"},
        Case{L"D:game", L"game"},
        Case{L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        CMirtProfile profile;
        profile.SetAppPath(c.path);
        EXPECT_EQ(profile.GetAppPath(), c.path);
        EXPECT_EQ(profile.GetAppFileName(), c.fileName);
    }
    CMirtProfile profile;
    // Unlike SetAppPath, this setter stores the text as given and cuts no folder off.
    profile.SetAppFileName(L"C:\\kept\\as.is");
    EXPECT_EQ(profile.GetAppFileName(), L"C:\\kept\\as.is");
}

}  // namespace

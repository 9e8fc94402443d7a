/*
 * Pins down the memory layout of AssignmentRecord and the rules by which BuildAssignmentRecord
 * fills it. The target is a block of bytes seen through several views, so the helpers test raw
 * bytes to prove that nothing is left behind outside the view in use.
 */
#include "model/AssignmentRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// Scans from the given offset to the end of the block; an offset at or past the end gives true.
bool TargetZeroFrom(const AssignmentRecord& rec, size_t from)
{
    for (size_t i = from; i < sizeof rec.target.bytes; ++i) {
        if (rec.target.bytes[i] != 0)
            return false;
    }
    return true;
}

bool ParametersZero(const AssignmentRecord& rec)
{
    return TargetZeroFrom(rec, 0) && rec.playMode == 0 && rec.repeatCount == 0;
}

TEST(AssignmentRecord, NewRecordIsUnsetWithZeroParameters)
{
    AssignmentRecord rec;
    EXPECT_EQ(rec.function, BF_NONE);
    EXPECT_TRUE(ParametersZero(rec));
}

TEST(AssignmentRecord, ViewsShareTheParameterBytes)
{
    AssignmentRecord rec;
    // The three key fields start two bytes apart with the low byte first, so they show up at bytes
    // 0, 2 and 4.
    rec.target.key = {0x1E, 0x41, 0x09};
    uint8_t bytes[5];
    std::memcpy(bytes, rec.target.bytes, 5);
    EXPECT_EQ(bytes[0], 0x1E);
    EXPECT_EQ(bytes[2], 0x41);
    EXPECT_EQ(bytes[4], 0x09);

    rec.SetTargetId(MakeObjectId(1, 2, 3, 4));
    EXPECT_EQ(rec.target.words[3], 4u);
    EXPECT_EQ(offsetof(AssignmentRecord, repeatCount), 528u);
}

TEST(BuildAssignmentRecord, StoresTheIdOnlyForFunctionsThatTakeOne)
{
    // A macro keeps the id and gets play mode 1; the other functions tested here get play mode 0.
    const AssignmentRecord macro = BuildAssignmentRecord(BF_MACRO, 1, 2, 3, 4);
    EXPECT_EQ(macro.function, BF_MACRO);
    EXPECT_EQ(macro.GetTargetId(), MakeObjectId(1, 2, 3, 4));
    EXPECT_TRUE(TargetZeroFrom(macro, sizeof(ObjectId)));
    EXPECT_EQ(macro.playMode, 1u);
    EXPECT_EQ(macro.repeatCount, 0u);

    for (int32_t function : {BF_PROFILE, BF_LAUNCH}) {
        SCOPED_TRACE(function);
        const AssignmentRecord rec = BuildAssignmentRecord(function, 5, 6, 7, 8);
        EXPECT_EQ(rec.GetTargetId(), MakeObjectId(5, 6, 7, 8));
        EXPECT_EQ(rec.playMode, 0u);
    }

    // These functions receive the same nonzero id, yet it must be dropped and leave the parameters
    // zero.
    for (int32_t function : {BF_CLICK, BF_SINGLE_KEY, BF_MACRO_BY_NAME, BF_DEFAULT}) {
        SCOPED_TRACE(function);
        const AssignmentRecord rec = BuildAssignmentRecord(function, 5, 6, 7, 8);
        EXPECT_EQ(rec.function, function);
        EXPECT_TRUE(ParametersZero(rec));
    }
}

}  // namespace

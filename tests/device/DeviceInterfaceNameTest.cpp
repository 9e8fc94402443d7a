#include "model/device/DeviceInterfaceName.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(ParseHexAfterTag, ReadsUpToFourHexDigitsAfterTheTagInAnyLetterCase)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
        const wchar_t* tag;
        int expected;
    };
    constexpr std::array<Case, 16> cases = {{
        {L"vendor", L"\\\\?\\HID#VID_3A52&PID_6A31#7&1a2b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}", L"VID_",
         0x3A52},
        {L"product", L"\\\\?\\HID#VID_3A52&PID_6A31#7&1a2b&0&0000", L"PID_", 0x6A31},
        {L"lower-case name", L"\\\\?\\hid#vid_3a52&pid_6a32#7&1a2b&0&0000", L"PID_", 0x6A32},
        {L"mixed case", L"\\\\?\\Hid#Vid_3a52&Pid_6A30", L"VID_", 0x3A52},
        {L"lower-case tag", L"\\\\?\\HID#VID_3A52&PID_6A31", L"pid_", 0x6A31},
        {L"tag missing", L"\\\\?\\HID#VEN_3A52&DEV_6A31", L"VID_", 0},
        {L"first occurrence", L"PID_0001#PID_0002", L"PID_", 1},
        {L"fifth digit not read", L"VID_12345", L"VID_", 0x1234},
        {L"stops at a non-digit", L"VID_3A&PID_1", L"VID_", 0x3A},
        {L"short tail at the end", L"HID#VID_3A", L"VID_", 0x3A},
        {L"tag at the end", L"HID#VID_", L"VID_", 0},
        {L"no digit after the tag", L"VID_&PID_", L"VID_", 0},
        {L"no sign", L"VID_-123", L"VID_", 0},
        {L"no blanks", L"VID_ 123", L"VID_", 0},
        {L"no 0x prefix", L"VID_0x12", L"VID_", 0},
        {L"empty text", L"", L"VID_", 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseHexAfterTag(c.text, c.tag), c.expected);
    }
}

TEST(ParseHexAfterTag, NothingToReadGivesZero)
{
    EXPECT_EQ(ParseHexAfterTag(nullptr, L"VID_"), 0);
    EXPECT_EQ(ParseHexAfterTag(L"VID_3A52", nullptr), 0);
    EXPECT_EQ(ParseHexAfterTag(L"VID_3A52", L""), 0);
}

}  // namespace

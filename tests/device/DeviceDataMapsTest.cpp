#include "model/device/DeviceDataMaps.h"

#include "gui/base/KeyboardDef.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(DeviceDataMaps, ButtonBitsAndIndexes)
{
    struct Row {
        int number;
        uint32_t bit;
        uint32_t index;
    };
    constexpr std::array<Row, 9> rows = {{
        {1, 0x1, 1},
        {5, 0x10, 5},
        {6, 0x40, 7},
        {7, 0x20, 6},
        {12, 0x80, 8},
        {13, 0x100, 9},
        {14, 0x800, 12},
        {25, 0x400000, 23},
        {8, 0, 0},
    }};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        EXPECT_EQ(ButtonBitForNumber(r.number), r.bit);
        EXPECT_EQ(ButtonIndexForNumber(r.number), r.index);
        if (r.bit) {
            EXPECT_EQ(ButtonNumberForBit(r.bit), r.number);
        }
        if (r.index) {
            EXPECT_EQ(ButtonNumberForIndex(r.index), r.number);
        }
    }
    EXPECT_EQ(ButtonNumberForIndex(0), 0);
    EXPECT_EQ(ButtonNumberForBit(0x800000), 0);
}

AssignmentRecord Record(int32_t function, uint32_t word0 = 0)
{
    AssignmentRecord rec;
    rec.function = function;
    rec.target.words[0] = word0;
    return rec;
}

// Every templated function survives the trip to the device and back, as the function the device record reads
// as (several functions share one device form).
TEST(DeviceDataMaps, FunctionsRoundTripThroughTheirDeviceForm)
{
    struct Row {
        int32_t function;
        DWORD type;
        DWORD value12;
        int32_t readsAs;
    };
    constexpr std::array<Row, 22> rows = {{
        {BF_OFF, 1, 0, BF_OFF},
        {BF_CLICK, 1, 1, BF_CLICK},
        {BF_MENU, 1, 2, BF_MENU},
        {BF_UNIVERSAL_SCROLL, 1, 3, BF_UNIVERSAL_SCROLL},
        {BF_FORWARD, 1, 4, BF_FORWARD},
        {BF_BACKWARD, 1, 5, BF_BACKWARD},
        {BF_SCROLL_UP, 1, 6, BF_SCROLL_UP},
        {BF_SCROLL_DOWN, 1, 7, BF_SCROLL_DOWN},
        {BF_ONTHEFLY_DPI, 1, 8, BF_ONTHEFLY_DPI},
        {BF_STAGE_UP, 1, 9, BF_STAGE_UP},
        {BF_STAGE_DOWN, 1, 10, BF_STAGE_DOWN},
        {BF_DOUBLE_CLICK, 1, 11, BF_DOUBLE_CLICK},
        {BF_MACRO, 8, 0, BF_MACRO},
        {BF_PROFILE_DOWN, 3, 1, BF_PROFILE_DOWN},
        {BF_PROFILE_UP, 3, 2, BF_PROFILE_UP},
        {BF_PROFILE, 3, 3, BF_PROFILE},
        {BF_PROFILE1 + 2, 3, 3, BF_PROFILE},
        {BF_DPI_STAGE1 + 3, 4, 3, BF_DPI_STAGE1},
        {BF_SINGLE_KEY, 5, 0, BF_SINGLE_KEY},
        {BF_LAUNCH, 9, 0, BF_LAUNCH},
        {BF_ADVANCED, 6, 0, BF_ADVANCED},
        {BF_DEFAULT, 0, 0, BF_NONE},
    }};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.function);
        const DeviceAssignment d = ToDeviceAssignment(Record(r.function), 7);
        EXPECT_EQ(d.id, 7u);
        EXPECT_EQ(d.type, r.type);
        EXPECT_EQ(d.flag, r.type ? 1u : 0u);
        EXPECT_EQ(GetAssignmentDword(d, 12), r.value12);
        EXPECT_EQ(FunctionForDeviceAssignment(d), r.readsAs);
    }
}

TEST(DeviceDataMaps, IdOnlyRecordsReadAsNoFunction)
{
    DeviceAssignment d{};
    d.type = kAssignIdOnly;
    EXPECT_EQ(FunctionForDeviceAssignment(d), BF_NONE);
}

TEST(DeviceDataMaps, TargetIdsPlayModeAndStageValueTravel)
{
    const ObjectId id = MakeObjectId(0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00);
    AssignmentRecord macro = Record(BF_MACRO);
    macro.SetTargetId(id);
    for (uint32_t mode : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(mode);
        macro.playMode = mode;
        macro.repeatCount = 0x1234;
        const DeviceAssignment d = ToDeviceAssignment(macro, 1);
        const BYTE expectedByte = mode == 3 ? 4 : mode == 4 ? 3 : static_cast<BYTE>(mode);
        EXPECT_EQ(GetAssignmentByte(d, 28), expectedByte);
        EXPECT_EQ(GetAssignmentByte(d, 29), 0x34);
        const AssignmentRecord back = FromDeviceAssignment(d, FunctionForDeviceAssignment(d));
        EXPECT_EQ(back.GetTargetId(), id);
        EXPECT_EQ(back.playMode, mode);
        EXPECT_EQ(back.repeatCount, 0x34u);
    }

    AssignmentRecord profile = Record(BF_PROFILE);
    profile.SetTargetId(id);
    const DeviceAssignment p = ToDeviceAssignment(profile, 2);
    EXPECT_EQ(GetAssignmentDword(p, 16), id.part[0]);
    EXPECT_EQ(FromDeviceAssignment(p, BF_PROFILE).GetTargetId(), id);

    const DeviceAssignment stage = ToDeviceAssignment(Record(BF_DPI_STAGE1 + 2, 3), 3);
    EXPECT_EQ(GetAssignmentDword(stage, 16), 3u) << "the record's own value replaces the template's";
    const AssignmentRecord stageBack = FromDeviceAssignment(stage, FunctionForDeviceAssignment(stage));
    EXPECT_EQ(stageBack.function, BF_DPI_STAGE1);
    EXPECT_EQ(stageBack.target.words[0], 3u);
}

TEST(DeviceDataMaps, SingleKeysAndThePauseNumLockScanCode)
{
    struct Row {
        const char* name;
        uint16_t scan, vk;
        uint8_t flags;
        BYTE deviceFlags;
        uint16_t vkBack;
        uint8_t flagsBack;
    };
    constexpr std::array<Row, 4> rows = {{
        {"ctrl+shift+a", 0x1E, 0, kKeyCtrl | kKeyShift, kKeyCtrl | kKeyShift, 0, kKeyCtrl | kKeyShift},
        {"extended insert", 0x52, 0, kKeyExtended, kKeyExtended, 0, kKeyExtended},
        {"pause", 0x45, VK_PAUSE, 0, kKeyExtended, VK_PAUSE, 0},
        {"num lock", 0x45, VK_NUMLOCK, 0, 0, VK_NUMLOCK, 0},
    }};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AssignmentRecord rec = Record(BF_SINGLE_KEY);
        rec.target.key = {r.scan, r.vk, r.flags};
        const DeviceAssignment d = ToDeviceAssignment(rec, 9);
        EXPECT_EQ(GetAssignmentDword(d, 12) & 0xFFFF, r.scan);
        EXPECT_EQ(GetAssignmentByte(d, 17), r.deviceFlags);
        const AssignmentRecord back = FromDeviceAssignment(d, BF_SINGLE_KEY);
        EXPECT_EQ(back.target.key.scanCode, r.scan);
        EXPECT_EQ(back.target.key.virtualKey, r.vkBack);
        EXPECT_EQ(back.target.key.flags, r.flagsBack);
    }
}

TEST(DeviceDataMaps, MacroEventsRoundTrip)
{
    const MacroEventList events = {
        {MACROEVENT_KEY, 0x1E, 0xFF},  // a down
        {MACROEVENT_DELAY, 40, 40},
        {MACROEVENT_KEY, 0x1E, 0x01},                   // a up
        {MACROEVENT_KEY, 0x4B, 0xFF | 0x100},           // extended left arrow down
        {MACROEVENT_KEY, 0x45 | VK_PAUSE << 16, 0xFF},  // pause down
        {MACROEVENT_MOUSE, 2, 0xFF},
        {MACROEVENT_MOUSE, 5, 0x01},
    };
    CTaskMem<DeviceMacroEvents> block;
    ASSERT_TRUE(ToDeviceMacroEvents(events, block));
    ASSERT_EQ(block->count, events.size());
    EXPECT_EQ(block->events[0].kind, kMacroKey);
    EXPECT_EQ(block->events[2].flags, kMacroKeyUp);
    EXPECT_EQ(block->events[3].flags, kMacroKeyExtended);
    EXPECT_EQ(block->events[4].flags, kMacroKeyExtended);
    EXPECT_EQ(block->events[5].code, 0x4);
    EXPECT_EQ(block->events[6].code, 0x200);

    std::optional<MacroEventList> back = ReadDeviceMacroEvents(block.Get());
    ASSERT_TRUE(back);
    MacroEventList expected = events;
    expected[1].value2 = 0;  // a read delay carries no second value
    EXPECT_EQ(*back, expected);
}

TEST(DeviceDataMaps, EmptyAndUnusableMacroBlocks)
{
    CTaskMem<DeviceMacroEvents> block;
    ASSERT_TRUE(ToDeviceMacroEvents({}, block));
    EXPECT_EQ(block->count, 0u);
    std::optional<MacroEventList> events = ReadDeviceMacroEvents(block.Get());
    ASSERT_TRUE(events) << "a macro without events is a macro";
    EXPECT_TRUE(events->empty());

    block->count = 1;
    block->events[0].kind = 9;  // no such kind
    events = ReadDeviceMacroEvents(block.Get());
    ASSERT_TRUE(events);
    EXPECT_TRUE(events->empty());
    block->events[0].kind = kMacroButton;
    block->events[0].code = 0x400;  // the wheel: no button
    events = ReadDeviceMacroEvents(block.Get());
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ(events->front(), (MacroEvent{MACROEVENT_MOUSE, 0, 0}));
}

// The count a device gives is read only as far as the format and the block allow: a block that says it holds more
// events than a macro can, or than it has room for, is refused, and nothing past its end is read.
TEST(DeviceDataMaps, AMacroBlockIsReadOnlyAsFarAsItsCountIsTrue)
{
    const MacroEventList three = {{MACROEVENT_DELAY, 1, 0}, {MACROEVENT_DELAY, 2, 0}, {MACROEVENT_DELAY, 3, 0}};
    CTaskMem<DeviceMacroEvents> block;
    ASSERT_TRUE(ToDeviceMacroEvents(three, block));
    struct Case {
        DWORD count;
        std::optional<size_t> read;
    };
    // The block has room for its three events and one more, zeroed (writers allocate count x 8 + 16 bytes).
    const Case cases[] = {
        {3, 3}, {4, 3}, {5, std::nullopt}, {kMaxDeviceMacroEvents + 1, std::nullopt}, {0xFFFFFFFF, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        block->count = c.count;
        std::optional<MacroEventList> events = ReadDeviceMacroEvents(block.Get());
        ASSERT_EQ(events.has_value(), c.read.has_value());
        if (events) {
            EXPECT_EQ(events->size(), *c.read);
        }
    }

    // A full macro reads; one event more than a macro holds is refused even with the room for it.
    MacroEventList full(kMaxDeviceMacroEvents + 1, MacroEvent{MACROEVENT_DELAY, 5, 0});
    ASSERT_TRUE(ToDeviceMacroEvents(full, block));
    block->count = kMaxDeviceMacroEvents;
    std::optional<MacroEventList> events = ReadDeviceMacroEvents(block.Get());
    ASSERT_TRUE(events);
    EXPECT_EQ(events->size(), size_t{kMaxDeviceMacroEvents});
    block->count = kMaxDeviceMacroEvents + 1;
    EXPECT_FALSE(ReadDeviceMacroEvents(block.Get()));
    EXPECT_FALSE(ReadDeviceMacroEvents(nullptr));
}

TEST(DeviceDataMaps, LightIdsAndKeypadKeyIds)
{
    EXPECT_EQ(LightIndexFromId(1), 0);
    EXPECT_EQ(LightIndexFromId(11), 10);
    EXPECT_EQ(LightIndexFromId(0), -1);
    EXPECT_EQ(LightIndexFromId(12), -1);
    // Digit-row keys are group 0 on the device; the keypad's extended keys would be group 2.
    EXPECT_EQ(DeviceKeyIdToKeyId(0x02), HashKeyName(L"1 !"));
    EXPECT_EQ(DeviceKeyIdToKeyId(0x4F), HashKeyName(L"Keypad 1 End"));
    EXPECT_EQ(DeviceKeyIdToKeyId(0x7F), 0);
}

}  // namespace

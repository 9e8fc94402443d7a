#include "model/device/DeviceDataMaps.h"

#include "gui/base/KeyboardDef.h"
#include "gui/base/RawMouseButtonMap.h"

#include <array>

namespace {

struct ButtonRow {
    int number;
    uint32_t bit;
    uint32_t index;
};

// Numbers 6/7 swap bit and index order, and the wheel (12, 13) sits between the side buttons and 10/11.
constexpr std::array<ButtonRow, 11> kButtonRows = {{
    {1, 0x1, 1},
    {2, 0x2, 2},
    {3, 0x4, 3},
    {4, 0x8, 4},
    {5, 0x10, 5},
    {6, 0x40, 7},
    {7, 0x20, 6},
    {10, 0x200, 10},
    {11, 0x400, 11},
    {12, 0x80, 8},
    {13, 0x100, 9},
}};
// Numbers 14 to 25 follow a formula instead of rows: their bits run from 0x800 to 0x400000 and
// their indexes from 12 to 23, directly after the highest row values 0x400 and 11.
constexpr int kThumbFirst = 14;
constexpr int kThumbLast = 25;

struct FunctionTemplate {
    int32_t function;
    DWORD type;
    DWORD value12;  // basic code or sub-code
    DWORD value16;  // stage value
};

// In ascending function order: the first match wins when reading a device record back.
constexpr FunctionTemplate kTemplates[] = {
    {BF_CLICK, kAssignBasic, kBasicClick, 0},
    {BF_MENU, kAssignBasic, kBasicMenu, 0},
    {BF_UNIVERSAL_SCROLL, kAssignBasic, kBasicUniversalScroll, 0},
    {BF_DOUBLE_CLICK, kAssignBasic, kBasicDoubleClick, 0},
    {BF_SINGLE_KEY, kAssignKey, 0, 0},
    {BF_MACRO, kAssignMacro, 0, 0},
    {BF_MACRO_BY_NAME, kAssignMacro, 0, 0},
    {BF_OFF, kAssignBasic, kBasicOff, 0},
    {BF_ADVANCED, kAssignAdvanced, 0, 0},
    {BF_ONTHEFLY_DPI, kAssignBasic, kBasicOnTheFlyDpi, 0},
    {BF_STAGE_UP, kAssignBasic, kBasicStageUp, 0},
    {BF_STAGE_DOWN, kAssignBasic, kBasicStageDown, 0},
    {BF_DPI_STAGE1, kAssignStage, 3, 0},
    {BF_DPI_STAGE1 + 1, kAssignStage, 3, 1},
    {BF_DPI_STAGE1 + 2, kAssignStage, 3, 2},
    {BF_DPI_STAGE1 + 3, kAssignStage, 3, 3},
    {BF_DPI_STAGE1 + 4, kAssignStage, 3, 4},
    {BF_PROFILE, kAssignProfileSwitch, kProfileById, 0},
    {BF_PROFILE_BY_NAME, kAssignProfileSwitch, kProfileById, 0},
    {BF_PROFILE_UP, kAssignProfileSwitch, kProfileUp, 0},
    {BF_PROFILE_DOWN, kAssignProfileSwitch, kProfileDown, 0},
    {BF_PROFILE1, kAssignProfileSwitch, kProfileById, 0},
    {BF_PROFILE1 + 1, kAssignProfileSwitch, kProfileById, 0},
    {BF_PROFILE1 + 2, kAssignProfileSwitch, kProfileById, 0},
    {BF_PROFILE1 + 3, kAssignProfileSwitch, kProfileById, 0},
    {BF_PROFILE1 + 4, kAssignProfileSwitch, kProfileById, 0},
    {BF_BACKWARD, kAssignBasic, kBasicBackward, 0},
    {BF_FORWARD, kAssignBasic, kBasicForward, 0},
    {BF_SCROLL_UP, kAssignBasic, kBasicScrollUp, 0},
    {BF_SCROLL_DOWN, kAssignBasic, kBasicScrollDown, 0},
    {BF_LAUNCH, kAssignLaunch, 0, 0},
};

// Null for a function without a row, such as BF_LAUNCH_BY_NAME; callers must test for it.
const FunctionTemplate* FindTemplate(int32_t function)
{
    for (const FunctionTemplate& t : kTemplates)
        if (t.function == function)
            return &t;
    return nullptr;
}

// For these types the value at offset 12 is a code that tells functions apart. For the others it
// holds an id or a scan code, which would not equal the template's 0, so the type alone has to
// decide.
bool TypeMatchesOnCode(DWORD type)
{
    return type == kAssignBasic || type == kAssignProfileSwitch || type == kAssignStage;
}

// Play mode of the configuration (1 once ... 4) against the device's byte: 3 and 4 swap places.
BYTE PlayModeToDevice(uint32_t mode)
{
    // A mode outside 1 to 4 becomes 0 in both directions. Inside the range the two functions undo
    // each other: 3 goes out as 4, and 4 comes back as 3.
    switch (mode) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 3;
    default: return 0;
    }
}
uint32_t PlayModeFromDevice(BYTE mode)
{
    switch (mode) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 3: return 4;
    default: return 0;
    }
}

constexpr WORD kScanNumLockPause = 0x45;  // Num Lock, and Pause with the extended bit

}  // namespace

uint32_t ButtonBitForNumber(int number)
{
    if (number >= kThumbFirst && number <= kThumbLast)
        return 0x800u << (number - kThumbFirst);
    for (const ButtonRow& row : kButtonRows)
        if (row.number == number)
            return row.bit;
    return 0;
}

int ButtonNumberForBit(uint32_t bit)
{
    // Numbers 8 and 9 have no row and give bit 0, so without this test a zero bit would come back
    // as button 8.
    if (bit == 0)
        return 0;
    // Searching through the forward function keeps both directions in step when a row changes. The
    // bit must match exactly: a combination such as 0x3 finds no number.
    for (int number = 1; number <= kThumbLast; ++number)
        if (ButtonBitForNumber(number) == bit)
            return number;
    return 0;
}

uint32_t ButtonIndexForNumber(int number)
{
    if (number >= kThumbFirst && number <= kThumbLast)
        return static_cast<uint32_t>(number - 2);
    for (const ButtonRow& row : kButtonRows)
        if (row.number == number)
            return row.index;
    return 0;
}

int ButtonNumberForIndex(uint32_t index)
{
    // Index 0 is also what the unused numbers 8 and 9 give, so it has to be turned away before the
    // search.
    if (index == 0)
        return 0;
    for (int number = 1; number <= kThumbLast; ++number)
        if (ButtonIndexForNumber(number) == index)
            return number;
    return 0;
}

bool IsByNameFunction(int32_t function)
{
    return function == BF_MACRO_BY_NAME || function == BF_PROFILE_BY_NAME || function == BF_LAUNCH_BY_NAME;
}

DeviceAssignment ToDeviceAssignment(const AssignmentRecord& record, DWORD id)
{
    DeviceAssignment out{};
    const FunctionTemplate* t = FindTemplate(record.function);
    if (t) {
        out.flag = 1;
        out.type = t->type;
        SetAssignmentDword(out, 12, t->value12);
        SetAssignmentDword(out, 16, t->value16);
    }
    out.id = id;
    GUID targetId;
    static_assert(sizeof targetId == sizeof record.target.words[0] * 4);
    std::memcpy(&targetId, record.target.words, sizeof targetId);
    // The template values are already in place, so each case overwrites just the fields that
    // depend on the record. Doing this before the template step would lose them.
    switch (out.type) {
    case kAssignIdOnly:
    case kAssignLaunch: SetAssignmentId(out, 12, targetId); break;
    case kAssignProfileSwitch:
        // Only a switch to a given profile needs an id; up and down leave the bytes from offset 16
        // at zero.
        if (t->value12 == kProfileById)
            SetAssignmentId(out, 16, targetId);
        break;
    case kAssignStage:
        // The stage comes from the record's first word, which replaces the stage value the
        // template put at offset 16.
        if (t->value12 == 3)
            SetAssignmentDword(out, 16, record.target.words[0]);
        break;
    case kAssignKey: {
        const AssignmentKey& key = record.target.key;
        SetAssignmentDword(out, 12, key.scanCode);
        BYTE flags = key.flags;
        // Pause is sent as scan code 0x45 with the extended bit; without the bit it would read
        // back as Num Lock.
        if (key.virtualKey == VK_PAUSE)
            flags |= kKeyExtended;
        SetAssignmentByte(out, 17, flags);
        break;
    }
    case kAssignMacro:
        SetAssignmentId(out, 12, targetId);
        SetAssignmentByte(out, 28, PlayModeToDevice(record.playMode));
        // The device has one byte for the count, so 255 is the largest that survives: 300 would
        // arrive as 44.
        SetAssignmentByte(out, 29, static_cast<BYTE>(record.repeatCount & 0xFF));
        break;
    default: break;
    }
    return out;
}

int32_t FunctionForDeviceAssignment(const DeviceAssignment& record)
{
    // Several functions share a type and code, and the first one stands for them all: every by-id
    // profile switch reads back as BF_PROFILE, and every stage record with code 3 as
    // BF_DPI_STAGE1. The actual profile or stage is then found in the target words.
    for (const FunctionTemplate& t : kTemplates) {
        if (t.type != record.type)
            continue;
        if (TypeMatchesOnCode(t.type) && t.value12 != GetAssignmentDword(record, 12))
            continue;
        return t.function;
    }
    return BF_NONE;
}

AssignmentRecord FromDeviceAssignment(const DeviceAssignment& record, int32_t function)
{
    AssignmentRecord out;
    out.function = function;
    auto setId = [&out](const GUID& g) { std::memcpy(out.target.words, &g, sizeof g); };
    switch (record.type) {
    case kAssignIdOnly:
    case kAssignLaunch: setId(GetAssignmentId(record, 12)); break;
    case kAssignMacro:
        setId(GetAssignmentId(record, 12));
        out.playMode = PlayModeFromDevice(GetAssignmentByte(record, 28));
        out.repeatCount = GetAssignmentByte(record, 29);
        break;
    // Read whatever the sub-code is; for a record made by ToDeviceAssignment, profile up and down
    // give an all-zero id here.
    case kAssignProfileSwitch: setId(GetAssignmentId(record, 16)); break;
    case kAssignStage: out.target.words[0] = GetAssignmentDword(record, 16); break;
    case kAssignKey: {
        AssignmentKey& key = out.target.key;
        key.scanCode = static_cast<uint16_t>(GetAssignmentDword(record, 12) & 0xFFFF);
        key.flags = GetAssignmentByte(record, 17);
        // The virtual key is restored for this scan code alone. The extended bit is then cleared
        // because VK_PAUSE now carries the difference, and ToDeviceAssignment sets the bit again
        // from it.
        if (key.scanCode == kScanNumLockPause) {
            key.virtualKey = (key.flags & kKeyExtended) ? VK_PAUSE : VK_NUMLOCK;
            key.flags &= static_cast<uint8_t>(~kKeyExtended);
        }
        break;
    }
    default: break;
    }
    return out;
}

int32_t DeviceKeyIdToKeyId(DWORD deviceKeyId)
{
    // The group becomes the key definition's kind, placed above the scan code: group 4 gives 2,
    // group 2 gives 1 and any other 0. The id 0x00040048 is thus looked up as 0x20048.
    const DWORD scan = deviceKeyId & 0xFFFF;
    const DWORD group = deviceKeyId >> 16;
    const DWORD kind = group == 4 ? 2 : group == 2 ? 1 : 0;
    return g_keyboardDef.GetKeyHashByCode(static_cast<int32_t>(scan | kind << 16));
}

bool IsDefaultKeyStroke(const AssignmentRecord& record, int32_t keyId)
{
    // The default record carries the extended flag as 1 whenever the code has a flag (GetDefaultKeyAssignment).
    const KeyCode code = g_keyboardDef.GetDefaultCode(keyId);
    const AssignmentKey& key = record.target.key;
    // The flags are compared as a whole, so any further flag bit makes the stroke count as
    // changed.
    return key.scanCode == static_cast<uint16_t>(code.code) && key.flags == (code.flag != 0 ? 1 : 0);
}

namespace {

// Converts one event, or returns false and leaves out untouched for a type with no device form. A
// key event packs the scan code in the low word of value1 and the virtual key in the high word:
// 0x00130045 is Pause, scan code 0x45. In value2 the low byte 0xFF means pressed, anything else
// released, and 0x100 means extended.
bool ToDeviceMacroEvent(const MacroEvent& e, DeviceMacroEvent& out)
{
    switch (e.type) {
    case MACROEVENT_KEY: {
        const WORD vk = static_cast<WORD>(static_cast<uint32_t>(e.value1) >> 16);
        const bool released = (e.value2 & 0xFF) != 0xFF;
        const bool extended = (e.value2 & 0x100) != 0 || vk == VK_PAUSE;
        out.kind = kMacroKey;
        out.code = static_cast<WORD>(e.value1 & 0xFFFF);
        out.flags = static_cast<WORD>((released ? kMacroKeyUp : 0) | (extended ? kMacroKeyExtended : 0));
        return true;
    }
    case MACROEVENT_MOUSE:
        out.kind = kMacroButton;
        // The map is keyed by the device's flag, so it is searched by value; the code stays 0 when
        // no entry has this button and edge.
        out.code = 0;
        for (const auto& [flag, button] : RawMouseButtonMap)
            if (button.button == e.value1 && button.edge == static_cast<uint8_t>(e.value2))
                out.code = flag;
        out.flags = 0;
        return true;
    case MACROEVENT_DELAY:
        out.kind = kMacroDelay;
        out.delayMs = static_cast<DWORD>(e.value1);
        return true;
    default: return false;
    }
}

}  // namespace

bool ToDeviceMacroEvents(const MacroEventList& events, CTaskMem<DeviceMacroEvents>& block)
{
    // Sized for all events, since it is not yet known how many will convert. The block can
    // therefore end in unused, zeroed slots that its count leaves out.
    const size_t bytes = DeviceMacroEventsBytes(events.size());
    block.Reset(static_cast<DeviceMacroEvents*>(CoTaskMemAlloc(bytes)));
    if (!block)
        return false;
    std::memset(block.Get(), 0, bytes);
    DWORD count = 0;
    // The slot index advances only on success, so a skipped event leaves no gap: the next one uses
    // the same slot.
    for (const MacroEvent& e : events)
        if (ToDeviceMacroEvent(e, block->events[count]))
            ++count;
    block->count = count;
    return true;
}

namespace {

// The block holds the events its count says: the count within what a macro holds, and the task-memory block
// large enough for them (when the allocator can tell its size).
bool HoldsItsCount(const DeviceMacroEvents* block)
{
    if (block == nullptr || block->count > kMaxDeviceMacroEvents)
        return false;
    IMalloc* allocator = nullptr;
    if (FAILED(CoGetMalloc(1, &allocator)) || allocator == nullptr)
        return true;
    const SIZE_T size = allocator->GetSize(const_cast<DeviceMacroEvents*>(block));
    allocator->Release();
    const size_t needed = offsetof(DeviceMacroEvents, events) + size_t{block->count} * sizeof(DeviceMacroEvent);
    return size == static_cast<SIZE_T>(-1) || size >= needed;
}

}  // namespace

std::optional<MacroEventList> ReadDeviceMacroEvents(const DeviceMacroEvents* block)
{
    if (!HoldsItsCount(block))
        return std::nullopt;
    MacroEventList events;
    for (DWORD i = 0; i < block->count; ++i) {
        const DeviceMacroEvent& d = block->events[i];
        switch (d.kind) {
        case kMacroButton: {
            const RawMouseButton& b = LookupRawMouseButton(d.code);
            events.push_back(MacroEvent{MACROEVENT_MOUSE, b.button, b.edge});
            break;
        }
        case kMacroKey: {
            bool extended = (d.flags & kMacroKeyExtended) != 0;
            WORD vk = 0;
            if (d.code == kScanNumLockPause) {
                vk = extended ? VK_PAUSE : VK_NUMLOCK;
                extended = false;
            }
            const int32_t state = (d.flags & kMacroKeyUp) ? 0x01 : 0xFF;
            events.push_back(MacroEvent{MACROEVENT_KEY, static_cast<int32_t>(d.code | static_cast<uint32_t>(vk) << 16),
                                        state | (extended ? 0x100 : 0)});
            break;
        }
        case kMacroDelay: events.push_back(MacroEvent{MACROEVENT_DELAY, static_cast<int32_t>(d.delayMs), 0}); break;
        default: break;
        }
    }
    return events;
}

int LightIndexFromId(DWORD id)
{
    return id >= 1 && id <= 11 ? static_cast<int>(id) - 1 : -1;
}

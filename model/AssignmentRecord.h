#pragma once
#include "model/ButtonFunction.h"
#include "model/ObjectId.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The key of a single-key assignment (and of the default key records): the flags are the KeyStroke flags
// (bit 0 extended, bit 1 Alt, bit 2 Ctrl, bit 3 Shift).
struct AssignmentKey {
    uint16_t scanCode;
    uint16_t virtualKey;
    uint8_t flags;
};

// What one button or key does: a ButtonFunction code and 528 parameter bytes, copied whole by value. The first
// 520 bytes hold one of the views below, chosen by the function; the device layer may also keep the device's own
// value in the first words. All parameters are zero unless the function uses them.
struct AssignmentRecord {
    static constexpr int kNameChars = 260;  // at most 259 characters and the terminator

    union Target {
        uint8_t bytes[520] = {};
        uint32_t words[130];
        wchar_t name[kNameChars];  // BF_MACRO_BY_NAME, BF_PROFILE_BY_NAME, BF_LAUNCH_BY_NAME
        AssignmentKey key;         // BF_SINGLE_KEY and default key records
    };

    int32_t function = BF_NONE;
    Target target;
    uint32_t playMode = 0;     // macro play mode 1..4 (1 = once); macros only
    uint32_t repeatCount = 0;  // macros only

    // The target id of BF_MACRO, BF_PROFILE and BF_LAUNCH records: the first four parameter words.
    ObjectId GetTargetId() const
    {
        return MakeObjectId(target.words[0], target.words[1], target.words[2], target.words[3]);
    }
    void SetTargetId(const ObjectId& id) { std::memcpy(target.words, id.part, sizeof id.part); }
};
static_assert(sizeof(AssignmentRecord) == 532);
static_assert(offsetof(AssignmentRecord, playMode) == 4 + 520);

inline bool operator==(const AssignmentRecord& a, const AssignmentRecord& b)
{
    return a.function == b.function && a.playMode == b.playMode && a.repeatCount == b.repeatCount &&
           std::memcmp(a.target.bytes, b.target.bytes, sizeof a.target.bytes) == 0;
}

// A record of function `function` with the target id where the function takes one: a macro gets play mode 1 and
// repeat count 0; every other function without an id gets all parameters zero.
AssignmentRecord BuildAssignmentRecord(int32_t function, uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3);

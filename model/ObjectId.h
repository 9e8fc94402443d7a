#pragma once
#include <cstdint>

// The 16-byte identity that the device service gives a profile, macro or application entry, kept as four 32-bit
// words in GUID order. All zero means the device does not know the object yet.
struct ObjectId {
    uint32_t part[4] = {0, 0, 0, 0};

    bool IsZero() const { return (part[0] | part[1] | part[2] | part[3]) == 0; }
    bool operator==(const ObjectId&) const = default;
};
static_assert(sizeof(ObjectId) == 16);

inline ObjectId MakeObjectId(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3)
{
    return ObjectId{{id0, id1, id2, id3}};
}

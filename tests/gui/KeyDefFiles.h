// Builds keyboard-definition and key-defaults files in memory, in the format the loaders read.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gui/base/KeyboardDef.h"

struct TestKey {
    std::wstring name;
    std::vector<KeyCode> firstBlock;  // the rest of the four blocks stays zero
};

inline void AppendBytes(std::vector<uint8_t>& out, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

template <typename T>
void AppendValue(std::vector<uint8_t>& out, T value)
{
    AppendBytes(out, &value, sizeof value);
}

// Writes one record: the name's length in bytes, its 16-bit units without a terminator, two zero
// 16-bit fields, then four bytes per entry (code, flag, zero) for all the blocks. The part after
// the name therefore has the same size for any key.
inline void AppendKeyRecord(std::vector<uint8_t>& out, const TestKey& key)
{
    // The length counts bytes, not characters, so "a A" is written as 6.
    AppendValue<uint32_t>(out, static_cast<uint32_t>(key.name.size() * 2));
    for (wchar_t c : key.name)
        AppendValue<uint16_t>(out, static_cast<uint16_t>(c));
    AppendValue<int16_t>(out, 0);
    AppendValue<int16_t>(out, 0);
    // Entries beyond firstBlock are written as an empty KeyCode. A list longer than
    // KEYDEF_BLOCK_ENTRIES would run on into the next block.
    for (size_t i = 0; i < KEYDEF_BLOCKS * KEYDEF_BLOCK_ENTRIES; ++i) {
        KeyCode entry = i < key.firstBlock.size() ? key.firstBlock[i] : KeyCode{};
        AppendValue<int16_t>(out, entry.code);
        AppendValue<uint8_t>(out, entry.flag);
        AppendValue<uint8_t>(out, 0);
    }
}

// The count goes into the header as given and is not checked against the number of records.
inline std::vector<uint8_t> DefinitionFile(const std::vector<TestKey>& keys, uint32_t count)
{
    std::vector<uint8_t> out;
    AppendValue<uint32_t>(out, count);
    for (const TestKey& key : keys)
        AppendKeyRecord(out, key);
    return out;
}

inline std::vector<uint8_t> DefinitionFile(const std::vector<TestKey>& keys)
{
    return DefinitionFile(keys, static_cast<uint32_t>(keys.size()));
}

struct TestDefault {
    int32_t keyId;
    KeyCode code;
};

inline std::vector<uint8_t> DefaultsFile(const std::vector<TestDefault>& rows, uint32_t count)
{
    std::vector<uint8_t> out;
    AppendValue<uint32_t>(out, count);
    for (const TestDefault& row : rows) {
        AppendValue<int32_t>(out, row.keyId);
        // The code is narrowed to 16 unsigned bits first, or a negative one would sign-extend over
        // the flag: code -2 with flag 2 gives 0x0002FFFE.
        AppendValue<uint32_t>(out, static_cast<uint16_t>(row.code.code) | uint32_t(row.code.flag) << 16);
    }
    return out;
}

inline std::vector<uint8_t> DefaultsFile(const std::vector<TestDefault>& rows)
{
    return DefaultsFile(rows, static_cast<uint32_t>(rows.size()));
}

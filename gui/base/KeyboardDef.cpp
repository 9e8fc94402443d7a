/*
 * Parses the two keyboard tables from memory buffers into two independent maps and answers lookups
 * on them. LoadDefinition has each record read by ParseKeyDefRecord, which also derives the name
 * hash and primary code, and files the usable ones under that hash. LoadDefaults fills the second
 * map, keyed by the ids stored in its own data. Until the matching load has run, a lookup meets an
 * empty map and gives zeros or null.
 */
#include "gui/base/KeyboardDef.h"

#include <cstring>
#include <optional>

#include "gui/base/NoCase.h"

CKeyboardDef g_keyboardDef;

namespace {

constexpr size_t kMaxNameChars = 256;
constexpr size_t kEntryBytes = 4;
// What follows the name: x, y and the four blocks (a record is 4 + nameBytes + 164 bytes).
constexpr size_t kBytesAfterName = 2 + 2 + KEYDEF_BLOCKS * KEYDEF_BLOCK_ENTRIES * kEntryBytes;

// Reads little-endian values from a buffer that it never leaves.
class ByteReader {
public:
    ByteReader(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data)), m_size(size) {}

    size_t Remaining() const { return m_size - m_pos; }
    bool AtEnd() const { return m_pos == m_size; }
    const uint8_t* Here() const { return m_data + m_pos; }
    void Skip(size_t n) { m_pos += n; }

    // Does not test the bounds itself: the caller must have compared Remaining() with the bytes it
    // is about to read. The copy through memcpy is needed because a name of odd byte length leaves
    // the later fields unaligned.
    template <typename T>
    T Read()
    {
        T value;
        std::memcpy(&value, m_data + m_pos, sizeof value);
        m_pos += sizeof value;
        return value;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

std::wstring ReadName(const uint8_t* bytes, size_t nameBytes)
{
    std::wstring name;
    // An odd last byte is ignored here; the caller still skips all nameBytes, so the next field is
    // found.
    size_t units = nameBytes / 2;
    for (size_t i = 0; i < units && name.size() < kMaxNameChars; ++i) {
        wchar_t c = static_cast<wchar_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        if (c == L'\0')
            break;
        name.push_back(c);
    }
    return name;
}

// One record, or nothing when it does not fit in what is left (the reader is then left where it was).
std::optional<KeyDefRecord> ParseKeyDefRecord(ByteReader& in)
{
    if (in.Remaining() < 4)
        return std::nullopt;
    // Works on a copy of the reader and hands it back only on success, which keeps the caller's
    // position when the record does not fit.
    ByteReader probe = in;
    size_t nameBytes = probe.Read<uint32_t>();
    // The order matters: the first test ensures that the subtraction in the second cannot wrap.
    // Adding the two sizes instead could overflow for a huge nameBytes.
    if (nameBytes > probe.Remaining() || kBytesAfterName > probe.Remaining() - nameBytes)
        return std::nullopt;
    KeyDefRecord key;
    key.name = ReadName(probe.Here(), nameBytes);
    probe.Skip(nameBytes);
    key.x = probe.Read<int16_t>();
    key.y = probe.Read<int16_t>();
    for (KeyCodeBlock& block : key.codeBlocks) {
        for (KeyCode& entry : block) {
            entry.code = probe.Read<int16_t>();
            entry.flag = probe.Read<uint8_t>();
            probe.Skip(1);
        }
    }
    KeyCode primary = GetPrimaryCode(key.codeBlocks[0]);
    key.primaryCode = primary.code;
    key.primaryFlag = primary.flag;
    key.nameHash = HashKeyName(key.name);
    in = probe;
    return key;
}

}  // namespace

KeyCode GetPrimaryCode(const KeyCodeBlock& block)
{
    if (block[0].flag == 0)
        return {block[0].code, 0};
    size_t i = 0;
    // Entries {10, 2}, {20, 0}, {30, 0}, {0, 0} move i to 2 and give {30, 2}. With at most eight
    // moves i + 1 stays within the block.
    for (int moves = 0; moves < 8 && block[i + 1].code != 0 && block[i + 1].flag == 0; ++moves)
        ++i;
    return {block[i].code, block[0].flag};
}

bool IsUsableKeyName(std::wstring_view name)
{
    // Only a whole name matches, so a longer name that merely begins with one of these stays
    // usable.
    for (const wchar_t* placeholder : {L"DO NOT USE", L"UNASSIGNED", L"RESERVED", L"None"})
        if (EqualNoCase(name, placeholder))
            return false;
    return true;
}

bool CKeyboardDef::LoadDefinition(const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return false;
    if (m_loaded)
        return m_loadResult;
    // Set before the size test, so data of one to three bytes also uses up the single parse and
    // fixes the result as false.
    m_loaded = true;
    if (size < 4)
        return m_loadResult = false;
    ByteReader in(data, size);
    uint32_t count = in.Read<uint32_t>();
    uint32_t read = 0;
    while (read < count) {
        std::optional<KeyDefRecord> key = ParseKeyDefRecord(in);
        if (!key)
            break;
        ++read;
        // Skipped records still count as read. When two names share a hash, the later record
        // replaces the earlier one.
        if (IsUsableKeyName(key->name) && key->codeBlocks[0][0].code >= 0)
            m_usableKeys.insert_or_assign(key->nameHash, std::move(*key));
        if (in.AtEnd())
            break;
    }
    return m_loadResult = count != 0 && read == count && in.AtEnd();
}

bool CKeyboardDef::LoadDefaults(const void* data, size_t size)
{
    if (data == nullptr || size < 4)
        return false;
    ByteReader in(data, size);
    uint32_t count = in.Read<uint32_t>();
    // The division rounds down: with 23 bytes, 19 / 8 gives 2, so a count of 2 passes and three
    // trailing bytes are ignored. Passing this test keeps every read below inside the buffer.
    if (count != (size - 4) / 8)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t keyId = in.Read<int32_t>();
        uint32_t value = in.Read<uint32_t>();
        // 0x00020041 gives code 65 and flag 2; the cast drops bits 24 to 31.
        m_defaultCodes.insert_or_assign(
            keyId, KeyCode{static_cast<int16_t>(value & 0xFFFF), static_cast<uint8_t>(value >> 16)});
    }
    return true;
}

int32_t CKeyboardDef::GetKeyHashByCode(int32_t value) const
{
    KeyCode wanted{static_cast<int16_t>(value & 0xFFFF), static_cast<uint8_t>(value >> 16)};
    for (const auto& [keyId, key] : m_usableKeys)
        if (key.primaryCode == wanted.code && key.primaryFlag == wanted.flag)
            return keyId;
    return 0;
}

KeyCode CKeyboardDef::GetKeyCode(int32_t keyId) const
{
    const KeyDefRecord* key = FindUsableKey(keyId);
    return key ? KeyCode{key->primaryCode, key->primaryFlag} : KeyCode{};
}

KeyCode CKeyboardDef::GetDefaultCode(int32_t keyId) const
{
    auto it = m_defaultCodes.find(keyId);
    return it == m_defaultCodes.end() ? KeyCode{} : it->second;
}

const KeyDefRecord* CKeyboardDef::FindUsableKey(int32_t keyId) const
{
    auto it = m_usableKeys.find(keyId);
    return it == m_usableKeys.end() ? nullptr : &it->second;
}

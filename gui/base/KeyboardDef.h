// The keyboard definition: every keyboard key of the system with its key id (the hash of its name) and its key
// code, read once from two files of the program's "bin\" folder that a KEYBOARDDEF layout element names.
//
// Definition file (little-endian): u32 count, then count records of 168 + nameBytes bytes each:
//   u32 nameBytes; the name in UTF-16LE (it ends at the first NUL; at most 256 characters are used);
//   i16 x; i16 y; four blocks of ten entries {i16 code; u8 flag; u8 unused}.
// Defaults file: u32 count, then count entries {i32 key id; u32 value: code in bits 0..15, flag in bits 16..23};
//   the count must equal (size - 4) / 8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "gui/base/GUIItem.h"

// djb2 over the UTF-16 code units of the name, with 32-bit wrap-around; the empty name gives 5381. Key ids are
// what profiles store for keyboard-key assignments, so a key's name must never change. (A CString passes .Str().)
constexpr int32_t HashKeyName(std::wstring_view name)
{
    uint32_t h = 5381;
    for (wchar_t c : name)
        h = h * 33 + static_cast<uint16_t>(c);
    return static_cast<int32_t>(h);
}

inline constexpr int32_t g_hashNumLock = HashKeyName(L"Num Lock");

struct KeyCode {
    int16_t code = 0;
    uint8_t flag = 0;
    friend bool operator==(const KeyCode&, const KeyCode&) = default;
};

constexpr size_t KEYDEF_BLOCKS = 4;
constexpr size_t KEYDEF_BLOCK_ENTRIES = 10;
using KeyCodeBlock = std::array<KeyCode, KEYDEF_BLOCK_ENTRIES>;

struct KeyDefRecord {
    int32_t nameHash = 0;
    std::wstring name;
    int16_t x = 0;  // kept as read; nothing uses the position
    int16_t y = 0;
    std::array<KeyCodeBlock, KEYDEF_BLOCKS> codeBlocks{};
    int16_t primaryCode = 0;
    uint8_t primaryFlag = 0;
};

// The key's primary code from its first block: the first entry when its flag is 0; otherwise the first entry's
// flag with the code of the last entry of the run of plain (code set, flag 0) entries that follows, at most
// eight entries on.
KeyCode GetPrimaryCode(const KeyCodeBlock& block);

// Names of placeholder records that the definition carries but that are no keys.
bool IsUsableKeyName(std::wstring_view name);

class CKeyboardDef : public CGUIItem {
public:
    ~CKeyboardDef() override = default;

    // Parses the definition once per object: later calls return the first call's result and parse nothing (a
    // KEYBOARD layout reads its KEYBOARDDEF twice). True only when exactly the announced records fill the data;
    // on false the keys read so far stay usable. Null data or size 0 gives false and does not count as a call.
    [[nodiscard]] bool LoadDefinition(const void* data, size_t size);
    // Stores the default codes; false, storing nothing, when the count does not match the size.
    [[nodiscard]] bool LoadDefaults(const void* data, size_t size);

    // value: code in bits 0..15, flag in bits 16..23. The usable key with that primary code and flag, first in
    // ascending (signed) key-id order; 0 when none.
    int32_t GetKeyHashByCode(int32_t value) const;
    KeyCode GetKeyCode(int32_t keyId) const;      // {0, 0} when the id is no usable key
    KeyCode GetDefaultCode(int32_t keyId) const;  // {0, 0} when the key has no default code
    const KeyDefRecord* FindUsableKey(int32_t keyId) const;

    bool IsLoaded() const { return m_loaded; }
    size_t GetUsableKeyCount() const { return m_usableKeys.size(); }

private:
    std::map<int32_t, KeyDefRecord> m_usableKeys;
    std::map<int32_t, KeyCode> m_defaultCodes;
    bool m_loaded = false;
    bool m_loadResult = false;
};

extern CKeyboardDef g_keyboardDef;

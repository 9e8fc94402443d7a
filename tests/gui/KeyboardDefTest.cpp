/*
 * Checks the key-name hash, the choice of a key's primary code, and CKeyboardDef's loading and
 * lookups. The files are built in memory by the helpers of KeyDefFiles.h and handed over as a
 * pointer and a size. A key's id is the hash of its name, so the tests compute expected ids with
 * HashKeyName instead of listing them. The two loaders behave differently when called again: a
 * definition is parsed once and its result remembered, while defaults are read anew and replace
 * earlier values.
 */
#include <gtest/gtest.h>

#include <array>

#include "gui/base/KeyboardDef.h"
#include "tests/gui/KeyDefFiles.h"

namespace {

bool Load(CKeyboardDef& def, const std::vector<uint8_t>& file)
{
    return def.LoadDefinition(file.data(), file.size());
}

bool LoadDefaults(CKeyboardDef& def, const std::vector<uint8_t>& file)
{
    return def.LoadDefaults(file.data(), file.size());
}

TEST(HashKeyName, IsDjb2OverUtf16Units)
{
    // The hash starts at 5381 and takes h * 33 + c per character: 5381 * 33 + 65 = 177638. An
    // empty name gives the start value.
    static_assert(HashKeyName(L"A") == 177638);
    static_assert(HashKeyName(L"") == 5381);
    EXPECT_EQ(g_hashNumLock, HashKeyName(L"Num Lock"));
    // Long names wrap around in 32 bits and may come out negative.
    uint32_t h = 5381;
    // Computed unsigned because overflow is defined there; the signed result is then the same 32
    // bits.
    for (wchar_t c : std::wstring(L"Keypad 3 PageDn"))
        h = h * 33 + c;
    EXPECT_EQ(HashKeyName(L"Keypad 3 PageDn"), static_cast<int32_t>(h));
}

TEST(GetPrimaryCode, TakesTheLastPlainEntryAfterAFlaggedFirst)
{
    struct Case {
        const char* name;
        std::vector<KeyCode> entries;
        KeyCode primary;
    };
    // With a flag on the first entry, the code comes from the last plain entry that follows while
    // the flag stays that of the first: {0x2A, 1}, {0x1D, 0}, {0x38, 0} gives {0x38, 1}. In the
    // last case eight moves from index 0 end at index 8, code 9, so code 10 is never reached.
    const std::array<Case, 5> cases = {{
        {"plain first entry", {{0x1E, 0}, {0x20, 0}}, {0x1E, 0}},
        {"flagged first, plain run", {{0x2A, 1}, {0x1D, 0}, {0x38, 0}}, {0x38, 1}},
        {"flagged first, next flagged", {{0x2A, 1}, {0x1D, 2}, {0x38, 0}}, {0x2A, 1}},
        {"flagged alone", {{0x1C, 1}}, {0x1C, 1}},
        {"walk stops after eight moves",
         {{1, 3}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}},
         {9, 3}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The zeroed rest of the block matters: in the "flagged alone" case the empty entry after
        // the first must not be taken as a code.
        KeyCodeBlock block{};
        std::copy(c.entries.begin(), c.entries.end(), block.begin());
        EXPECT_EQ(GetPrimaryCode(block), c.primary);
    }
}

TEST(CKeyboardDef, LoadsUsableKeysAndAnswersEveryLookup)
{
    CKeyboardDef def;
    auto file = DefinitionFile({
        {L"a A", {{0x1E, 0}}},
        {L"Right Control", {{0x1D, 1}}},
        {L"none", {{0x30, 0}}},  // a placeholder name: read but not usable
        {L"Broken", {{-1, 0}}},  // a negative first code: not usable
        {L"Alt Sequence", {{0x2A, 1}, {0x1D, 0}, {0x38, 0}}},
    });
    ASSERT_TRUE(Load(def, file));
    EXPECT_EQ(def.GetUsableKeyCount(), 3u);
    int32_t a = HashKeyName(L"a A");
    EXPECT_EQ(def.GetKeyHashByCode(0x1E), a);
    // A lookup code carries the flag above the 16-bit code, so code 0x1D with flag 1 is 0x1001D.
    EXPECT_EQ(def.GetKeyHashByCode(0x1D | 1 << 16), HashKeyName(L"Right Control"));
    // A key is found by its primary code, here {0x38, 1}, and not by its first entry 0x2A.
    EXPECT_EQ(def.GetKeyHashByCode(0x38 | 1 << 16), HashKeyName(L"Alt Sequence"));
    EXPECT_EQ(def.GetKeyHashByCode(0x30), 0);
    EXPECT_EQ(def.GetKeyCode(a), (KeyCode{0x1E, 0}));
    EXPECT_EQ(def.GetKeyCode(HashKeyName(L"none")), KeyCode{});
    EXPECT_EQ(def.GetKeyCode(HashKeyName(L"Broken")), KeyCode{});
    ASSERT_NE(def.FindUsableKey(a), nullptr);
    EXPECT_EQ(def.FindUsableKey(a)->name, L"a A");
    EXPECT_EQ(def.FindUsableKey(HashKeyName(L"zzz")), nullptr);
}

TEST(CKeyboardDef, EqualCodesFindTheSmallerSignedKeyId)
{
    // Pick two names whose ids have different signs, so that a signed order is what decides.
    std::wstring negative = L"Keypad 3 PageDn", positive = L"a A";
    // These two checks guard the premise. If both ids had the same sign, an unsigned comparison
    // would pass the test too.
    ASSERT_LT(HashKeyName(negative), 0);
    ASSERT_GT(HashKeyName(positive), 0);
    CKeyboardDef def;
    // The positive id comes first in the file, so neither file order nor an unsigned order would
    // give the expected answer.
    ASSERT_TRUE(Load(def, DefinitionFile({{positive, {{0x51, 0}}}, {negative, {{0x51, 0}}}})));
    EXPECT_EQ(def.GetKeyHashByCode(0x51), HashKeyName(negative));
}

TEST(CKeyboardDef, ParsesOnceAndRemembersTheResult)
{
    CKeyboardDef def;
    auto file = DefinitionFile({{L"a A", {{0x1E, 0}}}});
    file.push_back(0);  // one byte more than the records
    // The surplus byte makes the load fail, yet the records read before it stay in use and the
    // definition counts as loaded.
    EXPECT_FALSE(Load(def, file));
    EXPECT_TRUE(def.IsLoaded());
    EXPECT_EQ(def.GetKeyHashByCode(0x1E), HashKeyName(L"a A"));
    // A later, good file is not parsed, and the failure is not reported as success.
    EXPECT_FALSE(Load(def, DefinitionFile({{L"b B", {{0x30, 0}}}})));
    EXPECT_EQ(def.GetKeyHashByCode(0x30), 0);

    CKeyboardDef good;
    // A null pointer is refused before parsing and is not remembered, so the next call can still
    // load a file.
    EXPECT_FALSE(good.LoadDefinition(nullptr, 10));
    EXPECT_FALSE(good.IsLoaded());
    ASSERT_TRUE(Load(good, DefinitionFile({{L"b B", {{0x30, 0}}}})));
    // Returns the remembered success. The missing code 0x2E shows that this file was not read.
    EXPECT_TRUE(Load(good, DefinitionFile({{L"c C", {{0x2E, 0}}}})));
    EXPECT_EQ(good.GetKeyHashByCode(0x2E), 0);
}

TEST(CKeyboardDef, DefaultsNeedACountThatMatchesTheSize)
{
    int32_t a = HashKeyName(L"a A");
    CKeyboardDef def;
    auto defaults = DefaultsFile({{a, {0x1E, 0}}, {12345, {0x45, 1}}});
    // The size is 4 + 2 * 8 + 5 = 25 bytes. Without the header, 21 bytes hold two whole rows,
    // which matches the count.
    defaults.insert(defaults.end(), 5, 0);  // fewer than 8 extra bytes are tolerated
    ASSERT_TRUE(LoadDefaults(def, defaults));
    EXPECT_EQ(def.GetDefaultCode(a), (KeyCode{0x1E, 0}));
    EXPECT_EQ(def.GetDefaultCode(12345), (KeyCode{0x45, 1}));  // stored whether or not a usable key

    // Unlike a definition, a second defaults file is read, and its value replaces the earlier one
    // for the same id.
    auto replaced = DefaultsFile({{a, {0x02, 0}}});
    ASSERT_TRUE(LoadDefaults(def, replaced));
    EXPECT_EQ(def.GetDefaultCode(a), (KeyCode{0x02, 0}));

    // Bits 24..31 of the value are ignored, bits 16..23 are the flag.
    auto high = DefaultsFile({});
    // Sets the low byte of the little-endian count to 1, since the row is appended by hand below.
    high[0] = 1;
    AppendValue<int32_t>(high, 7);
    // The low word 0xFFFE reads as -2, the next byte is flag 2, and 0xAB is dropped.
    AppendValue<uint32_t>(high, 0xAB02FFFE);
    ASSERT_TRUE(LoadDefaults(def, high));
    EXPECT_EQ(def.GetDefaultCode(7), (KeyCode{-2, 2}));
}

TEST(CKeyboardDef, LookupsLeaveTheMapsUnchanged)
{
    CKeyboardDef def;
    ASSERT_TRUE(Load(def, DefinitionFile({{L"a A", {{0x1E, 0}}}})));
    // Unknown ids and codes give empty values. A lookup that inserted what it did not find could
    // change the count checked at the end.
    EXPECT_EQ(def.GetKeyCode(999), KeyCode{});
    EXPECT_EQ(def.GetDefaultCode(999), KeyCode{});
    EXPECT_EQ(def.GetKeyHashByCode(0), 0);
    EXPECT_EQ(def.GetUsableKeyCount(), 1u);
}

TEST(CKeyboardDef, NamesEndAtNulAndAreCutAt256Characters)
{
    CKeyboardDef def;
    // The explicit length is needed, because a string built from the bare literal would end at the
    // NUL.
    std::wstring withNul(L"Key\0Tail", 8);
    std::wstring longName(300, L'x');
    ASSERT_TRUE(Load(def, DefinitionFile({{withNul, {{0x10, 0}}}, {longName, {{0x11, 0}}}})));
    EXPECT_EQ(def.GetKeyHashByCode(0x10), HashKeyName(L"Key"));
    // The name is cut but the whole of it is skipped in the file; otherwise the code 0x11 behind
    // it would be read from the wrong place.
    EXPECT_EQ(def.GetKeyHashByCode(0x11), HashKeyName(std::wstring(256, L'x')));
}

}  // namespace

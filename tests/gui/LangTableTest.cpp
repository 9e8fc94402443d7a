#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "gui/base/GuiVocabulary.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"

namespace {

// Takes two bytes per character, so it relies on the 16-bit wchar_t of Windows. No terminator is
// added, which makes the parser depend on the size alone.
std::vector<uint8_t> Utf16(const std::wstring& text)
{
    std::vector<uint8_t> bytes(text.size() * 2);
    std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

bool Parse(CLangTable& table, const std::wstring& text)
{
    auto bytes = Utf16(text);
    return table.ParseText(bytes.data(), bytes.size());
}

// Starts with a marker text, so a Translate that leaves its output unwritten is noticed. After a
// miss the tests expect the input text back, prefix included.
std::wstring Translated(const CLangTable& table, const wchar_t* text, bool* hit = nullptr)
{
    CString out = L"(untouched)";
    bool result = table.Translate(text, out);
    if (hit)
        *hit = result;
    return out.Str();
}

TEST(CLangTableParse, ReadsPairsFromLineThreeOnUntilEndOfFile)
{
    struct Case {
        const char* name;
        std::wstring text;
        bool result;
        int pairs;
        const wchar_t* key;
        const wchar_t* value;
    };
    // Where the key must be absent, the expected value is the looked-up text itself. Blank lines
    // are dropped before lines are counted, so they shift neither the header nor the pairing. In
    // the line feed case "Key\nMore" is a single line, and the stored key ends at the line feed,
    // which leaves "Key".
    const std::array<Case, 8> cases = {{
        {"stops at END OF FILE", L"English\r\nskipped\r\nKey\r\nValue\r\nEND OF FILE\r\nLate\r\nText\r\n", true, 1,
         L"$Late", L"$Late"},
        {"last value without a line end", L"English\r\nx\r\nKey\r\nWhole value", true, 1, L"$key", L"Whole value"},
        {"blank lines do not count", L"English\r\n\r\n\r\nx\r\n\r\nKey\r\n\r\n\r\nValue\r\n", true, 1, L"$Key",
         L"Value"},
        {"end mark in any case", L"E\r\nx\r\nKey\r\nValue\r\nend of file\r\nK2\r\nV2", true, 1, L"$K2", L"$K2"},
        {"a key without value adds nothing", L"E\r\nx\r\nKey\r\nValue\r\nLonely", true, 1, L"$Lonely", L"$Lonely"},
        {"a lone line feed belongs to its line", L"E\r\nx\r\nKey\nMore\r\nValue\r\n", true, 1, L"$Key", L"Value"},
        {"only the header", L"English\r\nx\r\n", false, 0, L"$English", L"$English"},
        {"empty", L"", false, 0, L"$x", L"$x"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLangTable table;
        EXPECT_EQ(Parse(table, c.text), c.result);
        EXPECT_EQ(table.GetPairCount(), c.pairs);
        EXPECT_EQ(Translated(table, c.key), c.value);
    }
}

TEST(CLangTableParse, KeepsTheByteOrderMarkInTheDisplayName)
{
    CLangTable table;
    // The mark stays in the first line, and so in the display name, but does not disturb the pairs
    // that follow. The literal is split because the E of "English" would otherwise be read as part
    // of the hex escape.
    ASSERT_TRUE(Parse(table, L"\xFEFF"
                             L"English\r\nx\r\nKey\r\nValue\r\n"));
    EXPECT_EQ(table.GetDisplayName().Str(), L"\xFEFF"
                                            L"English");
    EXPECT_EQ(table.m_nItemType, GUITYPE_LANG);
    EXPECT_EQ(table.m_hItemWnd, nullptr);
}

TEST(CLangTableTranslate, MatchesKeysWithoutSpacesOrLetterCase)
{
    CLangTable table;
    ASSERT_TRUE(Parse(table, L"E\r\nx\r\n"
                             L"Apply Changes\r\nApply the changes\r\n"
                             L"click\r\nClick\r\n"
                             L"Clickable\r\nSecond\r\n"
                             L"click\r\nLater duplicate\r\n"));
    struct Case {
        const wchar_t* text;
        bool hit;
        const wchar_t* out;
    };
    // "$" asks for a whole key and "#" for the first key that begins with the text. "#CLI" fits
    // both "click" and "Clickable" and gets the earlier one; "#clickab" fits the second alone. A
    // prefix with nothing behind it is a miss and does not match the first key.
    constexpr std::array<Case, 10> cases = {{
        {L"$ApplyChanges", true, L"Apply the changes"},
        {L"$applychanges", true, L"Apply the changes"},
        {L"$Apply Changes", false, L"$Apply Changes"},  // the given key is not normalised
        {L"$CLICK", true, L"Click"},                    // the first of equal keys
        {L"#clickab", true, L"Second"},
        {L"#CLI", true, L"Click"},
        {L"$", false, L"$"},
        {L"#", false, L"#"},
        {L"plain text", false, L"plain text"},
        {L"$nosuchkey", false, L"$nosuchkey"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.text).c_str());
        bool hit = false;
        EXPECT_EQ(Translated(table, c.text, &hit), c.out);
        EXPECT_EQ(hit, c.hit);
    }
}

// The one "translate, else the fallback" every window uses: the fallback whenever the table has no text for the
// key, also when the key is a plain text the table would hand back unchanged.
TEST(CLangTableTranslate, TranslateOrGivesTheFallbackWithoutAnEntry)
{
    CLangTable table;
    ASSERT_TRUE(Parse(table, L"E\r\nx\r\nBattery\rAkku\r"));
    struct Case {
        const CLangTable* table;
        const wchar_t* key;
        const wchar_t* out;
    };
    const std::array<Case, 6> cases = {{
        {&table, L"$Battery", L"Akku"},
        {&table, L"#Batt", L"Akku"},
        {&table, L"$Missing", L"Fallback"},
        {&table, L"Battery", L"Fallback"},  // not a key
        {&table, nullptr, L"Fallback"},
        {nullptr, L"$Battery", L"Fallback"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.key != nullptr ? std::wstring(c.key) : L"(null)").c_str());
        EXPECT_EQ(TranslateOr(c.table, c.key, L"Fallback"), c.out);
    }
}

TEST(CLangTableTranslate, StoredKeysAreCutAt59Characters)
{
    std::wstring longKey(70, L'k');
    CLangTable table;
    ASSERT_TRUE(Parse(table, L"E\r\nx\r\n" + longKey + L"\r\nLong\r\n"));
    EXPECT_EQ(NormalizeLangKey(longKey).size(), 59u);
    // The file's key of 70 characters was stored as 59, so a lookup with exactly 59 finds it.
    EXPECT_EQ(Translated(table, (L"$" + std::wstring(59, L'k')).c_str()), L"Long");
    // The looked-up text is not shortened, so the full name as written in the file misses its own
    // entry.
    EXPECT_EQ(Translated(table, (L"$" + longKey).c_str()), L"$" + longKey);
    // Spaces are removed, and a carriage return or line feed ends the key, so the c is lost.
    EXPECT_EQ(NormalizeLangKey(L"a b\rc"), L"ab");
    EXPECT_EQ(NormalizeLangKey(L" a  b \nc"), L"ab");
}

TEST(CLangTableOverrides, FindsTheFirstOfEachKindAndKeepsRectanglesApart)
{
    CLangTable table;
    table.AddOverride(72, L"caps", L"U");
    // Differs from the entry above in letter case alone. It counts as the same kind and is hidden
    // by the first.
    table.AddOverride(72, L"CAPS", L"L");
    table.AddOverride(72, L"RECT", L"1 2 3 4");  // a text named RECT stays a text
    // Rectangles are kept apart from texts, so this neither replaces nor hides the text of the
    // same name.
    table.AddRectOverride(72, {10, 20, 30, 40});
    table.AddColumnOverride(2, L"width", L"120");
    table.AddColumnOverride(2, L"WIDTH", L"80");
    EXPECT_STREQ(table.FindOverride(72, L"Caps"), L"U");
    EXPECT_STREQ(table.FindOverride(72, L"rect"), L"1 2 3 4");
    EXPECT_EQ(table.FindOverride(73, L"caps"), nullptr);
    ASSERT_NE(table.FindRectOverride(72), nullptr);
    EXPECT_EQ(*table.FindRectOverride(72), (LangRect{10, 20, 30, 40}));
    EXPECT_EQ(table.FindRectOverride(73), nullptr);
    EXPECT_STREQ(table.FindColumnWidth(2), L"120");
    EXPECT_EQ(table.FindColumnWidth(3), nullptr);
    EXPECT_EQ(table.FindOverride(-1, L"width"), nullptr);  // column overrides are not item overrides
}

TEST(LanguageTables, NamesMapToIdsAndTheCurrentTableRemapsFonts)
{
    // Builds the name map before the lookups. An unknown name gives -1, because 0 is a real id,
    // that of English.
    BuildLanguageIdMap();
    EXPECT_EQ(LanguageIdFromName(L"english"), 0);
    EXPECT_EQ(LanguageIdFromName(L"GERMAN"), 5);
    EXPECT_EQ(LanguageIdFromName(L"Spanish"), 9);
    EXPECT_EQ(LanguageIdFromName(L"Klingon"), -1);
    EXPECT_EQ(LanguageIdMap.size(), 15u);

    CLangTable table;
    table.SetFontRemap(15, 20);
    table.SetFontRemap(15, 21);
    // A replacement of 0 means no remap, so font 16 keeps its own id below.
    table.SetFontRemap(16, 0);
    EXPECT_EQ(GetLanguageFontId(15), 15);  // no current table
    g_pLangTable = &table;
    EXPECT_EQ(GetLanguageFontId(15), 21);
    EXPECT_EQ(GetLanguageFontId(16), 16);
    EXPECT_EQ(GetLanguageFontId(17), 17);
    // The table is local to this test, so the global pointer must be cleared before the table is
    // destroyed.
    g_pLangTable = nullptr;
}

}  // namespace

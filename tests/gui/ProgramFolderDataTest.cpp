/*
 * Checks the data files in the program folder against what the code expects of them, with no
 * window involved. The keyboard part loads the definition and the defaults into one CKeyboardDef
 * and looks keys up by scan code and by name hash. The language part parses the English file and
 * asks it for the keys in three name tables.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gui/base/GuiVocabulary.h"
#include "gui/base/KeyboardDef.h"
#include "gui/LangTable.h"
#include "tests/gui/DistFiles.h"

namespace {

class ProgramFolderKeyboard : public ::testing::Test {
protected:
    // The assertions are fatal, and a fatal failure in SetUp keeps the test body from running on a
    // keyboard that was only half loaded.
    void SetUp() override
    {
        auto definition = ReadDistFile(L"bin\\KeyboardDef.bin");
        auto defaults = ReadDistFile(L"bin\\KeyDefaults.bin");
        ASSERT_TRUE(m_def.LoadDefinition(definition.data(), definition.size()));
        ASSERT_TRUE(m_def.LoadDefaults(defaults.data(), defaults.size()));
    }
    CKeyboardDef m_def;
};

TEST_F(ProgramFolderKeyboard, ThumbKeypadKeysHaveTheDeviceCodesAsDefaults)
{
    // One thumb key: its name and scan code in the digit row, and the same for the numeric keypad.
    struct Case {
        const wchar_t* digitRow;
        int16_t digitScan;
        const wchar_t* keypad;
        int16_t keypadScan;
    };
    // What the device service reports for the twelve thumb keys in both modes (group 0: flag 0).
    constexpr std::array<Case, 12> cases = {{
        {L"1 !", 0x02, L"Keypad 1 End", 0x4F},
        {L"2 @", 0x03, L"Keypad 2 Down", 0x50},
        {L"3 #", 0x04, L"Keypad 3 PageDn", 0x51},
        {L"4 $", 0x05, L"Keypad 4 Left", 0x4B},
        {L"5 %", 0x06, L"Keypad 5", 0x4C},
        {L"6 ^", 0x07, L"Keypad 6 Right", 0x4D},
        {L"7 &", 0x08, L"Keypad 7 Home", 0x47},
        {L"8 *", 0x09, L"Keypad 8 Up", 0x48},
        {L"9 (", 0x0A, L"Keypad 9 PageUp", 0x49},
        {L"0 )", 0x0B, L"Keypad 0 Insert", 0x52},
        {L"- _", 0x0C, L"Keypad -", 0x4A},
        {L"= +", 0x0D, L"Keypad +", 0x4E},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.keypad).c_str());
        // Both halves of a case go through the same checks: code to name hash, name hash to code,
        // and the default code, which must equal the key's own code.
        for (auto [name, scan] : {std::pair{c.digitRow, c.digitScan}, std::pair{c.keypad, c.keypadScan}}) {
            EXPECT_EQ(m_def.GetKeyHashByCode(scan), HashKeyName(name));
            EXPECT_EQ(m_def.GetKeyCode(HashKeyName(name)), (KeyCode{scan, 0}));
            EXPECT_EQ(m_def.GetDefaultCode(HashKeyName(name)), (KeyCode{scan, 0}));
        }
    }
    // Pause and Num Lock share a scan code; the extended flag tells them apart.
    EXPECT_EQ(m_def.GetKeyHashByCode(0x45), g_hashNumLock);
    // The shift binds tighter than the OR, so the argument is 0x10045: scan code 0x45 with the
    // extended flag in bit 16.
    EXPECT_EQ(m_def.GetKeyHashByCode(0x45 | 1 << 16), HashKeyName(L"Pause"));
}

TEST(ProgramFolderLanguage, EnglishHoldsEveryKeyOfTheNameTables)
{
    auto file = ReadDistFile(L"lang\\English.lang");
    CLangTable english;
    ASSERT_TRUE(english.ParseText(file.data(), file.size()));
    // The byte order mark stays in the display name. The literal is split because a hex escape
    // takes as many hex digits as follow, and the E of English is one.
    EXPECT_EQ(english.GetDisplayName().Str(), L"\xFEFF"
                                              L"English");
    BuildGuiVocabulary();
    for (const NameTable* table : {&g_buttonFunctionKeys, &g_buttonFunctionHelpKeys, &g_windowsActionNames}) {
        for (const auto& [code, key] : *table) {
            SCOPED_TRACE(testing::Message() << std::wstring(key).c_str());
            CString text;
            // Translate reports whether the key exists; a key with an empty text is found too, so
            // the text is checked separately.
            EXPECT_TRUE(english.Translate(key, text));
            EXPECT_FALSE(text.IsEmpty());
        }
    }
}

}  // namespace

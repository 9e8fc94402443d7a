// The registry values the program reads, against a scratch key of the current user.
#include "MirtApp/AppRegistry.h"
#include "MirtApp/TrayLauncher.h"
#include "gui/LanguageTables.h"
#include "platform/Event.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const wchar_t* kScratchKey = L"Software\\Tovak\\VeskTest\\AppRegistry";

class AppRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language names are looked up in this map, by the tests as well as by the reading
        // code, so it is built first.
        BuildLanguageIdMap();
        // Removes what an interrupted run may have left, so every test starts with an empty key.
        RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey);
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_CURRENT_USER, kScratchKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr),
            ERROR_SUCCESS);
    }
    void TearDown() override
    {
        RegCloseKey(m_key);
        RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey);
    }
    void SetString(const wchar_t* name, const std::wstring& value, bool terminated = true)
    {
        // The size is in bytes. "C:\short" has 8 characters: 18 bytes with its terminator, 16
        // without, which is how a test stores an unterminated value.
        DWORD bytes = static_cast<DWORD>((value.size() + (terminated ? 1 : 0)) * sizeof(wchar_t));
        ASSERT_EQ(RegSetValueExW(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes),
                  ERROR_SUCCESS);
    }
    AppRegistrySettings Read() { return ReadAppRegistry(HKEY_CURRENT_USER, kScratchKey); }

    HKEY m_key = nullptr;
};

TEST_F(AppRegistryTest, LanguageNamesGiveTheirIdsAndAnythingElseEnglishOrUnknown)
{
    struct Case {
        std::optional<std::wstring> value;
        int id;
    };
    // A missing or overlong value falls back to 0, the id of English, while a name that fits but
    // is unknown gives -1. "german" shows that case does not matter.
    const std::array<Case, 5> cases{{
        {std::nullopt, 0},
        {L"English", 0},
        {L"german", LanguageIdFromName(L"German")},
        {L"Klingon", -1},
        {std::wstring(260, L'x'), 0},  // does not fit: counts as missing
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value->substr(0, 20) : L"(missing)");
        // Without this the missing case would read whatever an earlier case stored.
        RegDeleteValueW(m_key, L"Language");
        if (c.value)
            SetString(L"Language", *c.value);
        EXPECT_EQ(Read().languageId, c.id);
    }
    // Keeps the "german" case meaningful: if the lookup itself gave 0 or -1, that case could pass
    // without the name being recognised.
    EXPECT_GT(LanguageIdFromName(L"German"), 0);
}

TEST_F(AppRegistryTest, InstallDirLosesOneTrailingBackslash)
{
    const std::array<std::pair<std::wstring, std::wstring>, 4> cases{{
        {L"C:\\Program Files\\Vesk", L"C:\\Program Files\\Vesk"},
        {L"C:\\Program Files\\Vesk\\", L"C:\\Program Files\\Vesk"},
        {L"C:\\Vesk\\\\", L"C:\\Vesk\\"},
        {L"", L""},
    }};
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        SetString(L"InstallDir", value);
        AppRegistrySettings settings = Read();
        EXPECT_TRUE(settings.keyAvailable);
        EXPECT_EQ(settings.installDir, expected);
    }
}

TEST_F(AppRegistryTest, ValuesUpTo259CharactersAreReadWholeAndLongerOnesAreMissing)
{
    // 259 characters and the terminator make 260, the longest text that is read whole.
    const std::wstring longest(259, L'a');
    SetString(L"InstallDir", longest);
    EXPECT_EQ(ReadRegistryString(m_key, L"InstallDir"), longest);
    // Stored without a terminator and filling the whole buffer: cut, so missing.
    SetString(L"InstallDir", std::wstring(260, L'b'), false);
    // 260 characters without a terminator take 520 bytes, exactly as many as the 259 with one
    // above, so only the last character tells the two apart.
    EXPECT_EQ(ReadRegistryString(m_key, L"InstallDir"), std::nullopt);
    // Stored without a terminator but shorter: ended here.
    SetString(L"InstallDir", L"C:\\short", false);
    EXPECT_EQ(ReadRegistryString(m_key, L"InstallDir"), L"C:\\short");
}

TEST_F(AppRegistryTest, AValueThatIsNotTextCountsAsMissing)
{
    DWORD number = 7;
    ASSERT_EQ(RegSetValueExW(m_key, L"Language", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
              ERROR_SUCCESS);
    EXPECT_EQ(ReadRegistryString(m_key, L"Language"), std::nullopt);
    EXPECT_EQ(Read().languageId, 0);
}

TEST_F(AppRegistryTest, AMissingKeyIsCreatedEmpty)
{
    // The handle is closed before the key is deleted, and cleared so that it is not used while the
    // key is gone.
    RegCloseKey(m_key);
    m_key = nullptr;
    RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey);
    AppRegistrySettings settings = Read();
    EXPECT_TRUE(settings.keyAvailable);
    EXPECT_EQ(settings.languageId, 0);
    EXPECT_TRUE(settings.installDir.empty());
    // Opening without creating proves that the read made the key, and gives TearDown a handle to
    // close.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kScratchKey, 0, KEY_READ, &m_key), ERROR_SUCCESS);
}

// A standard user may read the machine's key but not change it: the values are read all the same.
TEST_F(AppRegistryTest, AKeyThatMayOnlyBeReadGivesItsValues)
{
    SetString(L"Language", L"German");
    SetString(L"InstallDir", L"C:\\Vesk\\");
    auto setAccess = [this](const wchar_t* sddl) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr));
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kScratchKey, 0, WRITE_DAC, &key), ERROR_SUCCESS);
        EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
        RegCloseKey(key);
        LocalFree(descriptor);
    };
    setAccess(L"D:P(A;;KR;;;WD)");  // everyone: read only
    HKEY writable = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, kScratchKey, 0, KEY_ALL_ACCESS, &writable), ERROR_SUCCESS);
    if (writable != nullptr)
        RegCloseKey(writable);

    AppRegistrySettings settings = Read();
    setAccess(L"D:P(A;;KA;;;WD)");  // the scratch key can go again
    EXPECT_TRUE(settings.keyAvailable);
    EXPECT_EQ(settings.languageId, LanguageIdFromName(L"German"));
    EXPECT_EQ(settings.installDir, L"C:\\Vesk");
}

TEST(TrayProgramPath, AnExistingAbsoluteFolderNamesTheFileElseTheProgramFolderDoes)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its result with a backslash; it is taken off here so that the expected
    // path can add exactly one. The program folder below keeps its own, and the file name follows
    // it directly.
    std::wstring tempFolder = StripOneTrailingBackslash(temp);
    const std::wstring programFolder = L"C:\\Program\\";
    // Only the first folder is both absolute and present. An empty, relative, absent or malformed
    // one gives the program's own folder.
    const std::array<std::pair<std::wstring, std::wstring>, 5> cases{{
        {tempFolder, tempFolder + L"\\VeskDravSysTray.exe"},
        {L"", L"C:\\Program\\VeskDravSysTray.exe"},
        {L"relative\\folder", L"C:\\Program\\VeskDravSysTray.exe"},
        {L"C:\\no such folder here", L"C:\\Program\\VeskDravSysTray.exe"},
        {L"\"C:\\x\" & calc", L"C:\\Program\\VeskDravSysTray.exe"},
    }};
    for (const auto& [folder, expected] : cases) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(TrayProgramPath(folder, programFolder), expected);
    }
}

// The start runs on a thread of its own; the program it starts (a copy of the marker program, which leaves
// "<its path>.ran") runs on its own. A file that is not there starts nothing and ends the same way.
TEST(CTrayStart, StartsTheProgramBesideTheCallerAndIsWaitedForWhenItGoes)
{
    wchar_t temp[MAX_PATH], self[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring tests(self);
    tests.resize(tests.find_last_of(L'\\') + 1);
    const std::wstring program =
        std::wstring(temp) + L"vesk-tray-start-" + std::to_wstring(GetCurrentProcessId()) + L".exe";
    ASSERT_TRUE(CopyFileW((tests + L"systray_marker.exe").c_str(), program.c_str(), FALSE));
    const std::wstring marker = program + L".ran";
    DeleteFileW(marker.c_str());

    {
        CTrayStart start(program);
    }
    {
        CTrayStart missing(std::wstring(temp) + L"vesk-no-such-program.exe");
    }

    const ULONGLONG end = GetTickCount64() + 10000;
    while (GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount64() < end)
        Sleep(20);
    EXPECT_NE(GetFileAttributesW(marker.c_str()), INVALID_FILE_ATTRIBUTES) << "the program ran";
    Sleep(200);  // the marker program ends right after writing its file
    DeleteFileW(marker.c_str());
    DeleteFileW(program.c_str());
}

// A shell that does not come back holds the program's exit no longer than the bound.
TEST(CTrayStart, AStartThatHangsIsWaitedForNoLongerThanTheBound)
{
    auto gate = std::make_shared<CEvent>(false, true);
    auto returned = std::make_shared<std::atomic<bool>>(false);
    const ULONGLONG start = GetTickCount64();
    {
        CTrayStart hanging(L"C:\\unused.exe", [gate, returned](const std::wstring&) {
            WaitForSingleObject(*gate, 30000);
            *returned = true;
            return true;
        });
    }
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_GE(waited + 50, CTrayStart::kExitWaitMs);
    EXPECT_LT(waited, CTrayStart::kExitWaitMs + 1500);
    EXPECT_FALSE(*returned);
    gate->SetEvent();
    for (int i = 0; i < 250 && !*returned; ++i)
        Sleep(20);
    EXPECT_TRUE(*returned) << "the start went on by itself";
}

}  // namespace

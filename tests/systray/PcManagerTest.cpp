// Registry values, processes, launching and the debug log. HKEY_LOCAL_MACHINE is redirected to a private key of
// this test, so that the prefix's own values (and tests running beside this one) stay untouched.
#include "SysTray/PcManager.h"

#include "SysTray/DebugLog.h"
#include "SysTrayTestSupport.h"

#include <windows.h>
#include <tlhelp32.h>

#include <fstream>
#include <sstream>

namespace {

// The redirection lasts as long as the object. The constructor makes a key under HKEY_CURRENT_USER
// and maps HKEY_LOCAL_MACHINE to it for this process only; the destructor maps it back and deletes
// the tree. The process id in the key's name keeps test processes that run at the same time apart.
class CPrivateMachineKey {
public:
    CPrivateMachineKey()
    {
        m_name = L"Software\\VeskSysTrayTest\\" + std::to_wstring(GetCurrentProcessId());
        RegCreateKeyExW(HKEY_CURRENT_USER, m_name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
        // A key that could not be made leaves m_key null, so the mapping is not tried and
        // Overridden() reports false.
        m_overridden = m_key && RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_key) == ERROR_SUCCESS;
    }
    ~CPrivateMachineKey()
    {
        // A null key restores the system's own mapping. This comes before the handle is closed, so
        // the predefined key is not left resting on a closed one.
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        if (m_key)
            RegCloseKey(m_key);
        RegDeleteTreeW(HKEY_CURRENT_USER, m_name.c_str());
    }
    bool Overridden() const { return m_overridden; }
    void Set(const wchar_t* value, const std::wstring& data)
    {
        // RegSetKeyValueW makes the subkey when it is missing, so the subkey does not exist before
        // the first Set. The size is in bytes and counts the terminator: "German" is (6 + 1) * 2 =
        // 14.
        RegSetKeyValueW(m_key, L"Software\\Tovak\\Vesk", value, REG_SZ, data.c_str(),
                        static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    }
    // Stores exactly size bytes as REG_SZ, so a test can leave the terminator out.
    void SetRaw(const wchar_t* value, const void* data, DWORD size)
    {
        RegSetKeyValueW(m_key, L"Software\\Tovak\\Vesk", value, REG_SZ, data, size);
    }

private:
    std::wstring m_name;
    HKEY m_key = nullptr;
    bool m_overridden = false;
};

std::string ReadAll(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::wstring FolderOf(const std::wstring& path)
{
    return path.substr(0, path.rfind(L'\\'));
}

// Returns the process handle, which the caller must close, or null when the program did not start.
// The path is quoted because it may hold spaces.
HANDLE Start(const std::wstring& exe, const std::wstring& args)
{
    std::wstring command = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into the command line, hence the modifiable buffer of a local
    // string.
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

}  // namespace

// A configuration program left running by an earlier test of the prefix (the tray program's own test can start
// it) would answer every "is it running" question here.
void EndRunningConfigurators()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    // The size field must be set before Process32FirstW, which fails without it.
    PROCESSENTRY32W entry{sizeof(entry)};
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        // The comparison is case-sensitive, as the tests expect of IsConfiguratorRunning too.
        if (wcscmp(entry.szExeFile, kConfiguratorExe) != 0)
            continue;
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            TerminateProcess(process, 0);
            // TerminateProcess returns before the process is gone. Without this wait, which is why
            // SYNCHRONIZE is asked for above, the process could still be listed when the test
            // looks.
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }
    CloseHandle(snapshot);
}

class PcManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EndRunningConfigurators();
        // A failure here keeps the test body from running, so no test reads the machine's real
        // values.
        ASSERT_TRUE(m_registry.Overridden());
    }
    // Made anew for each test, so a test starts without values left by the one before it.
    CPrivateMachineKey m_registry;
};

TEST_F(PcManagerTest, RegistryValues)
{
    CString value;
    EXPECT_FALSE(ReadLanguageName(value)) << "the key is missing";
    m_registry.Set(L"Language", L"German");
    ASSERT_TRUE(ReadLanguageName(value));
    EXPECT_EQ(value, L"German");

    struct Row {
        const wchar_t* stored;
        const wchar_t* folder;
    };
    // One trailing backslash is dropped, a path without one stays as it is, and an empty value
    // still counts as read.
    for (const Row& row : {Row{L"C:\\Vesk\\", L"C:\\Vesk"}, Row{L"C:\\Vesk", L"C:\\Vesk"}, Row{L"", L""}}) {
        m_registry.Set(L"InstallDir", row.stored);
        ASSERT_TRUE(ReadInstallDir(value));
        EXPECT_EQ(value, row.folder);
    }

    // Stored without a terminator: the text still ends where the data does.
    const std::wstring full(255, L'a');
    // 508 bytes are 254 characters of two bytes each, with no terminator among them.
    m_registry.SetRaw(L"Language", full.data(), 508);
    ASSERT_TRUE(ReadLanguageName(value));
    EXPECT_EQ(value.GetLength(), 254);
    m_registry.SetRaw(L"Language", full.data(), 510);  // the whole buffer: refused or cut, never overrun
    if (ReadLanguageName(value)) {
        EXPECT_EQ(value.GetLength(), 255);
    }
}

TEST_F(PcManagerTest, LaunchesTheConfiguratorFromInstallDirAndSeesItRunning)
{
    const std::wstring stub = MakeMarkerProgram(kConfiguratorExe);
    EXPECT_FALSE(LaunchConfigurator()) << "no InstallDir";
    m_registry.Set(L"InstallDir", FolderOf(stub) + L"\\");
    ASSERT_TRUE(LaunchConfigurator());
    EXPECT_TRUE(PumpUntil([&] { return FileExists(stub + L".ran"); }, 10000));

    // The started stub ends right after it has left its mark; a loaded machine may take a moment for that.
    EXPECT_TRUE(PumpUntil([] { return !IsConfiguratorRunning(); }, 10000));
    HANDLE running = Start(stub, L"--wait 15000");
    ASSERT_TRUE(running);
    EXPECT_TRUE(PumpUntil([] { return IsConfiguratorRunning(); }, 10000));
    TerminateProcess(running, 0);
    WaitForSingleObject(running, 5000);
    CloseHandle(running);

    const std::wstring other = MakeMarkerProgram(L"veskdravconfig.exe");
    HANDLE lower = Start(other, L"--wait 4000");
    ASSERT_TRUE(lower);
    PumpMessagesFor(500);
    EXPECT_FALSE(IsConfiguratorRunning()) << "a name differing in letter case is another program";
    TerminateProcess(lower, 0);
    CloseHandle(lower);

    m_registry.Set(L"InstallDir", FolderOf(stub) + L"\\missing");
    EXPECT_FALSE(LaunchConfigurator()) << "not there: nothing is started, nothing reported";
}

TEST_F(PcManagerTest, OwnProcessName)
{
    CString name;
    ASSERT_TRUE(GetProcessExeName(GetCurrentProcessId(), name));
    EXPECT_EQ(name, L"systray_tests.exe");
    EXPECT_FALSE(GetProcessExeName(0xFFFFFFF0, name));
}

TEST_F(PcManagerTest, LaunchesOnlyAnAbsolutePathOfAnExistingFile)
{
    const std::wstring program = MakeMarkerProgram(L"launch me.exe");
    struct Row {
        std::wstring path;
        bool accepted;
    };
    // Only the bare full path is accepted. A relative name, a quoted path or a path with arguments
    // behind it, a folder, a missing file and an empty text are each refused.
    const Row rows[] = {
        {program, true},
        {L"launch me.exe", false},
        {L"\"" + program + L"\" --wait 1", false},
        {program + L"\" --wait 1", false},
        {FolderOf(program), false},
        {program + L".missing", false},
        {L"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(CString(row.path).ToUtf8());
        EXPECT_EQ(IsLaunchablePath(row.path.c_str()), row.accepted);
    }
    EXPECT_FALSE(LaunchApplication(nullptr));
    ASSERT_TRUE(LaunchApplication(program.c_str()));
    EXPECT_TRUE(PumpUntil([&] { return FileExists(program + L".ran"); }, 10000));
}

TEST(DebugLogTest, AppendsOnlyToAnExistingFile)
{
    const std::wstring path = TempPath(L"systray.log");
    DeleteFileW(path.c_str());
    WriteDebugLog("-----REMOVED------", path.c_str());
    EXPECT_FALSE(FileExists(path)) << "never created";
    {
        // The temporary stream closes at the end of this statement, so the text is on disk and the
        // file free before the log function opens it.
        std::ofstream(path.c_str(), std::ios::binary) << "before\r\n";
    }
    WriteDebugLog("DBT_DEVICEARRIVAL VESK!", path.c_str());
    WriteDebugLog("-----REMOVED------", path.c_str());
    // The earlier content stays in front, and each message is followed by a CR LF that the caller
    // did not pass.
    EXPECT_EQ(ReadAll(path), "before\r\nDBT_DEVICEARRIVAL VESK!\r\n-----REMOVED------\r\n");
    DeleteFileW(path.c_str());
}

/*
 * Looks up processes and starts programs through the shell, as free functions that keep no state
 * between calls. Registry values come through ReadKeyValue. Process questions go through
 * FindProcess, which takes a new snapshot on each call. Both launchers put their path through
 * IsLaunchablePath before ShellOpen hands it to the shell, and the foreground check goes from
 * window to process id to snapshot name.
 */
#include "SysTray/PcManager.h"

#include "platform/Handle.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <functional>

namespace {

constexpr const wchar_t* kVeskKey = L"Software\\Tovak\\Vesk";
// In bytes, as RegQueryValueExW counts: 255 wide characters of value data.
constexpr DWORD kValueBytes = 510;

// value is written only on success. Data longer than the limit makes the query fail with
// ERROR_MORE_DATA, so a long value gives false and is never cut short.
bool ReadKeyValue(const wchar_t* valueName, CString& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kVeskKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    // Room for a terminator even when the value fills all 510 bytes.
    wchar_t buffer[kValueBytes / sizeof(wchar_t) + 1] = {};
    DWORD size = kValueBytes;
    DWORD type = 0;
    const LONG result = RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    // Registry strings need not be stored with a terminator, so one is put after the bytes
    // returned. "C:\A" stored without one is 8 bytes and gets it at index 4; a full 510 bytes gets
    // it at index 255, the extra element.
    buffer[std::min<DWORD>(size / sizeof(wchar_t), kValueBytes / sizeof(wchar_t))] = L'\0';
    value = buffer;  // ends at the first NUL within the data
    return true;
}

// Walks the process snapshot until visit returns true; false when it never did or there is no snapshot.
bool FindProcess(const std::function<bool(const PROCESSENTRY32W&)>& visit)
{
    CHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return false;
    // Process32FirstW fails unless dwSize, the first member, already holds the structure's size.
    PROCESSENTRY32W entry{sizeof entry};
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry))
        if (visit(entry))
            return true;
    return false;
}

// Each && stops at the terminator, so strings shorter than three characters are not read past
// their end. "C:\x" and "\\server\x" pass; "C:x" and "\x" depend on a current folder or drive and
// do not.
bool IsAbsoluteLocalPath(const wchar_t* path)
{
    const bool drive = iswalpha(path[0]) && path[1] == L':' && path[2] == L'\\';
    const bool unc = path[0] == L'\\' && path[1] == L'\\';
    return drive || unc;
}

bool ShellOpen(const wchar_t* file, const wchar_t* folder)
{
    HINSTANCE result = ShellExecuteW(nullptr, L"open", file, nullptr, folder, SW_SHOWNORMAL);
    // The return value is not a real instance handle: values up to 32 are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

// SeDebugPrivilege for one scope: enabled at construction, put back to its previous state at the end, so that the
// process does not keep the right to open every other process.
class CDebugPrivilegeScope {
public:
    // Every early return leaves m_adjusted false, and the destructor then restores nothing.
    CDebugPrivilegeScope()
    {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
            return;
        m_token.Reset(token);
        TOKEN_PRIVILEGES wanted{1};
        if (!LookupPrivilegeValueW(nullptr, SE_DEBUG_NAME, &wanted.Privileges[0].Luid))
            return;
        wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        DWORD size = sizeof m_previous;
        SetLastError(ERROR_SUCCESS);
        // AdjustTokenPrivileges also returns TRUE when the token does not hold the privilege, and
        // only the last error tells. m_previous receives just what the call changed, so a
        // privilege that was already enabled stays enabled after the scope.
        m_adjusted = AdjustTokenPrivileges(m_token.Get(), FALSE, &wanted, sizeof m_previous, &m_previous, &size) &&
                     GetLastError() == ERROR_SUCCESS;
    }
    CDebugPrivilegeScope(const CDebugPrivilegeScope&) = delete;
    CDebugPrivilegeScope& operator=(const CDebugPrivilegeScope&) = delete;
    ~CDebugPrivilegeScope()
    {
        if (m_adjusted)
            AdjustTokenPrivileges(m_token.Get(), FALSE, &m_previous, 0, nullptr, nullptr);
    }

private:
    CHandle m_token;
    TOKEN_PRIVILEGES m_previous{};
    bool m_adjusted = false;
};

}  // namespace

bool ReadLanguageName(CString& name)
{
    return ReadKeyValue(L"Language", name);
}

// Drops one trailing backslash so that a caller can append its own. An empty value still counts as
// read, which is why LaunchConfigurator tests for it separately.
bool ReadInstallDir(CString& folder)
{
    if (!ReadKeyValue(L"InstallDir", folder))
        return false;
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == L'\\')
        folder = folder.Left(folder.GetLength() - 1);
    return true;
}

bool LaunchConfigurator()
{
    CString folder;
    if (!ReadInstallDir(folder) || folder.IsEmpty())
        return false;
    // The full path, so that no other folder is searched; the program starts in its own folder.
    const CString path = folder + L"\\" + kConfiguratorExe;
    return IsLaunchablePath(path) && ShellOpen(path, folder);
}

bool IsConfiguratorRunning()
{
    CDebugPrivilegeScope privilege;
    return FindProcess([](const PROCESSENTRY32W& p) { return wcscmp(p.szExeFile, kConfiguratorExe) == 0; });
}

// name keeps its old content when no process has this id, for example because it ended before the
// snapshot.
bool GetProcessExeName(DWORD processId, CString& name)
{
    return FindProcess([&](const PROCESSENTRY32W& p) {
        if (p.th32ProcessID != processId)
            return false;
        name = p.szExeFile;
        return true;
    });
}

bool IsForegroundProcess(const CString& exeName)
{
    HWND foreground = GetForegroundWindow();
    DWORD processId = 0;
    CString name;
    if (!foreground || !GetWindowThreadProcessId(foreground, &processId))
        return false;
    return GetProcessExeName(processId, name) && name.Compare(exeName) == 0;
}

// The text checks come first, so the file system is asked only about a well-formed path of at most
// 259 characters. The attributes then rule out missing files and folders.
bool IsLaunchablePath(const wchar_t* path)
{
    if (!path || !*path || wcslen(path) >= MAX_PATH || !IsAbsoluteLocalPath(path))
        return false;
    for (const wchar_t* c = path; *c; ++c)
        if (*c == L'"' || *c < L' ')
            return false;
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool LaunchApplication(const wchar_t* path)
{
    if (!IsLaunchablePath(path))
        return false;
    CString folder(path);
    // IsLaunchablePath guarantees a backslash, so ReverseFind finds one. "C:\Tools\a.exe" gives
    // "C:\Tools"; "C:\a.exe" gives "C:", whose length of 2 is the case below.
    folder = folder.Left(folder.ReverseFind(L'\\'));
    if (folder.GetLength() == 2)
        folder += L'\\';  // "C:" alone would mean that drive's current folder
    return ShellOpen(path, folder);
}

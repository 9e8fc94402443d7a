/*
 * Reads, replaces, patches and sets aside files through Win32, telling the caller of a failed file
 * call by the return value. A replacement is built in a ".tmp" file beside the target and then
 * renamed over it, so the target is not seen half written. KeepFileAside and FilesKeptAside depend
 * on the same ".damaged-" name part and must change together.
 */
#include "devsim/FileIo.h"
#include <windows.h>

#include "platform/Handle.h"
#include <algorithm>
#include <cwchar>

namespace devsim {
namespace {

void CreateParentFolders(const std::wstring& path)
{
    // The search starts at 3 to skip the root of a drive path: "C:\a\b\f.bin" creates "C:\a" and
    // then "C:\a\b". Results are ignored because a folder may exist already; a real failure shows
    // when the file is opened.
    for (size_t pos = path.find(L'\\', 3); pos != std::wstring::npos; pos = path.find(L'\\', pos + 1))
        CreateDirectoryW(path.substr(0, pos).c_str(), nullptr);
}

}  // namespace

bool ReadWholeFile(const std::wstring& path, std::vector<uint8_t>& bytes, uint32_t maxBytes)
{
    CHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return false;
    LARGE_INTEGER size;
    // Tested before the resize, so an oversized file costs no allocation. The 32-bit limit also
    // keeps the size within the DWORD that ReadFile takes.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > maxBytes)
        return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file succeeds without a read, and a short read counts as a failure.
    return bytes.empty() || (ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                             read == bytes.size());
}

bool ReplaceFileAtomically(const std::wstring& path, const std::vector<uint8_t>& bytes)
{
    const std::wstring temp = path + L".tmp";
    CreateParentFolders(path);
    CHandle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return false;
    DWORD written = 0;
    // Flushed before the move: a power loss after it must find the new content, not an empty file.
    const bool ok = WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size() && FlushFileBuffers(file.Get());
    // The handle was opened without sharing, so it must be closed before the file can be moved or
    // deleted. A failed close counts as a failed write.
    if (!file.Close() || !ok) {
        DeleteFileW(temp.c_str());
        return false;
    }
    if (MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileW(temp.c_str());
    return false;
}

bool WriteFileAt(const std::wstring& path, uint64_t offset, const std::vector<uint8_t>& bytes)
{
    CHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return false;
    OVERLAPPED at{};
    // The offset is split into halves: 0x100000010 gives Offset 0x10 and OffsetHigh 1.
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD written = 0;
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, &at) &&
           written == bytes.size();
}

std::wstring KeepFileAside(const std::wstring& path)
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    wchar_t stamp[40];
    swprintf(stamp, 40, L".damaged-%04u%02u%02u-%02u%02u%02u-%03u", now.wYear, now.wMonth, now.wDay, now.wHour,
             now.wMinute, now.wSecond, now.wMilliseconds);
    const std::wstring aside = path + stamp;
    // Without the replace flag the move fails if the name is taken, so an earlier kept file is not
    // overwritten.
    return MoveFileExW(path.c_str(), aside.c_str(), 0) ? aside : std::wstring();
}

std::vector<std::wstring> FilesKeptAside(const std::wstring& path)
{
    std::vector<std::wstring> found;
    const size_t slash = path.find_last_of(L"\\/");
    // The search returns bare file names, so the folder is put back in front of each.
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((path + L".damaged-*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do
        found.push_back(folder + data.cFileName);
    while (FindNextFileW(search, &data));
    FindClose(search);
    std::sort(found.begin(), found.end());  // the time stamp sorts by age
    return found;
}

}  // namespace devsim

/*
 * Keeps the program folder in one global buffer and builds paths by plain joining, so folder
 * arguments must bring their own trailing backslash.
 */
#include "gui/base/AppDir.h"

wchar_t g_szAppDir[MAX_PATH] = L"";

bool SetAppDir(std::wstring_view folder)
{
    std::wstring dir(folder);
    if (dir.empty() || dir.back() != L'\\')
        dir.push_back(L'\\');
    // One place is left for the terminator: at most 259 characters, backslash included.
    if (dir.size() >= MAX_PATH)
        return false;
    dir.copy(g_szAppDir, dir.size());
    g_szAppDir[dir.size()] = L'\0';
    return true;
}

bool SetAppDirFromModule()
{
    std::wstring path(32768, L'\0');
    DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A result equal to the buffer size means the path was cut off.
    if (length == 0 || length >= path.size())
        return false;
    path.resize(length);
    size_t slash = path.rfind(L'\\');
    return slash != std::wstring::npos && SetAppDir(std::wstring_view(path).substr(0, slash + 1));
}

std::wstring AppPath(std::wstring_view folder, std::wstring_view name)
{
    std::wstring path(g_szAppDir);
    path.append(folder).append(name);
    return path;
}

#include "MirtApp/TrayLauncher.h"

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

namespace {

bool IsUsableFolder(const std::wstring& folder)
{
    if (folder.empty() || folder.size() >= MAX_PATH || PathIsRelativeW(folder.c_str()))
        return false;
    DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::wstring TrayProgramPath(const std::wstring& folder, const std::wstring& programFolder)
{
    if (IsUsableFolder(folder))
        return folder + L"\\" + kTrayProgramFile;
    return programFolder + kTrayProgramFile;
}

bool StartTrayProgram(const std::wstring& path)
{
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = path.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}

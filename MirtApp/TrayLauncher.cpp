#include "MirtApp/TrayLauncher.h"

#include "platform/ComInitGuard.h"
#include "platform/Log.h"
#include "platform/WinThread.h"

#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

namespace {

bool IsUsableFolder(const std::wstring& folder)
{
    // A relative path would be resolved against the current directory, which need not be the
    // program's own, so it is refused and programFolder is used.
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

namespace {

void StartLogged(const CTrayStart::Starter& start, const std::wstring& path)
{
    if (!start(path))
        LogMessage(L"The tray program could not be started");
}

}  // namespace

CTrayStart::CTrayStart(std::wstring path, Starter start)
{
    m_thread = StartOwnedWorker([path, start] {
        // The shell may use COM objects of its own; ShellExecuteEx wants an apartment on its thread.
        CComInitGuard com(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        StartLogged(start, path);
    });
    if (!m_thread)
        StartLogged(start, path);  // without a thread, here and now
}

CTrayStart::~CTrayStart()
{
    if (m_thread && WaitForSingleObject(m_thread.Get(), kExitWaitMs) == WAIT_TIMEOUT)
        LogMessage(L"The tray program's start has not ended; it is left to the process exit");
}

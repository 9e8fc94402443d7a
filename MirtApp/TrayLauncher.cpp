/*
 * Works out where the tray program lives and has the shell open it on a background thread. The
 * constructor of CTrayStart launches that thread, Run sets up COM around Start, and Start logs a
 * failed launch. The thread works on the object's own m_path, so the destructor waits for it
 * before the members go.
 */
#include "MirtApp/TrayLauncher.h"

#include "platform/Log.h"
#include "platform/WinThread.h"

#include <windows.h>
#include <objbase.h>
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

CTrayStart::CTrayStart(std::wstring path) : m_path(std::move(path)), m_thread(std::make_unique<CWinThread>(&Run, this))
{
    // Set before CreateThread, as the thread may already have ended by the time that call returns.
    m_thread->m_bAutoDelete = false;  // waited for by the destructor
    if (!m_thread->CreateThread()) {
        m_thread.reset();
        Start();  // without a thread, here and now
    }
}

CTrayStart::~CTrayStart()
{
    if (m_thread)
        WaitForSingleObject(m_thread->m_hThread, INFINITE);
}

UINT CTrayStart::Run(void* self)
{
    // The shell may use COM objects of its own; ShellExecuteEx wants an apartment on its thread.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    static_cast<CTrayStart*>(self)->Start();
    if (SUCCEEDED(com))
        CoUninitialize();
    return 0;
}

void CTrayStart::Start()
{
    if (!StartTrayProgram(m_path))
        LogMessage(L"The tray program could not be started");
}

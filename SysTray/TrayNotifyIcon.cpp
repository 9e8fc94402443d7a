/*
 * Keeps one notification icon in step with the shell. m_data is the lasting record of icon,
 * tooltip and owner, and m_added tells whether the shell currently has it. AddIcon fills the
 * record and registers it; later calls send altered copies, so the record stays complete for Readd
 * to use when the taskbar is created again. Mouse messages come in through the owner, which passes
 * them to HandleTrayMessage.
 */
#include "SysTray/TrayNotifyIcon.h"

#include "SysTray/TrayMessages.h"
#include "platform/Log.h"

#include <cwchar>
#include <shlwapi.h>

namespace {

// Registered once: the shell broadcasts it when its taskbar is (re)created.
const UINT g_taskbarCreated = ::RegisterWindowMessageW(L"TaskbarCreated");

// Asks ntdll directly because GetVersionEx can report an older system to a program whose manifest
// does not name the current one. 0 when the function is missing or fails.
DWORD OsMajorVersion()
{
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW info{sizeof info};
    auto rtlGetVersion = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    return rtlGetVersion && rtlGetVersion(&info) == 0 ? info.dwMajorVersion : 0;
}

// 0 when the library does not load or has no DllGetVersion, which DetectShellLevel takes as the
// oldest level.
DWORD ShellMajorVersion()
{
    HMODULE shell = ::LoadLibraryW(L"shell32.dll");
    if (!shell)
        return 0;
    DWORD major = 0;
    auto getVersion =
        reinterpret_cast<DLLGETVERSIONPROC>(reinterpret_cast<void*>(::GetProcAddress(shell, "DllGetVersion")));
    DLLVERSIONINFO info{sizeof info};
    if (getVersion && SUCCEEDED(getVersion(&info)))
        major = info.dwMajorVersion;
    ::FreeLibrary(shell);
    return major;
}

void CopyTip(wchar_t (&tip)[128], const wchar_t* text)
{
    // wcsncpy writes no terminator when the text fills the count, so the last element is set
    // separately.
    wcsncpy(tip, text ? text : L"", std::size(tip) - 1);
    tip[std::size(tip) - 1] = L'\0';
}

}  // namespace

int DetectShellLevel()
{
    if (OsMajorVersion() > 5)
        return 3;
    const DWORD shell = ShellMajorVersion();
    return shell > 5 ? 2 : shell == 5 ? 1 : 0;
}

// The shell recognises the structure's version by cbSize, so an older shell must be given the
// shorter size.
DWORD NotifyIconDataSize(int shellLevel)
{
    switch (shellLevel) {
    case 0: return NOTIFYICONDATAW_V1_SIZE;
    case 1: return NOTIFYICONDATAW_V2_SIZE;
    case 2: return NOTIFYICONDATAW_V3_SIZE;
    default: return sizeof(NOTIFYICONDATAW);
    }
}

CTrayNotifyIcon::CTrayNotifyIcon() : m_shellLevel(DetectShellLevel())
{
    m_data.cbSize = NotifyIconDataSize(m_shellLevel);
}

CTrayNotifyIcon::~CTrayNotifyIcon()
{
    // The icon leaves the shell before its handle is destroyed. CallShell is virtual, but from a
    // destructor an override in a derived class is no longer reached.
    Remove();
    DestroyWindow();
    if (m_data.hIcon)
        ::DestroyIcon(m_data.hIcon);
}

bool CTrayNotifyIcon::AddIcon(CWnd* owner, UINT menuId, const wchar_t* tooltip, HICON icon)
{
    // Ownership passes before anything can fail, so the destructor frees the icon even when
    // AddIcon returns false. Passing the same handle again must not destroy it.
    if (m_data.hIcon && m_data.hIcon != icon)
        ::DestroyIcon(m_data.hIcon);
    m_data.hIcon = icon;
    if (!m_menu.LoadMenu(menuId) || !GetPopup())
        return false;
    ::SetMenuDefaultItem(GetPopup(), 0, TRUE);
    // A repeated call reuses the helper window. It is an ordinary top-level window without a
    // parent because message-only windows get no broadcasts, and "TaskbarCreated" is one.
    if (!m_hWnd &&
        !CreateEx(0, nullptr, L"CTrayNotifyIcon Helper Window", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr))
        return false;
    m_owner = HwndOf(owner);
    m_data.hWnd = m_owner;
    m_data.uID = kTrayIconId;
    m_data.uFlags = NIF_TIP | NIF_ICON | NIF_MESSAGE;
    m_data.uCallbackMessage = UM_TRAYNOTIFY;
    CopyTip(m_data.szTip, tooltip);
    m_added = CallShell(NIM_ADD, &m_data);
    if (m_added && m_shellLevel > 0) {
        m_data.uVersion = NOTIFYICON_VERSION;
        CallShell(NIM_SETVERSION, &m_data);
    }
    return m_added;
}

bool CTrayNotifyIcon::SetTooltip(const wchar_t* tooltip)
{
    // Stored even while the icon is not added, so a later Readd shows the newest text.
    CopyTip(m_data.szTip, tooltip);
    if (!m_added)
        return false;
    NOTIFYICONDATAW data = m_data;
    data.uFlags = NIF_TIP;
    return CallShell(NIM_MODIFY, &data);
}

void CTrayNotifyIcon::ReplaceMenu(CMenu&& menu, UINT defaultCommand)
{
    m_menu = std::move(menu);
    // Here the default is found by command id (FALSE), while AddIcon sets it by position (TRUE).
    if (HMENU popup = GetPopup())
        ::SetMenuDefaultItem(popup, defaultCommand, FALSE);
}

// A true result means only that the id matched; other mouse messages are accepted and ignored. The
// owner is brought to the foreground before the menu opens, since otherwise a click elsewhere
// would not close it.
bool CTrayNotifyIcon::HandleTrayMessage(UINT id, UINT mouseMessage, const POINT& point)
{
    if (id != kTrayIconId)
        return false;
    HMENU popup = GetPopup();
    if (mouseMessage == WM_RBUTTONUP && popup) {
        ::SetForegroundWindow(m_owner);
        ::TrackPopupMenu(popup, TPM_LEFTBUTTON, point.x, point.y, 0, m_owner, nullptr);
        ::PostMessageW(m_owner, WM_NULL, 0, 0);  // so that the menu closes when the user clicks elsewhere
    } else if (mouseMessage == WM_LBUTTONDBLCLK && popup) {
        ::SetForegroundWindow(m_owner);
        // Returns -1 when the menu has no default item, and nothing is sent then.
        const UINT command = ::GetMenuDefaultItem(popup, FALSE, GMDI_GOINTOPOPUPS);
        if (command != static_cast<UINT>(-1))
            ::SendMessageW(m_owner, WM_COMMAND, command, 0);
    }
    return true;
}

bool CTrayNotifyIcon::HandleTrayMessageAtCursor(WPARAM id, LPARAM mouseMessage)
{
    POINT point{};
    ::GetCursorPos(&point);
    return HandleTrayMessage(static_cast<UINT>(id), static_cast<UINT>(mouseMessage), point);
}

bool CTrayNotifyIcon::CallShell(DWORD message, NOTIFYICONDATAW* data)
{
    return ::Shell_NotifyIconW(message, data) != FALSE;
}

bool CTrayNotifyIcon::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    // Registration gives 0 on failure, which equals WM_NULL; the second test keeps such a message
    // from re-adding the icon.
    if (msg != g_taskbarCreated || !g_taskbarCreated)
        return CWnd::OnUserMessage(msg, wp, lp, result);
    Readd();
    result = 0;
    return true;
}

// Runs even when the icon was not added before, so an AddIcon that the shell refused is tried
// again when the taskbar appears.
void CTrayNotifyIcon::Readd()
{
    Remove();
    NOTIFYICONDATAW data = m_data;
    data.uFlags = NIF_TIP | NIF_ICON | NIF_MESSAGE;
    m_added = CallShell(NIM_ADD, &data);
}

void CTrayNotifyIcon::Remove()
{
    if (!m_added)
        return;
    NOTIFYICONDATAW data = m_data;
    data.uFlags = 0;
    CallShell(NIM_DELETE, &data);
    // Cleared whatever the shell answers: after a taskbar restart the old icon is already gone and
    // the delete may fail.
    m_added = false;
}

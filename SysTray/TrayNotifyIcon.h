// CTrayNotifyIcon: the one notification-area icon of the tray program, its tooltip and its popup menu. The object
// is also a hidden helper window ("CTrayNotifyIcon Helper Window") that receives the shell's "TaskbarCreated"
// broadcast and puts the icon back then, with its last tooltip. The owner receives the icon's callback messages
// (UM_TRAYNOTIFY) and the menu's commands; it hands each newly built menu over with ReplaceMenu.
#pragma once
#include "platform/Menu.h"
#include "platform/Wnd.h"

#include <shellapi.h>

// How much of NOTIFYICONDATAW the shell understands: 0 (the first version) .. 3 (the current one).
int DetectShellLevel();
// The size of NOTIFYICONDATAW the shell of that level takes, from this build's own structure.
DWORD NotifyIconDataSize(int shellLevel);

class CTrayNotifyIcon : public CWnd {
public:
    CTrayNotifyIcon();
    ~CTrayNotifyIcon() override;

    // Loads menu menuId (its first submenu is the popup; position 0 becomes its default), creates the helper window
    // and adds the icon; true when the icon was added. The icon handle becomes the object's.
    bool AddIcon(CWnd* owner, UINT menuId, const wchar_t* tooltip, HICON icon);
    bool IsAdded() const { return m_added; }
    // NIM_MODIFY of the tooltip (at most 127 characters) while added.
    bool SetTooltip(const wchar_t* tooltip);
    const wchar_t* GetTooltip() const { return m_data.szTip; }

    // Takes the menu (its first submenu is shown) and makes defaultCommand its default item.
    void ReplaceMenu(CMenu&& menu, UINT defaultCommand);
    HMENU GetPopup() const { return m_menu.GetSubMenu(0); }

    // false when id is not the icon's. WM_RBUTTONUP shows the menu at point; WM_LBUTTONDBLCLK sends the menu's
    // default command to the owner.
    bool HandleTrayMessage(UINT id, UINT mouseMessage, const POINT& point);
    bool HandleTrayMessageAtCursor(WPARAM id, LPARAM mouseMessage);

protected:
    // Every call to the shell goes through here (tests count them).
    virtual bool CallShell(DWORD message, NOTIFYICONDATAW* data);
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void Readd();
    void Remove();

    NOTIFYICONDATAW m_data{};
    bool m_added = false;
    HWND m_owner = nullptr;  // not owned
    CMenu m_menu;
    int m_shellLevel;
};

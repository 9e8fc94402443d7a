#pragma once
// CMenu: owns one menu handle and destroys it when it goes out of scope or is replaced; a submenu reached through
// GetSubMenu belongs to its parent menu and is handed out as a plain handle. Move-only: one owner per HMENU.
#include <windows.h>

#include <utility>

class CMenu {
public:
    CMenu() = default;
    explicit CMenu(HMENU menu) : m_hMenu(menu) {}
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    CMenu(CMenu&& other) noexcept : m_hMenu(std::exchange(other.m_hMenu, nullptr)) {}
    CMenu& operator=(CMenu&& other) noexcept
    {
        Attach(other.Detach());
        return *this;
    }
    ~CMenu() { DestroyMenu(); }

    HMENU m_hMenu = nullptr;

    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    // Destroys what is held (unless it is the same handle) and takes the new one.
    void Attach(HMENU menu)
    {
        if (menu != m_hMenu)
            DestroyMenu();
        m_hMenu = menu;
    }
    [[nodiscard]] HMENU Detach() { return std::exchange(m_hMenu, nullptr); }
    bool DestroyMenu()
    {
        HMENU menu = std::exchange(m_hMenu, nullptr);
        return menu && ::DestroyMenu(menu) != FALSE;
    }

    // A MENU resource of the module (the program by default); false when there is none.
    bool LoadMenu(UINT id, HINSTANCE module = nullptr)
    {
        Attach(::LoadMenuW(module ? module : ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)));
        return m_hMenu != nullptr;
    }
    bool CreatePopupMenu()
    {
        Attach(::CreatePopupMenu());
        return m_hMenu != nullptr;
    }

    HMENU GetSubMenu(int position) const { return ::GetSubMenu(m_hMenu, position); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }

    bool AppendMenu(UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr)
    {
        return ::AppendMenuW(m_hMenu, flags, id, text) != FALSE;
    }
    bool InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr)
    {
        return ::InsertMenuW(m_hMenu, position, flags, id, text) != FALSE;
    }
    bool ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr)
    {
        return ::ModifyMenuW(m_hMenu, position, flags, id, text) != FALSE;
    }
    bool DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags) != FALSE; }
    // The previous state (MF_CHECKED or MF_UNCHECKED), or (DWORD)-1 when the item does not exist.
    DWORD CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
    bool SetDefaultItem(UINT item, bool byPosition = false)
    {
        return ::SetMenuDefaultItem(m_hMenu, item, byPosition) != FALSE;
    }
    // The default item's id (or position), or (UINT)-1 when there is none.
    UINT GetDefaultItem(UINT flags, bool byPosition = false) const
    {
        return ::GetMenuDefaultItem(m_hMenu, byPosition, flags);
    }
    // The item's text, empty when it has none.
    int GetMenuString(UINT item, wchar_t* text, int maxChars, UINT flags) const
    {
        return ::GetMenuStringW(m_hMenu, item, text, maxChars, flags);
    }
    bool TrackPopupMenu(UINT flags, int x, int y, HWND owner) const
    {
        return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner, nullptr) != FALSE;
    }
};

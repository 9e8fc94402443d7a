#pragma once
// Tables that route commands, notifications and user messages to members, in place of long switches:
//
//     BOOL CProfilePage::OnCommand(WPARAM wp, LPARAM lp)
//     {
//         static constexpr CommandEntry<CProfilePage> kCommands[] = {
//             {IDC_APPLY, BN_CLICKED, &CProfilePage::OnApply},
//             {IDC_NAME, EN_CHANGE, &CProfilePage::OnNameChanged},
//         };
//         return RouteCommand(this, kCommands, wp) || CDialog::OnCommand(wp, lp);
//     }
//
// A table is any range of rows (a C array, std::array, a span). Menu items arrive with code 0 (BN_CLICKED).
// The first matching row wins.
#include <windows.h>

#include <commctrl.h>

template <class T>
struct CommandEntry {
    UINT id;
    UINT code;
    void (T::*handler)();
};

template <class T>
struct NotifyEntry {
    UINT id;
    UINT code;  // NM_CLICK, LVN_COLUMNCLICK, ... (compared as unsigned)
    void (T::*handler)(NMHDR* header, LRESULT* result);
};

template <class T>
struct MessageEntry {
    UINT msg;
    LRESULT (T::*handler)(WPARAM wp, LPARAM lp);
};

// The WM_COMMAND parameters through a table; true when a row handled it.
template <class T, class Table>
bool RouteCommand(T* self, const Table& table, WPARAM wp)
{
    for (const auto& row : table) {
        if (row.id == LOWORD(wp) && row.code == HIWORD(wp)) {
            (self->*row.handler)();
            return true;
        }
    }
    return false;
}

// The WM_NOTIFY header through a table; true when a row handled it.
template <class T, class Table>
bool RouteNotify(T* self, const Table& table, LPARAM lp, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lp);
    for (const auto& row : table) {
        if (row.id == header->idFrom && row.code == header->code) {
            (self->*row.handler)(header, result);
            return true;
        }
    }
    return false;
}

// A user message through a table (for OnUserMessage); true when a row handled it.
template <class T, class Table>
bool RouteUserMessage(T* self, const Table& table, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    for (const auto& row : table) {
        if (row.msg == msg) {
            result = (self->*row.handler)(wp, lp);
            return true;
        }
    }
    return false;
}

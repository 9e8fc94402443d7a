#pragma once
// CMacroPageItems: the items of the manage-macros page that the main window's ids do not name, and how the page
// and its parts reach, enable and read them through the host.
#include "MirtApp/MainWindowItemIds.h"
#include "MirtApp/pages/PageHost.h"

#include <cstdint>
#include <optional>

namespace macro_ids {
inline constexpr int LIST_GLOBALMACROLIST = ItemIdOf(L"LIST_GLOBALMACROLIST");
inline constexpr int LIST_GLOBAL_BASIC_COMMANDS = ItemIdOf(L"LIST_GLOBAL_BASIC_COMMANDS");
inline constexpr int LIST_GLOBAL_ADDITIONAL_COMMANDS = ItemIdOf(L"LIST_GLOBAL_ADDITIONAL_COMMANDS");
inline constexpr int MACRO_DISPLAY_READONLY = ItemIdOf(L"MACRO_DISPLAY_READONLY");
inline constexpr int LISTPANEL_MACROOPTIONS_KEYSTROKE = ItemIdOf(L"LISTPANEL_MACROOPTIONS_KEYSTROKE");
inline constexpr int LISTPANEL_MACROOPTIONS_DELAY = ItemIdOf(L"LISTPANEL_MACROOPTIONS_DELAY");
inline constexpr int LISTPANEL_MACROOPTIONS_MOUSECLICK = ItemIdOf(L"LISTPANEL_MACROOPTIONS_MOUSECLICK");
inline constexpr int BUTTON_MACRO_CREATE = ItemIdOf(L"BUTTON_MACRO_CREATE");
inline constexpr int BUTTON_MACRO_IMPORT = ItemIdOf(L"BUTTON_MACRO_IMPORT");
inline constexpr int BUTTON_MACRO_EXPORT = ItemIdOf(L"BUTTON_MACRO_EXPORT");
inline constexpr int BUTTON_MACRO_SAVE = ItemIdOf(L"BUTTON_MACRO_SAVE");
inline constexpr int BUTTON_MACRO_DELETE = ItemIdOf(L"BUTTON_MACRO_DELETE");
inline constexpr int BUTTON_MACRO_RECORD = ItemIdOf(L"BUTTON_MACRO_RECORD");
inline constexpr int BUTTON_MACRO_RECORD_PLAY = ItemIdOf(L"BUTTON_MACRO_RECORD_PLAY");
inline constexpr int BUTTON_MACRO_RECORD_BACKWARD = ItemIdOf(L"BUTTON_MACRO_RECORD_BACKWARD");
inline constexpr int BUTTON_MACRO_RECORD_FORWARD = ItemIdOf(L"BUTTON_MACRO_RECORD_FORWARD");
inline constexpr int BUTTON_IGNORE_DELAY = ItemIdOf(L"BUTTON_IGNORE_DELAY");
inline constexpr int TEXT_IGNORE_DELAY = ItemIdOf(L"TEXT_IGNORE_DELAY");
inline constexpr int BUTTON_INSERTDEFAULT_DELAY = ItemIdOf(L"BUTTON_INSERTDEFAULT_DELAY");
inline constexpr int TEXT_INSERTDEFAULT_DELAY = ItemIdOf(L"TEXT_INSERTDEFAULT_DELAY");
inline constexpr int EDITCTRL_DEFAULT_DELAY = ItemIdOf(L"EDITCTRL_DEFAULT_DELAY");
inline constexpr int EDITCTRL_INSERT_DELAY = ItemIdOf(L"EDITCTRL_INSERT_DELAY");
inline constexpr int BUTTON_INSERT_DELAY = ItemIdOf(L"BUTTON_INSERT_DELAY");
inline constexpr int BUTTON_ADD_BASIC_MACRO_CMDS = ItemIdOf(L"BUTTON_ADD_BASIC_MACRO_CMDS");
inline constexpr int BUTTON_ADD_ADV_MACRO_CMDS = ItemIdOf(L"BUTTON_ADD_ADV_MACRO_CMDS");
}  // namespace macro_ids

class CMacroDisplayItem;

class CMacroPageItems {
public:
    explicit CMacroPageItems(IPageHost& host) : m_host(host) {}

    // The page's item of that id, or null.
    template <class T>
    T* Item(int id) const
    {
        return m_host.Bound<T>(COLL_MANAGE_MACROS, id);
    }
    // The event editor.
    CMacroDisplayItem* Display() const;
    void Enable(int id, bool enable) const;
    void SetListOpens(int id, bool opens) const;
    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked) const;
    // The number in the edit's first line; none for an empty edit.
    std::optional<uint32_t> EditNumber(int editId) const;
    void SetEditNumber(int editId, uint32_t value) const;

private:
    IPageHost& m_host;
};

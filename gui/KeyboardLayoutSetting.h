// A keyboard-layout setting of a KBLAYOUT layout element: data only, nothing in the programs reads it.
#pragma once

#include <map>

#include "gui/base/GUIItem.h"
#include "platform/CString.h"

class CKeyboardLayoutSetting : public CGUIItem {
public:
    CKeyboardLayoutSetting(const CString& layout, const CString& itemsText);
    ~CKeyboardLayoutSetting() override = default;

    CString m_layout;     // the kbdlayout attribute
    CString m_itemsText;  // the kbditems attribute
};

// Item id -> setting, for every setting read; not owning (the item lists own them). Emptied at exit.
extern std::map<int, CKeyboardLayoutSetting*> g_keyboardLayouts;

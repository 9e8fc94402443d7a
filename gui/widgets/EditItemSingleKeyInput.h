// CEditItemSingleKeyInput: an edit field that shows the name of the last key pressed or released. Keys come from
// raw input (WM_INPUT, registered for the field by its layout reader) or, while no registration without legacy
// messages is in force, from the key messages that reach it.
#pragma once

#include "gui/KeyStroke.h"
#include "gui/widgets/EditItem.h"

class CEditItemSingleKeyInput : public CEditItem {
public:
    CEditItemSingleKeyInput() = default;
    // Gives up the raw-input registration when this field holds it.
    ~CEditItemSingleKeyInput() override;

    // Only WM_KEYDOWN and WM_KEYUP are looked at: the text shows the key unless the conversion says to swallow.
    bool PreTranslateMessage(MSG* msg) override;
    // One keyboard report: the text shows the key, for downs and ups alike, unless the report is no key event.
    void OnKeyboardReport(const RAWKEYBOARD& report);

    KeyStroke m_key;  // the last key; its name is what the field shows

protected:
    void OnInput(UINT code, HRAWINPUT input) override;
};

// CKeyboardKeyItem: one key of the on-screen keyboard, standing for one usable key of the keyboard definition.
// It takes its scan code from the definition and its virtual key and name from the thread's active keyboard
// layout, draws its part of the keyboard pictures, and is a check box that does not toggle.
//
// Notifications (SendMessage to the owner, else the parent; wParam 0, lParam the key's item id):
//   UM_KEY_HOVER    on every mouse move over the key, before the button's own hover handling;
//   UM_KEY_PRESSED  on every left-button press, before the button's own press handling (WM_COMMAND to the parent).
#pragma once

#include "gui/base/KeyboardDef.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/SkinRecords.h"

constexpr UINT UM_KEY_HOVER = WM_USER + 800;
constexpr UINT UM_KEY_PRESSED = WM_USER + 801;

// The lParam of GetKeyNameTextW for a scan code: the code in bits 16..23 and beyond, bit 24 for an extended key
// (or Num Lock, whose name needs it). 0 (no name) for a code outside 0..0x1FF.
LONG KeyNameParam(int scanCode, bool extended, bool numLock);

class CKeyboardKeyItem : public CBitmapBtn {
public:
    CKeyboardKeyItem();
    ~CKeyboardKeyItem() override = default;

    // From m_pKeyDef (not null): scan code, virtual key, extended flag, the name from the layout and the tooltip.
    void SetKeyDefinition();
    // The active layout's name of the key, unless m_keyName is set already.
    void SetKeyNameFromLayout();
    // Keeps a copy of the BMPINFO record; nothing for null.
    void SetInfoBitmaps(const StateBitmaps* record);

    // Over while enabled and hovered, else pressed while checked, else normal.
    const CPicturePart& ChooseKeyPicture(bool disabled) const;
    void DrawItem(DRAWITEMSTRUCT* item) override;

    const KeyDefRecord* m_pKeyDef = nullptr;  // a record of g_keyboardDef; null when kbddefid names no usable key
    CString m_keyName;
    int m_virtualKey = -1;
    int m_scanCode = -1;
    bool m_extended = false;
    StateBitmaps m_infoBitmaps;  // kept with the key; not drawn

protected:
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    void Notify(UINT message);
};

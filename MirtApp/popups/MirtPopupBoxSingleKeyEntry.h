// CMirtPopupBoxSingleKeyEntry: asks for one key with its modifiers. The key-capture edit takes the key (Esc and
// Enter too: they are captured, never close the popup); three indicators show Shift, Ctrl and Alt held with it.
// OK is enabled once a key was captured and ends with IDOK and the result filled; Cancel ends with IDCANCEL and
// the key cleared. Only the skin buttons end it.
#pragma once

#include "MirtApp/popups/ItemCommandPopup.h"
#include "MirtApp/popups/SingleKeyEntryResult.h"

#include <array>

class CBitmapBtn;
class CEditItemSingleKeyInputMMO;
class CTextItem;

class CMirtPopupBoxSingleKeyEntry : public CItemCommandPopup {
public:
    CMirtPopupBoxSingleKeyEntry(CWnd* parent, SingleKeyEntryResult* result);
    ~CMirtPopupBoxSingleKeyEntry() override = default;

    void BindItems() override;
    bool PreTranslateMessage(MSG* msg) override;

    CEditItemSingleKeyInputMMO* GetKeyEdit() const { return m_pKeyEdit; }
    CBitmapBtn* GetOkButton() const { return m_pOk; }
    // The indicator (check box and label) of Shift, Ctrl and Alt, in this order.
    CBitmapBtn* GetModifierBox(size_t index) const { return m_modifiers[index].box; }
    CTextItem* GetModifierLabel(size_t index) const { return m_modifiers[index].label; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    struct ModifierIndicator {
        uint8_t flag;
        CBitmapBtn* box;   // in m_items
        CTextItem* label;  // in m_items
    };

    void OnKeyCaptured(HWND sender);
    void ShowModifiers(uint8_t flags);
    static void SetIndicator(const ModifierIndicator& indicator, bool active);

    SingleKeyEntryResult* m_pResult;  // the caller's
    CEditItemSingleKeyInputMMO* m_pKeyEdit = nullptr;
    CBitmapBtn* m_pOk = nullptr;
    std::array<ModifierIndicator, 3> m_modifiers{};
    bool m_escOrEnter = false;  // the last key down was Esc or Enter (cleared by any other key or a click)
    uint8_t m_lastModifiers = 0;
};

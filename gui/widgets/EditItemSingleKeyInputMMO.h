// CEditItemSingleKeyInputMMO: an edit field that captures one key together with the modifiers Ctrl, Shift and
// Alt held with it, and reports every step of the capture to its owner. Keys come from raw input (WM_INPUT,
// registered for the field by its layout reader) or, while no registration without legacy messages is in
// force, from the key messages that reach it.
//
// Capture states: 0 idle, 1 modifiers held, 2 key captured, 6 released (the captured key stays shown; the next
// event continues the capture or, after a second, starts a new one).
//
// Notifications (SendMessage to the owner, see CEditItem): UM_EDIT_CHANGED, and UM_ITEM_CHANGED (wParam 0, lParam
// the edit's window) after each step that set the text. Receivers read m_capturedScan, m_capturedVk and
// m_captureFlags then.
#pragma once

#include <cstdint>

#include "gui/KeyStroke.h"
#include "gui/widgets/EditItem.h"
#include "gui/widgets/ItemChangedMessage.h"
#include "platform/CString.h"

constexpr uint32_t CAPTURE_IDLE = 0;
constexpr uint32_t CAPTURE_MODIFIERS = 1;
constexpr uint32_t CAPTURE_KEY = 2;
constexpr uint32_t CAPTURE_RELEASED = 6;

// The capture clock of every such field in the process: whole seconds of the time of day, 0 until the first
// capture step.
extern int64_t g_keyCaptureTime;

class CEditItemSingleKeyInputMMO : public CEditItem {
public:
    CEditItemSingleKeyInputMMO() = default;
    // Gives up the raw-input registration when this field holds it.
    ~CEditItemSingleKeyInputMMO() override;

    // As for the single-key field; the text shown is the captured key's name.
    bool PreTranslateMessage(MSG* msg) override;
    // One keyboard report: converted into m_key, then a capture step with the report's flags and scan code,
    // also for reports that are no key event of their own.
    void OnKeyboardReport(const RAWKEYBOARD& report);
    // One capture step for a key event (rawFlags: RI_KEY_BREAK for a release) of the given scan code; m_key
    // holds the event's conversion.
    void CaptureKey(uint32_t& state, USHORT rawFlags, uint16_t scan);
    // Shows m_capturedName and sends UM_ITEM_CHANGED.
    void UpdateText();

    KeyStroke m_key;
    uint32_t m_captureState = CAPTURE_IDLE;
    uint16_t m_capturedScan = 0;  // 0 when no key is captured
    uint16_t m_capturedVk = 0;
    CString m_capturedName;
    uint8_t m_captureFlags = 0;  // KEYFLAG_ALT | KEYFLAG_CTRL | KEYFLAG_SHIFT held, KEYFLAG_EXTENDED of the key

protected:
    void OnInput(UINT code, HRAWINPUT input) override;

private:
    enum class Step {
        Idle,
        Modifier,
        TakeKey,
        Released,
        Clock,
        Timed
    };
    static Step ChooseStep(uint32_t state, bool modifier, bool release, uint8_t captureFlags);
    void TakeKey(uint8_t modifierBit, uint16_t scan);
};

// The rules of recording a macro from raw input, kept apart from the window so that they can be checked alone:
// which reports become events (no auto-repeat, single button transitions only, no release whose press was not
// recorded) and the pause put before each.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <set>

#include "gui/base/MacroEvent.h"

// The largest pause a recording measures (ms); a longer gap is recorded as this.
constexpr int32_t MACRO_MAX_RECORDED_PAUSE = 0xFFFFFF;

struct MacroDelayMode {
    bool noDelay = false;     // no pauses at all
    bool fixedDelay = false;  // every pause is fixedMs
    int32_t fixedMs = 50;
};

class CMacroRecorder {
public:
    // A new recording: no key is held, no button pressed.
    void Start()
    {
        m_heldKeys.clear();
        m_pressedButtons.clear();
    }
    // The auto-repeat filter: a key going down passes only when it is not held yet (it is held from then on);
    // a key going up passes only when it is held (and is held no more), so that the release of a key pressed
    // before the recording began is not recorded. Left and right keys of one make code are told apart.
    bool PassKey(const RAWKEYBOARD& key);
    // The button transition of a mouse report; none for the wheel, movement only, or several buttons at once.
    static std::optional<MacroEvent> MouseEvent(const RAWMOUSE& mouse);
    static bool IsPress(const MacroEvent& click) { return click.value2 == kPressedEdge; }
    // The same for a button transition (from MouseEvent): a press passes and the button is pressed from then on;
    // a release passes only when the button is pressed, so that the release of a click that began before the
    // recording, or whose press was kept out of it, is not recorded.
    bool PassButton(const MacroEvent& click);
    // The pause to put before an event recorded at now (ms). The first event of a list gets none (its time is
    // noted); otherwise none, the fixed pause, or the time since the last noted one (capped), noted anew.
    std::optional<MacroEvent> PauseBefore(DWORD now, bool listEmpty, const MacroDelayMode& mode);

    bool IsHeld(uint16_t makeCode, bool e0) const { return m_heldKeys.count(HeldKey(makeCode, e0)) != 0; }

private:
    static uint32_t HeldKey(uint16_t makeCode, bool e0) { return makeCode | (e0 ? 0x10000u : 0u); }

    static constexpr int32_t kPressedEdge = 0xFF;  // a button event's value2 when it goes down

    std::set<uint32_t> m_heldKeys;
    std::set<int32_t> m_pressedButtons;
    DWORD m_lastTime = 0;
};

/*
 * Filters key and button reports against sets of what is down, and derives pauses from the last
 * noted time. PassKey and PassButton change their set as they answer, so asking twice about one
 * report refuses it the second time.
 */
#include "gui/widgets/MacroRecorder.h"

#include "gui/base/RawMouseButtonMap.h"

bool CMacroRecorder::PassKey(const RAWKEYBOARD& key)
{
    // With make code 0x1D, left Ctrl is held as 0x1D and right Ctrl, which carries E0, as 0x1001D.
    uint32_t held = HeldKey(key.MakeCode, (key.Flags & RI_KEY_E0) != 0);
    if (key.Flags & RI_KEY_BREAK)
        return m_heldKeys.erase(held) != 0;
    return m_heldKeys.insert(held).second;
}

bool CMacroRecorder::PassButton(const MacroEvent& click)
{
    if (IsPress(click))
        return m_pressedButtons.insert(click.value1).second;
    return m_pressedButtons.erase(click.value1) != 0;
}

std::optional<MacroEvent> CMacroRecorder::MouseEvent(const RAWMOUSE& mouse)
{
    const RawMouseButton& button = LookupRawMouseButton(mouse.usButtonFlags);
    if (button.button == 0)
        return std::nullopt;
    return MakeMouseEvent(button.button, button.edge);
}

std::optional<MacroEvent> CMacroRecorder::PauseBefore(DWORD now, bool listEmpty, const MacroDelayMode& mode)
{
    if (listEmpty) {
        m_lastTime = now;
        return std::nullopt;
    }
    if (mode.noDelay)
        return std::nullopt;
    if (mode.fixedDelay)
        return MakeDelayEvent(mode.fixedMs);
    DWORD elapsed = now - m_lastTime;  // unsigned: right across the tick counter's wrap
    m_lastTime = now;
    // The cap is tested while still unsigned, so a gap above INT32_MAX is capped instead of
    // turning negative in the cast.
    return MakeDelayEvent(elapsed > static_cast<DWORD>(MACRO_MAX_RECORDED_PAUSE) ? MACRO_MAX_RECORDED_PAUSE
                                                                                 : static_cast<int32_t>(elapsed));
}

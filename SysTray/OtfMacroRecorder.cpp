#include "SysTray/OtfMacroRecorder.h"

#include "gui/RawInputRegistrar.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr WORD kRawKeyFlagMask = RI_KEY_BREAK | RI_KEY_E0 | RI_KEY_E1;

// Clearing the lowest set bit must leave zero: 0x0004 & 0x0003 is 0 and passes, 0x0005 & 0x0004 is
// 4 and fails. Wheel flags start at 0x0400, above the 0x0200 limit, and plain movement has no
// flags.
bool IsSingleButtonTransition(USHORT flags)
{
    // One press or release of buttons 1 to 5: exactly one of the ten low bits.
    return flags != 0 && flags <= RI_MOUSE_BUTTON_5_UP && (flags & (flags - 1)) == 0;
}

DeviceMacroEvent KeyEvent(const RAWKEYBOARD& key)
{
    DeviceMacroEvent event{kMacroKey, {}};
    event.code = key.MakeCode;
    event.flags = static_cast<WORD>(key.Flags & kRawKeyFlagMask);
    return event;
}

}  // namespace

OtfMacroRecorder::~OtfMacroRecorder()
{
    StopCapture();
}

bool OtfMacroRecorder::Start(int productId, HWND target, DWORD now)
{
    StopCapture();
    m_events.Clear();
    m_productId = productId;
    m_lastTick = now;
    for (uint16_t usage : {RAWINPUT_USAGE_KEYBOARD, RAWINPUT_USAGE_MOUSE})
        (void)g_rawInputRegistrar.AddUsage(usage);
    if (!g_rawInputRegistrar.Register(target)) {
        g_rawInputRegistrar.UnregisterIfHeldBy(target);
        return false;
    }
    m_target = target;
    m_recording = true;
    return true;
}

void OtfMacroRecorder::StopCapture()
{
    // Only our own registration goes: another window of the program may hold the input.
    if (m_target)
        g_rawInputRegistrar.UnregisterIfHeldBy(m_target);
    m_target = nullptr;
    m_recording = false;
}

void OtfMacroRecorder::Reset()
{
    StopCapture();
    m_events.Clear();
    m_productId = 0;
}

void OtfMacroRecorder::RecordRawInput(HRAWINPUT input)
{
    if (!m_recording)
        return;
    // The header size is sizeof(RAWINPUTHEADER), 24 on x64.
    UINT size = 0;
    if (::GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) != 0 ||
        size < sizeof(RAWINPUTHEADER))
        return;
    // At least a whole RAWINPUT, because the data may be shorter than the structure it is read as
    // below.
    std::vector<BYTE> buffer(std::max<size_t>(size, sizeof(RAWINPUT)));
    if (::GetRawInputData(input, RID_INPUT, buffer.data(), &size, sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1))
        return;
    RecordRawInput(*reinterpret_cast<const RAWINPUT*>(buffer.data()), ::GetTickCount());
}

void OtfMacroRecorder::RecordRawInput(const RAWINPUT& input, DWORD now)
{
    if (!m_recording)
        return;
    if (input.header.dwType == RIM_TYPEKEYBOARD)
        RecordKey(input.data.keyboard, now);
    if (input.header.dwType == RIM_TYPEMOUSE)
        RecordMouse(input.data.mouse, now);
}

void OtfMacroRecorder::RecordKey(const RAWKEYBOARD& key, DWORD now)
{
    // Repeats leave m_lastTick alone, so the pause before the release covers the whole hold: down
    // at 1000, repeats from 1500, up at 2000 gives a delay of 1000 ms, or kMaxDelay if that is
    // less.
    if (IsAutoRepeat(key))
        return;
    AddDelayEvent(now);
    m_events.Add(KeyEvent(key));
}

bool OtfMacroRecorder::IsAutoRepeat(const RAWKEYBOARD& key) const
{
    // A key going down again with nothing between: the last event is that very key going down.
    const DeviceMacroEvent* last = m_events.Last();
    if ((key.Flags & RI_KEY_BREAK) || !last || last->kind != kMacroKey)
        return false;
    const DeviceMacroEvent event = KeyEvent(key);
    return last->code == event.code && last->flags == event.flags;
}

void OtfMacroRecorder::RecordMouse(const RAWMOUSE& mouse, DWORD now)
{
    if (!IsSingleButtonTransition(mouse.usButtonFlags))
        return;
    AddDelayEvent(now);
    DeviceMacroEvent event{kMacroButton, {}};
    event.code = mouse.usButtonFlags;
    event.flags = mouse.usButtonData;
    m_events.Add(event);
}

void OtfMacroRecorder::AddDelayEvent(DWORD now)
{
    // Pauses go only between inputs, so the first one has none before it: inputs at 1000 and 1250
    // give event, delay 250, event.
    if (!m_events.IsEmpty()) {
        DeviceMacroEvent pause{kMacroDelay, {}};
        pause.delayMs = std::min<DWORD>(now - m_lastTick, kMaxDelay);  // unsigned: right across the tick wrap
        m_events.Add(pause);
    }
    m_lastTick = now;
}

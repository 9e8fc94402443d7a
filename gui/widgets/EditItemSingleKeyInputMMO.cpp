#include "gui/widgets/EditItemSingleKeyInputMMO.h"

#include <ctime>

#include "gui/RawInputRegistrar.h"
#include "gui/widgets/RawKeyboardReport.h"

int64_t g_keyCaptureTime = 0;

namespace {

constexpr uint16_t SCAN_CTRL = 29;  // left, and right with the E0 prefix
constexpr uint16_t SCAN_LEFT_SHIFT = 42;
constexpr uint16_t SCAN_RIGHT_SHIFT = 54;
constexpr uint16_t SCAN_ALT = 56;  // left, and right with the E0 prefix

// The modifier bit of a scan code; 0 for an ordinary key.
uint8_t ModifierBit(uint16_t scan)
{
    switch (scan) {
    case SCAN_CTRL: return KEYFLAG_CTRL;
    case SCAN_LEFT_SHIFT:
    case SCAN_RIGHT_SHIFT: return KEYFLAG_SHIFT;
    case SCAN_ALT: return KEYFLAG_ALT;
    default: return 0;
    }
}

int64_t Now()
{
    return static_cast<int64_t>(_time64(nullptr));
}

}  // namespace

CEditItemSingleKeyInputMMO::~CEditItemSingleKeyInputMMO()
{
    g_rawInputRegistrar.UnregisterIfHeldBy(m_hWnd);
}

bool CEditItemSingleKeyInputMMO::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP)
        return false;
    if (m_key.FromKeyMessage(msg))
        return true;
    ReplaceText(m_capturedName);
    return false;
}

void CEditItemSingleKeyInputMMO::OnKeyboardReport(const RAWKEYBOARD& report)
{
    // The capture also sees what the conversion does not count as a key (scan code 0, E1, the fake Shift).
    (void)m_key.FromRawInput(&report);
    CaptureKey(m_captureState, report.Flags, m_key.curScanCode);
}

void CEditItemSingleKeyInputMMO::OnInput(UINT, HRAWINPUT input)
{
    if (std::optional<RAWKEYBOARD> report = ReadRawKeyboard(input))
        OnKeyboardReport(*report);
    Default();  // the system's clean-up of the report
}

void CEditItemSingleKeyInputMMO::UpdateText()
{
    ReplaceText(m_capturedName);
    ::SendMessageW(NotificationTarget(), UM_ITEM_CHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
}

CEditItemSingleKeyInputMMO::Step CEditItemSingleKeyInputMMO::ChooseStep(uint32_t state, bool modifier, bool release,
                                                                        uint8_t captureFlags)
{
    switch (state) {
    case CAPTURE_MODIFIERS: return release ? Step::Released : modifier ? Step::Modifier : Step::TakeKey;
    case CAPTURE_KEY: return release && !modifier ? Step::Released : Step::TakeKey;
    case CAPTURE_RELEASED: return !release && !modifier && captureFlags != 0 ? Step::TakeKey : Step::Timed;
    default: return release ? Step::Idle : modifier ? Step::Modifier : Step::TakeKey;
    }
}

void CEditItemSingleKeyInputMMO::CaptureKey(uint32_t& state, USHORT rawFlags, uint16_t scan)
{
    uint8_t bit = ModifierBit(scan);
    bool release = (rawFlags & RI_KEY_BREAK) != 0;
    int64_t now = Now();
    if (g_keyCaptureTime == 0)
        g_keyCaptureTime = now;
    Step step = ChooseStep(state, bit != 0, release, m_captureFlags);
    if (step == Step::Timed) {
        if (now - g_keyCaptureTime < 1) {
            step = Step::Clock;
        } else {
            m_capturedScan = 0;
            m_capturedName.Empty();
            step = ChooseStep(CAPTURE_IDLE, bit != 0, release, m_captureFlags);
        }
    }
    switch (step) {
    case Step::Idle: state = CAPTURE_IDLE; break;
    case Step::Modifier:
        m_captureFlags |= bit;
        state = CAPTURE_MODIFIERS;
        UpdateText();
        break;
    case Step::TakeKey:
        state = CAPTURE_KEY;
        TakeKey(bit, scan);
        break;
    case Step::Released:
        m_captureFlags |= bit;
        state = CAPTURE_RELEASED;
        UpdateText();  // before the released modifier's bit is cleared below
        break;
    case Step::Clock:
    case Step::Timed:
        g_keyCaptureTime = now;
        state = CAPTURE_RELEASED;
        break;
    }
    if (release && bit != 0)
        m_captureFlags &= static_cast<uint8_t>(~bit);
}

void CEditItemSingleKeyInputMMO::TakeKey(uint8_t modifierBit, uint16_t scan)
{
    if (modifierBit != 0) {
        m_captureFlags |= modifierBit;
        return;
    }
    m_capturedScan = scan;
    m_capturedName = m_key.name.c_str();
    // The extended bit is the captured key's own: a plain key after an extended one must not inherit it.
    m_captureFlags = static_cast<uint8_t>((m_captureFlags & ~KEYFLAG_EXTENDED) | m_key.flags);
    m_capturedVk = m_key.curVirtualKey;
    UpdateText();
}

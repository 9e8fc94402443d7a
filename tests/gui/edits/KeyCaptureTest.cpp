// The key-capture fields in real windows: the names they show for raw keyboard reports and for real posted key
// messages, the capture steps with their notifications, and the one raw-input registration they share.
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <vector>

#include "EditsTestSupport.h"
#include "gui/layout/EditReaders.h"
#include "gui/GUIItems.h"
#include "gui/RawInputRegistrar.h"
#include "gui/widgets/EditItemSingleKeyInput.h"
#include "gui/widgets/EditItemSingleKeyInputMMO.h"

namespace {

// Tests the key-capture fields by handing them hand-made RAWKEYBOARD reports, and in one case real
// posted key messages. Expected names come from the active keyboard layout, so the tests hold for
// any language. The multi-step field moves through its capture states partly by the clock in the
// global g_keyCaptureTime, which the helpers shift instead of sleeping. Its notifications are
// recorded together with the field's flags and text at that moment, because the field may change
// them right after sending. The last test follows the process-wide raw-input registration from one
// field's creation to its destruction.
constexpr uint16_t SCAN_A = 0x1E;
constexpr uint16_t SCAN_B = 0x30;
constexpr uint16_t SCAN_CTRL = 0x1D;
constexpr uint16_t SCAN_SHIFT = 0x2A;
constexpr uint16_t SCAN_RIGHT = 0x4D;

// Builds one press or release as raw input would deliver it, leaving the members not set here at
// zero.
RAWKEYBOARD Report(uint16_t scan, USHORT vk, bool release, bool extended = false)
{
    RAWKEYBOARD report{};
    report.MakeCode = scan;
    report.VKey = vk;
    // RI_KEY_MAKE is 0, so a press is simply the absence of the break bit; an extended release
    // carries both the break and the E0 bit.
    report.Flags = static_cast<USHORT>((release ? RI_KEY_BREAK : RI_KEY_MAKE) | (extended ? RI_KEY_E0 : 0));
    report.Message = release ? WM_KEYUP : WM_KEYDOWN;
    return report;
}

// A name as the active layout gives it.
CString NameOf(uint16_t scan, bool extended = false)
{
    // The call expects the layout of a key message's lParam: the scan code from bit 16 and the
    // extended flag in bit 24, so 0x1E becomes 0x1E0000. The buffer starts zeroed, so a key
    // without a name gives an empty string.
    wchar_t buffer[64] = {};
    ::GetKeyNameTextW(static_cast<LONG>(scan) << 16 | (extended ? 1 << 24 : 0), buffer, 64);
    return buffer;
}

// Makes a capture step look like the first of a new capture: more than a second after the last step.
void LetTheCaptureClockRunOut()
{
    g_keyCaptureTime = static_cast<int64_t>(_time64(nullptr)) - 5;
}

// Makes the next capture step fall within the second: the clock is set a little ahead, so that a second boundary
// passing during the test cannot run it out.
void KeepTheCaptureClockRunning()
{
    g_keyCaptureTime = static_cast<int64_t>(_time64(nullptr)) + 2;
}

class KeyCapture : public testing::Test {
protected:
    // Runs before the members are destroyed, so the registration is dropped while the target
    // window still exists and can't leak into the next test.
    void TearDown() override { g_rawInputRegistrar.Unregister(); }

    // The field type is deduced from the reader passed in, so one helper serves both capture
    // fields. Ownership goes to m_items and the returned pointer is only borrowed; it is null if
    // the reader refuses the element.
    template <class Field>
    Field* Read(std::unique_ptr<Field> (*reader)(pugi::xml_node, CWnd*, const CGUIItems*), const char* element)
    {
        std::string text = std::string("<") + element + R"( name="EDITCTRL_POPUP_SINGLEKEYENTRY">)" +
                           R"(<RECT left="10" top="10" right="120" bottom="20"/></)" + element + ">";
        XmlFragment xml(text.c_str());
        std::unique_ptr<Field> field = reader(xml.Root(), &m_parent, &m_items);
        Field* raw = field.get();
        if (field)
            m_items.Add(std::move(field));
        return raw;
    }
    CEditItemSingleKeyInputMMO* ReadMMO() { return Read(CreateEditItemSingleKeyInputMMO, "EDITCTRLSKMMO"); }
    // What each UM_ITEM_CHANGED carried: the field's flags and text at the time it was sent.
    struct Notice {
        uint8_t flags;
        CString text;
    };
    class CCaptureLog : public CTestParent {
    public:
        // Stays null until a test sets it after creation, so messages sent while the field is
        // being built are not recorded.
        CEditItemSingleKeyInputMMO* m_field = nullptr;
        std::vector<Notice> m_notices;

    protected:
        bool OnUserMessage(UINT msg, WPARAM, LPARAM lp, LRESULT& result) override
        {
            // Flags and text are copied now, not read later: the field clears a released modifier
            // after its notification.
            if (msg == UM_ITEM_CHANGED && m_field != nullptr && lp == reinterpret_cast<LPARAM>(m_field->m_hWnd))
                m_notices.push_back({m_field->m_captureFlags, m_field->GetWindowText()});
            result = 0;
            return true;
        }
    };
    // Has to stay above m_items, so that the fields are destroyed before their parent window.
    CCaptureLog m_parent;
    CGUIItems m_items;
};

// Asks Windows itself which window receives raw keyboard input, independently of what the
// registrar believes. Null means no keyboard registration was found.
HWND RegisteredKeyboardTarget()
{
    std::array<RAWINPUTDEVICE, 4> devices{};
    UINT count = static_cast<UINT>(devices.size());
    UINT n = ::GetRegisteredRawInputDevices(devices.data(), &count, sizeof(RAWINPUTDEVICE));
    // The call signals failure with -1, which as a UINT would be an enormous loop bound, so it is
    // excluded in the condition.
    for (UINT i = 0; i < n && n != static_cast<UINT>(-1); ++i)
        if (devices[i].usUsagePage == 1 && devices[i].usUsage == RAWINPUT_USAGE_KEYBOARD)
            return devices[i].hwndTarget;
    return nullptr;
}

TEST_F(KeyCapture, TheSingleKeyFieldShowsTheLastKeyOfARawReport)
{
    auto* field = Read(CreateEditItemSingleKeyInput, "EDITCTRLSK");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->m_nItemType, GUITYPE_EDITCTRLSK);
    EXPECT_TRUE(field->GetStyle() & ES_CENTER);
    field->OnKeyboardReport(Report(SCAN_A, 'A', false));
    EXPECT_EQ(field->GetWindowText(), NameOf(SCAN_A));
    field->OnKeyboardReport(Report(SCAN_B, 'B', true));
    EXPECT_EQ(field->GetWindowText(), NameOf(SCAN_B)) << "releases set the text too";
    // The text has to stay that of the previous report, so this must follow one that set a name.
    field->OnKeyboardReport(Report(0, 0xFF, false));
    EXPECT_EQ(field->GetWindowText(), NameOf(SCAN_B)) << "a report without a scan code is no key";
}

TEST_F(KeyCapture, PostedKeyMessagesSetTheNameWhenNoRawInputIsRegistered)
{
    auto* field = Read(CreateEditItemSingleKeyInput, "EDITCTRLSK");
    ASSERT_NE(field, nullptr);
    g_rawInputRegistrar.Unregister();  // key messages reach the program again
    field->SetWindowText(L"old text");
    field->SetSel(2, 2);  // the caret in mid-text must not keep a tail of the old text
    // The low word holds a repeat count of 1 and the scan code starts at bit 16, giving 0x1E0001
    // for A.
    ASSERT_TRUE(::PostMessageW(*field, WM_KEYDOWN, 'A', 1 | (LPARAM(SCAN_A) << 16)));
    ASSERT_TRUE(::PostMessageW(*field, WM_KEYDOWN, VK_SPACE, 1 | (LPARAM(0x39) << 16)));
    MSG msg;
    std::vector<bool> swallowed;
    while (::PeekMessageW(&msg, *field, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        // Does what a message loop does before dispatch: it offers the message to the window and
        // then to its parents. TranslateMessage is not called, so no WM_CHAR can alter the text.
        bool handled = CWnd::WalkPreTranslateTree(&msg);
        swallowed.push_back(handled);
        if (!handled)
            ::DispatchMessageW(&msg);
        // Checked after the first message only, while Space has not been handled yet.
        if (swallowed.size() == 1) {
            EXPECT_EQ(field->GetWindowText(), NameOf(SCAN_A));
        }
    }
    // A sets the name and is still passed on, whereas Space would edit the text and is held back.
    EXPECT_EQ(swallowed, (std::vector<bool>{false, true})) << "a key that edits is swallowed";
}

TEST_F(KeyCapture, CtrlAIsCapturedStepByStep)
{
    CEditItemSingleKeyInputMMO* field = ReadMMO();
    ASSERT_NE(field, nullptr);
    m_parent.m_field = field;
    // Forces a new capture, whatever time an earlier test left in the global clock.
    LetTheCaptureClockRunOut();
    field->OnKeyboardReport(Report(SCAN_CTRL, VK_CONTROL, false));
    EXPECT_EQ(field->m_captureState, CAPTURE_MODIFIERS);
    field->OnKeyboardReport(Report(SCAN_A, 'A', false));
    EXPECT_EQ(field->m_captureState, CAPTURE_KEY);
    EXPECT_EQ(field->m_capturedScan, SCAN_A);
    EXPECT_EQ(field->m_capturedVk, 'A');
    field->OnKeyboardReport(Report(SCAN_A, 'A', true));
    EXPECT_EQ(field->m_captureState, CAPTURE_RELEASED);
    CString captured = NameOf(SCAN_A);
    // One notification for each of the three reports: Ctrl down, A down, A up.
    ASSERT_EQ(m_parent.m_notices.size(), 3u);
    EXPECT_EQ(m_parent.m_notices[0].flags, KEYFLAG_CTRL);
    EXPECT_EQ(m_parent.m_notices[0].text, CString(L"")) << "nothing captured yet";
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(m_parent.m_notices[i].flags, KEYFLAG_CTRL);
        EXPECT_EQ(m_parent.m_notices[i].text, captured);
    }

    // With the clock run out, the next event ends the finished capture. Releasing Ctrl therefore
    // clears state, scan code, name and flags instead of counting as another step.
    LetTheCaptureClockRunOut();
    field->OnKeyboardReport(Report(SCAN_CTRL, VK_CONTROL, true));
    EXPECT_EQ(m_parent.m_notices.size(), 3u) << "a reset sends nothing";
    EXPECT_EQ(field->m_captureState, CAPTURE_IDLE);
    EXPECT_EQ(field->m_capturedScan, 0);
    EXPECT_TRUE(field->m_capturedName.IsEmpty());
    EXPECT_EQ(field->m_captureFlags, 0);
}

TEST_F(KeyCapture, AKeyPressedWhileCtrlIsStillHeldReplacesTheCapturedOne)
{
    CEditItemSingleKeyInputMMO* field = ReadMMO();
    ASSERT_NE(field, nullptr);
    m_parent.m_field = field;
    // Ctrl goes down and is never released, so when B is pressed after A went up, the field goes
    // back to CAPTURE_KEY with the new key and keeps the Ctrl flag.
    for (const RAWKEYBOARD& report : {Report(SCAN_CTRL, VK_CONTROL, false), Report(SCAN_A, 'A', false),
                                      Report(SCAN_A, 'A', true), Report(SCAN_B, 'B', false)})
        field->OnKeyboardReport(report);
    EXPECT_EQ(field->m_captureState, CAPTURE_KEY);
    EXPECT_EQ(field->m_capturedScan, SCAN_B);
    EXPECT_EQ(field->m_captureFlags, KEYFLAG_CTRL);
    EXPECT_EQ(field->GetWindowText(), NameOf(SCAN_B));
}

TEST_F(KeyCapture, AReleasedModifierStillTravelsWithItsNotification)
{
    CEditItemSingleKeyInputMMO* field = ReadMMO();
    ASSERT_NE(field, nullptr);
    m_parent.m_field = field;
    LetTheCaptureClockRunOut();
    field->OnKeyboardReport(Report(SCAN_SHIFT, VK_SHIFT, false));
    field->OnKeyboardReport(Report(SCAN_SHIFT, VK_SHIFT, true));
    ASSERT_EQ(m_parent.m_notices.size(), 2u);
    // The notification for the release still carries Shift, though the field's own flags are
    // already 0 two lines below.
    EXPECT_EQ(m_parent.m_notices[1].flags, KEYFLAG_SHIFT);
    EXPECT_EQ(field->m_captureState, CAPTURE_RELEASED);
    EXPECT_EQ(field->m_captureFlags, 0);
    // Within the second, further events in state 6 only restart the clock; after it, they start afresh.
    KeepTheCaptureClockRunning();
    field->OnKeyboardReport(Report(SCAN_A, 'A', true));
    EXPECT_EQ(field->m_captureState, CAPTURE_RELEASED);
    EXPECT_EQ(m_parent.m_notices.size(), 2u);
    // The helper had put the clock two seconds ahead, so a value no later than now proves that the
    // event rewrote it.
    EXPECT_LE(g_keyCaptureTime, static_cast<int64_t>(_time64(nullptr))) << "the clock step set it to now";
    LetTheCaptureClockRunOut();
    field->OnKeyboardReport(Report(SCAN_A, 'A', true));
    EXPECT_EQ(field->m_captureState, CAPTURE_IDLE);
}

TEST_F(KeyCapture, TheExtendedBitBelongsToTheCapturedKey)
{
    CEditItemSingleKeyInputMMO* field = ReadMMO();
    ASSERT_NE(field, nullptr);
    LetTheCaptureClockRunOut();
    // Without the extended flag, scan code 0x4D is the 6 on the numeric keypad; the flag is what
    // makes it the right arrow.
    field->OnKeyboardReport(Report(SCAN_RIGHT, VK_RIGHT, false, true));
    EXPECT_EQ(field->m_captureFlags, KEYFLAG_EXTENDED);
    field->OnKeyboardReport(Report(SCAN_RIGHT, VK_RIGHT, true, true));
    // Lets A start a new capture, in which the extended bit of the arrow key must not linger.
    LetTheCaptureClockRunOut();
    field->OnKeyboardReport(Report(SCAN_A, 'A', false));
    EXPECT_EQ(field->m_capturedScan, SCAN_A);
    EXPECT_EQ(field->m_captureFlags, 0) << "A is no extended key";
}

TEST_F(KeyCapture, TheFirstKeyFieldHoldsTheRegistrationUntilItGoes)
{
    // Starts without any registration, so that the first field created below is the one to get it.
    g_rawInputRegistrar.Unregister();
    XmlFragment first(
        R"(<EDITCTRLSKMMO name="EDITCTRL_POPUP_SINGLEKEYENTRY"><RECT right="50" bottom="20"/></EDITCTRLSKMMO>)");
    XmlFragment second(R"(<EDITCTRLSK name="EDITCTRL_POPUP_NAMEENTRY"><RECT right="50" bottom="20"/></EDITCTRLSK>)");
    // Both fields are held here and not in m_items, so the test decides which is destroyed first.
    // The order of creation matters as well: the first takes the registration and the second finds
    // it taken.
    auto holder = CreateEditItemSingleKeyInputMMO(first.Root(), &m_parent, &m_items);
    auto refused = CreateEditItemSingleKeyInput(second.Root(), &m_parent, &m_items);
    ASSERT_TRUE(holder && refused);
    EXPECT_TRUE(g_rawInputRegistrar.IsRegistered());
    EXPECT_EQ(RegisteredKeyboardTarget(), holder->m_hWnd);
    refused.reset();
    EXPECT_EQ(RegisteredKeyboardTarget(), holder->m_hWnd) << "the refused field leaves the holder's registration";
    // The handle is copied because it can't be read from the field once that is destroyed.
    HWND window = holder->m_hWnd;
    holder.reset();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(g_rawInputRegistrar.IsRegistered());
    EXPECT_EQ(RegisteredKeyboardTarget(), nullptr);
}

}  // namespace

// The on-the-fly recorder: its rules on raw reports with an injected clock, the macro name and save against the
// stand-in, and the hidden window recording real key strokes (xdotool) between the stand-in's recording events,
// raised by devsimctl from another process.
#include "SysTray/MirtSysTrayDlg.h"
#include "SysTray/MacroLedScheme.h"
#include "SysTray/OtfMacroRecorder.h"
#include "SysTray/Resource.h"

#include "SysTrayTestSupport.h"
#include "model/device/ServiceAccess.h"
#include "platform/TaskMem.h"

#include <array>
#include <string>
#include <vector>

namespace {

RAWINPUT Key(USHORT makeCode, USHORT flags)
{
    RAWINPUT input{};
    input.header.dwType = RIM_TYPEKEYBOARD;
    input.data.keyboard.MakeCode = makeCode;
    input.data.keyboard.Flags = flags;
    return input;
}

RAWINPUT Mouse(USHORT buttonFlags, USHORT buttonData = 0)
{
    RAWINPUT input{};
    input.header.dwType = RIM_TYPEMOUSE;
    input.data.mouse.usButtonFlags = buttonFlags;
    input.data.mouse.usButtonData = buttonData;
    return input;
}

DeviceMacroEvent Event(DWORD kind, WORD code, WORD flags)
{
    DeviceMacroEvent e{kind, {}};
    e.code = code;
    e.flags = flags;
    return e;
}

DeviceMacroEvent Pause(DWORD ms)
{
    DeviceMacroEvent e{kMacroDelay, {}};
    e.delayMs = ms;
    return e;
}

bool Same(const std::vector<DeviceMacroEvent>& a, const std::vector<DeviceMacroEvent>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].delayMs != b[i].delayMs)
            return false;
    return true;
}

std::wstring Describe(const std::vector<DeviceMacroEvent>& events)
{
    std::wstring text;
    for (const DeviceMacroEvent& e : events)
        text +=
            L"{" + std::to_wstring(e.kind) + L"," + std::to_wstring(e.code) + L"," + std::to_wstring(e.flags) + L"} ";
    return text;
}

// Runs a program of the build (or of the X host, by its Z: path) and waits for it; false when it did not start.
bool RunAndWait(std::wstring command)
{
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool DevSimCtl(const std::wstring& arguments)
{
    return RunAndWait(L"\"" + std::wstring(VESK_DIST_DIR) + L"\\devsimctl.exe\" " + arguments);
}

bool Xdotool(const std::wstring& arguments)
{
    return RunAndWait(L"Z:\\usr\\bin\\xdotool " + arguments);
}

}  // namespace

TEST(OtfMacroRecorderTest, RecordsKeysAndSingleButtonTransitionsWithTheirPauses)
{
    struct Step {
        RAWINPUT input;
        DWORD now;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<DeviceMacroEvent> expected;
    };
    const Case cases[] = {
        {"no pause before the first event, then the time since the last",
         {{Key(0x1E, 0), 1000}, {Key(0x1E, RI_KEY_BREAK), 1120}},
         {Event(kMacroKey, 0x1E, 0), Pause(120), Event(kMacroKey, 0x1E, RI_KEY_BREAK)}},
        {"auto-repeat of a held key is dropped",
         {{Key(0x2A, 0), 0}, {Key(0x2A, 0), 30}, {Key(0x2A, 0), 60}, {Key(0x2A, RI_KEY_BREAK), 90}},
         {Event(kMacroKey, 0x2A, 0), Pause(90), Event(kMacroKey, 0x2A, RI_KEY_BREAK)}},
        {"left and right Ctrl stay apart by their E0 flag",
         {{Key(0x1D, 0), 0}, {Key(0x1D, RI_KEY_E0), 10}},
         {Event(kMacroKey, 0x1D, 0), Pause(10), Event(kMacroKey, 0x1D, RI_KEY_E0)}},
        {"buttons keep their raw flag and data; wheel, movement and two buttons at once are dropped",
         {{Mouse(RI_MOUSE_LEFT_BUTTON_DOWN), 0},
          {Mouse(RI_MOUSE_WHEEL, 120), 5},
          {Mouse(0), 6},
          {Mouse(RI_MOUSE_LEFT_BUTTON_UP | RI_MOUSE_RIGHT_BUTTON_DOWN), 7},
          {Mouse(RI_MOUSE_BUTTON_5_UP, 3), 40}},
         {Event(kMacroButton, RI_MOUSE_LEFT_BUTTON_DOWN, 0), Pause(40), Event(kMacroButton, RI_MOUSE_BUTTON_5_UP, 3)}},
        {"a long pause is capped, across the tick counter's wrap too",
         {{Key(0x30, 0), 0xFFFFFF00u}, {Key(0x30, RI_KEY_BREAK), 0x10}, {Key(0x31, 0), 0x10 + 0x2000000}},
         {Event(kMacroKey, 0x30, 0), Pause(0x110), Event(kMacroKey, 0x30, RI_KEY_BREAK), Pause(0xFFFFFF),
          Event(kMacroKey, 0x31, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND target = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        OtfMacroRecorder recorder;
        ASSERT_TRUE(recorder.Start(kWirelessId, target, c.steps.front().now));
        for (const Step& step : c.steps)
            recorder.RecordRawInput(step.input, step.now);
        EXPECT_TRUE(Same(recorder.Events(), c.expected)) << Describe(recorder.Events());
        recorder.StopCapture();
        recorder.RecordRawInput(Key(0x10, 0), 0);
        EXPECT_EQ(recorder.Events().size(), c.expected.size()) << "nothing is recorded after the capture ended";
        DestroyWindow(target);
    }
}

class TrayMacroTest : public TrayTest {
protected:
    ComPtr<IMacroCollection> Macros()
    {
        ComPtr<IMacroCollection> macros;
        (void)GetFeature(Device(Model::WirelessMouse).Get(), macros);
        return macros;
    }
    void AddMacro(const wchar_t* name)
    {
        ComPtr<IDeviceMacro> macro;
        ASSERT_HRESULT_SUCCEEDED(Macros()->CreateMacro(macro.GetAddressOf()));
        ASSERT_HRESULT_SUCCEEDED(macro->SetName(name));
    }
    // The macro of that name on the device, with its events and id; false when there is none.
    bool FindMacro(const wchar_t* name, std::vector<DeviceMacroEvent>& events, GUID& id)
    {
        ComPtr<IDeviceMacro> macro;
        CString candidate;
        for (DWORD i = 0; SUCCEEDED(Macros()->GetMacro(i, macro.GetAddressOf())); ++i) {
            if (!GetObjectName(macro.Get(), candidate) || candidate.Compare(name) != 0)
                continue;
            CTaskMem<DeviceMacroEvents> block;
            if (FAILED(macro->GetEvents(block.GetAddressOf())) || FAILED(macro->GetId(&id)))
                return false;
            events.assign(block->events, block->events + block->count);
            return true;
        }
        return false;
    }
    DWORD MacroCount()
    {
        ComPtr<IDeviceMacro> macro;
        DWORD n = 0;
        while (SUCCEEDED(Macros()->GetMacro(n, macro.GetAddressOf())))
            ++n;
        return n;
    }
    // The active profile's record of that key.
    DeviceAssignment KeyRecord(DWORD keyId)
    {
        ComPtr<IProfileManager> manager = Profiles();
        ComPtr<IDeviceProfile> active;
        ComPtr<IKeyAssignments> keys;
        std::array<DeviceAssignment, 64> records{};
        DWORD count = static_cast<DWORD>(records.size());
        DeviceAssignment* buffer = records.data();
        if (FAILED(manager->GetActiveProfile(active.GetAddressOf())) || !GetFeature(active.Get(), keys) ||
            FAILED(keys->GetAssignments(&count, &buffer)))
            return {};
        for (DWORD i = 0; i < count; ++i)
            if (records[i].id == keyId)
                return records[i];
        return {};
    }
};

TEST_F(TrayMacroTest, TheNextNameFollowsTheLargestNewMacroNumber)
{
    struct Case {
        std::vector<const wchar_t*> names;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {{}, L"New Macro1"},
        {{L"New Macro3", L"New Macro12"}, L"New Macro13"},
        {{L"New Macro 7"}, L"New Macro8"},
        {{L"My New Macro5"}, L"New Macro1"},
        {{L"New Macro"}, L"New Macro1"},
        {{L"New Macro99999999999999999999"}, L"New Macro2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "expect " << CString(c.expected).Str().c_str());
        ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
        for (const wchar_t* name : c.names)
            AddMacro(name);
        EXPECT_STREQ(CDeviceManager().GetNextMacroName(), c.expected);
    }
}

TEST_F(TrayMacroTest, FinishingKeepsTheMacroOnAModelWithoutTheRecordingLightAndReportsARefusedKey)
{
    const std::vector<DeviceMacroEvent> events = {Event(kMacroKey, 0x1E, 0), Pause(50), Event(kMacroKey, 0x1E, 1)};
    Fail(L"ILedCollection");
    EXPECT_TRUE(CDeviceManager().FinishRecording(events, 0, 0x02));
    std::vector<DeviceMacroEvent> stored;
    GUID id{};
    ASSERT_TRUE(FindMacro(L"New Macro1", stored, id));
    EXPECT_TRUE(Same(stored, events));
    EXPECT_EQ(KeyRecord(0x02).type, static_cast<DWORD>(kAssignMacro));

    EXPECT_FALSE(CDeviceManager().FinishRecording(events, 0, 0x7777)) << "no such key";
}

class TrayRecorderDesktop : public TrayMacroTest {
protected:
    void SetUp() override
    {
        TrayMacroTest::SetUp();
        m_tray = new CMirtSysTrayDlg;  // deletes itself when its window goes
        m_tray->SetProgramFolder(VESK_DIST_DIR);
        ASSERT_TRUE(m_tray->Create(IDD_MIRTSYSTRAY_DIALOG));
        m_hwnd = m_tray->m_hWnd;
        // The keys go to a window of this process that has the focus; the tray's hidden window hears them.
        ASSERT_TRUE(
            m_focus.CreateEx(0, nullptr, L"typing here", WS_POPUP | WS_VISIBLE, 40, 40, 200, 80, nullptr, nullptr));
        PumpFor(100);
        const auto xWindow = reinterpret_cast<uintptr_t>(GetPropW(m_focus.m_hWnd, L"__wine_x11_whole_window"));
        if (xWindow == 0)
            GTEST_SKIP() << "the display driver names no X window";
        ASSERT_TRUE(Xdotool(L"windowfocus " + std::to_wstring(xWindow)));
        PumpFor(300);
    }
    void TearDown() override
    {
        if (IsWindow(m_hwnd))
            SendMessageW(m_hwnd, WM_COMMAND, ID_CLOSE_TRAY_ICON, 0);
        m_focus.DestroyWindow();
        TrayMacroTest::TearDown();
    }
    // Raises a recording event from another process and waits until the tray has taken it.
    void Raise(const std::wstring& event, const std::function<bool()>& taken)
    {
        ASSERT_TRUE(DevSimCtl(L"event " + event));
        ASSERT_TRUE(PumpUntil(taken, 3000)) << "the tray took " << CString(event.c_str()).Str().c_str();
    }
    // Types the keys and waits until the recorder holds that many events.
    void Type(const std::wstring& keys, size_t events)
    {
        ASSERT_TRUE(Xdotool(L"key --delay 60 " + keys));
        EXPECT_TRUE(PumpUntil([&] { return m_tray->Recorder().Events().size() >= events; }, 3000))
            << Describe(m_tray->Recorder().Events());
        PumpFor(200);
    }

    CMirtSysTrayDlg* m_tray = nullptr;
    HWND m_hwnd = nullptr;
    CWnd m_focus;
};

TEST_F(TrayRecorderDesktop, ACompletedRecordingBecomesTheNextNewMacroOnTheReportedKey)
{
    AddMacro(L"New Macro3");
    Raise(L"record-started", [&] { return m_tray->Recorder().IsRecording(); });
    EXPECT_NE(Dump().find(L"recording mode 2"), std::wstring::npos);
    EXPECT_EQ(Light(0, kLedRecording).on, 1u);

    Type(L"a b", 7);
    Raise(L"record-stopped", [&] { return !m_tray->Recorder().IsRecording(); });
    EXPECT_EQ(Light(0, kLedRecording).effect, static_cast<DWORD>(kEffectBlink)) << "waiting for the key";
    Raise(L"record-completed 0 2", [&] { return MacroCount() == 2; });

    std::vector<DeviceMacroEvent> stored;
    GUID id{};
    ASSERT_TRUE(FindMacro(L"New Macro4", stored, id));
    ASSERT_EQ(stored.size(), 7u) << Describe(stored);
    const DeviceMacroEvent keys[] = {Event(kMacroKey, 0x1E, 0), Event(kMacroKey, 0x1E, kMacroKeyUp),
                                     Event(kMacroKey, 0x30, 0), Event(kMacroKey, 0x30, kMacroKeyUp)};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[2 * i].kind, static_cast<DWORD>(kMacroKey));
        EXPECT_EQ(stored[2 * i].code, keys[i].code);
        EXPECT_EQ(stored[2 * i].flags, keys[i].flags);
        if (i < 3) {
            EXPECT_EQ(stored[2 * i + 1].kind, static_cast<DWORD>(kMacroDelay));
            EXPECT_LT(stored[2 * i + 1].delayMs, 5000u);
        }
    }
    const DeviceAssignment record = KeyRecord(0x02);
    EXPECT_EQ(record.type, static_cast<DWORD>(kAssignMacro));
    EXPECT_TRUE(IsEqualGUID(GetAssignmentId(record, 12), id));
    EXPECT_EQ(GetAssignmentByte(record, 28), 1);
    EXPECT_NE(Dump().find(L"recording mode 1"), std::wstring::npos);
    EXPECT_EQ(Light(0, kLedRecording).on, 0u);
    EXPECT_TRUE(m_tray->Recorder().Events().empty());
}

TEST_F(TrayRecorderDesktop, ACancelledRecordingLeavesNothing)
{
    const DeviceAssignment before = KeyRecord(0x02);
    Raise(L"record-started", [&] { return m_tray->Recorder().IsRecording(); });
    Type(L"b", 3);
    Raise(L"record-cancelled", [&] { return !m_tray->Recorder().IsRecording(); });
    EXPECT_EQ(MacroCount(), 0u);
    EXPECT_TRUE(m_tray->Recorder().Events().empty());
    EXPECT_EQ(KeyRecord(0x02).type, before.type);
    EXPECT_NE(Dump().find(L"recording mode 1"), std::wstring::npos);
    EXPECT_EQ(Light(0, kLedRecording).on, 0u);
    Xdotool(L"key c");
    PumpFor(300);
    EXPECT_TRUE(m_tray->Recorder().Events().empty()) << "no input is taken after the cancel";
}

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
#include "tests/support/DevSimCalls.h"
#include "tests/support/RealInput.h"

#include <wtsapi32.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The report is zeroed first, so fields the recorder might read beyond these hold a known value.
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

// Builds an expected event for a key or a button; for a button, code is the raw button flag and
// flags is the button data.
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
    // Lists of different length are unequal, and checking that first lets one index serve both.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].delayMs != b[i].delayMs)
            return false;
    return true;
}

bool SameRecord(const DeviceAssignment& a, const DeviceAssignment& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Writes the events out as {kind,code,flags} for the message of a failed check.
std::wstring Describe(const std::vector<DeviceMacroEvent>& events)
{
    std::wstring text;
    for (const DeviceMacroEvent& e : events)
        text +=
            L"{" + std::to_wstring(e.kind) + L"," + std::to_wstring(e.code) + L"," + std::to_wstring(e.flags) + L"} ";
    return text;
}

// Runs a program of the build and waits for it; true when it ended with exit code 0. A program of the X host (by its
// Z: path) is only started: Wine hands out no handles for it (see RunXdotool).
bool RunAndWait(std::wstring command)
{
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    if (!process.hProcess)
        return true;
    DWORD code = 1;
    if (WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0;
}

bool DevSimCtl(const std::wstring& arguments)
{
    return RunAndWait(L"\"" + std::wstring(VESK_DIST_DIR) + L"\\devsimctl.exe\" " + arguments);
}

// The whole X display as build/screenshots/<name>.png (the on-screen display is a layered window: the display
// shows it as a person sees it); true once the picture is written.
bool SaveScreenshot(const std::wstring& name)
{
    const std::wstring file = std::wstring(VESK_DIST_DIR) + L"\\..\\screenshots\\" + name + L".png";
    CreateDirectoryW(file.substr(0, file.rfind(L'\\')).c_str(), nullptr);
    DeleteFileW(file.c_str());
    std::wstring path = file.substr(2);  // the Z: drive is the X host's root
    std::replace(path.begin(), path.end(), L'\\', L'/');
    if (!RunAndWait(L"Z:\\usr\\bin\\import -window root \"" + path + L"\""))
        return false;
    // ImageMagick writes the file when it has the picture, and the name first: wait for a size that holds.
    LONGLONG last = -1;
    return PumpUntil(
        [&] {
            WIN32_FILE_ATTRIBUTE_DATA data{};
            if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data))
                return false;
            const LONGLONG size = (LONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
            const bool settled = size > 0 && size == last;
            last = size;
            return settled;
        },
        10000);
}

// Another program of the prefix with the keyboard focus, as when a person records on the fly: Notepad, which
// keeps what is typed into it.
class CTypingProgram {
public:
    CTypingProgram() = default;
    CTypingProgram(const CTypingProgram&) = delete;
    CTypingProgram& operator=(const CTypingProgram&) = delete;
    ~CTypingProgram()
    {
        if (m_process.hProcess)
            TerminateProcess(m_process.hProcess, 0);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }

    // Started, its window found and focused; false when any of that failed.
    bool Start()
    {
        STARTUPINFOW startup{sizeof startup};
        std::wstring command = L"notepad.exe";
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &m_process))
            return false;
        WaitForInputIdle(m_process.hProcess, 10000);
        if (!PumpUntil([&] { return (m_window = FindWindowOf(m_process.dwProcessId)) != nullptr; }, 10000))
            return false;
        m_edit = FindWindowExW(m_window, nullptr, L"Edit", nullptr);
        return m_edit && FocusWindow(m_window) && PumpUntil([&] { return IsFocused(); }, 3000);
    }
    // What was typed into it.
    std::wstring Text() const
    {
        wchar_t text[256] = {};
        SendMessageTimeoutW(m_edit, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
        return text;
    }

private:
    static HWND FindWindowOf(DWORD processId)
    {
        struct Search {
            DWORD processId;
            HWND found;
        } search{processId, nullptr};
        EnumWindows(
            [](HWND window, LPARAM lp) -> BOOL {
                auto* s = reinterpret_cast<Search*>(lp);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner != s->processId || !IsWindowVisible(window))
                    return TRUE;
                s->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    bool IsFocused() const
    {
        GUITHREADINFO info{sizeof info};
        return GetGUIThreadInfo(0, &info) && info.hwndFocus == m_edit;
    }

    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
    HWND m_edit = nullptr;
};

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
    ComPtr<IMacroCollection> Macros(Model model = Model::WirelessMouse)
    {
        ComPtr<IMacroCollection> macros;
        (void)GetFeature(Device(model).Get(), macros);
        return macros;
    }
    GUID AddMacro(const wchar_t* name, Model model = Model::WirelessMouse)
    {
        ComPtr<IDeviceMacro> macro;
        GUID id{};
        EXPECT_HRESULT_SUCCEEDED(Macros(model)->CreateMacro(macro.GetAddressOf()));
        EXPECT_HRESULT_SUCCEEDED(macro->SetName(name));
        EXPECT_HRESULT_SUCCEEDED(macro->GetId(&id));
        return id;
    }
    // The macro of that name on the device, with its events and id; false when there is none.
    bool FindMacro(const wchar_t* name, std::vector<DeviceMacroEvent>& events, GUID& id,
                   Model model = Model::WirelessMouse)
    {
        ComPtr<IDeviceMacro> macro;
        CString candidate;
        for (DWORD i = 0; SUCCEEDED(Macros(model)->GetMacro(i, macro.GetAddressOf())); ++i) {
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
    DWORD MacroCount(Model model = Model::WirelessMouse)
    {
        ComPtr<IMacroCollection> macros = Macros(model);
        ComPtr<IDeviceMacro> macro;
        DWORD n = 0;
        while (macros && SUCCEEDED(macros->GetMacro(n, macro.GetAddressOf())))
            ++n;
        return n;
    }
    // The profile's record of that key; the active profile's without a profile.
    DeviceAssignment KeyRecord(DWORD keyId, Model model = Model::WirelessMouse, IDeviceProfile* profile = nullptr)
    {
        ComPtr<IDeviceProfile> active;
        ComPtr<IKeyAssignments> keys;
        std::array<DeviceAssignment, 64> records{};
        DWORD count = static_cast<DWORD>(records.size());
        DeviceAssignment* buffer = records.data();
        ComPtr<IProfileManager> manager = Profiles(model);
        if (!profile && manager && SUCCEEDED(manager->GetActiveProfile(active.GetAddressOf())))
            profile = active.Get();
        if (!GetFeature(profile, keys) || FAILED(keys->GetAssignments(&count, &buffer)))
            return {};
        for (DWORD i = 0; i < count; ++i)
            if (records[i].id == keyId)
                return records[i];
        return {};
    }
    // The recording mode the stand-in holds for the model's mouse (0 before anything set one).
    DWORD RecordingMode(Model model)
    {
        const std::wstring dump = Dump();
        const size_t mouse = dump.find(model == Model::WiredMouse ? L"mouse 1 (" : L"mouse 0 (");
        const size_t mode = dump.find(L"recording mode ", mouse);
        return mode == std::wstring::npos ? 0xFFFFFFFF : static_cast<DWORD>(std::stoul(dump.substr(mode + 15)));
    }
};

TEST_F(TrayMacroTest, TheNextNameFollowsTheLargestNewMacroNumber)
{
    struct Case {
        std::vector<const wchar_t*> names;
        const wchar_t* expected;
    };
    // The new number is the largest found plus one, compared as a number: 3 and 12 give 13. A
    // space before the digits is accepted, but the name must begin with "New Macro", so "My New
    // Macro5" does not count. With no number the result is 1, and one too large for an int ends at
    // 2147483647 instead of wrapping to a negative value.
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
        // Removes the macros of the case before, whose numbers would otherwise count here too.
        ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
        for (const wchar_t* name : c.names)
            AddMacro(name);
        EXPECT_STREQ(CDeviceManager().GetNextMacroName(), c.expected);
    }
}

TEST_F(TrayMacroTest, FinishingKeepsTheMacroOnAModelWithoutTheRecordingLightAndReportsARefusedKey)
{
    const std::vector<DeviceMacroEvent> events = {Event(kMacroKey, 0x1E, 0), Pause(50), Event(kMacroKey, 0x1E, 1)};
    // Makes the lights unavailable, as on a model that has none. Finishing must still store the
    // macro and put it on the key, as the checks below show.
    Fail(L"ILedCollection");
    EXPECT_TRUE(CDeviceManager().FinishRecording(events, 0, 0x02));
    std::vector<DeviceMacroEvent> stored;
    GUID id{};
    ASSERT_TRUE(FindMacro(L"New Macro1", stored, id));
    EXPECT_TRUE(Same(stored, events));
    EXPECT_EQ(KeyRecord(0x02).type, static_cast<DWORD>(kAssignMacro));

    // The key is not among the device's keys, so the assignment is refused and the call returns
    // false.
    EXPECT_FALSE(CDeviceManager().FinishRecording(events, 0, 0x7777)) << "no such key";
}

TEST_F(TrayMacroTest, ARefusedRecordingLeavesNoMacroBehindAndTheKeyAsItWas)
{
    const std::vector<DeviceMacroEvent> events = {Event(kMacroKey, 0x1E, 0), Pause(50), Event(kMacroKey, 0x1E, 1)};
    // One event more than the stand-in's mouse holds: refused by the device itself.
    std::vector<DeviceMacroEvent> tooLong(4097, Event(kMacroKey, 0x1E, 0));
    struct Case {
        const char* name;
        const wchar_t* failure;
        const std::vector<DeviceMacroEvent>& events;
        DWORD keyId;
    };
    const Case cases[] = {
        {"the events refused", L"IDeviceMacro::SetEvents", events, 0x02},
        {"more events than the mouse holds", nullptr, tooLong, 0x02},
        {"the name refused", L"IDeviceMacro::SetName", events, 0x02},
        {"the key refused", L"IKeyAssignments::SetAssignments", events, 0x02},
        {"a key the profile does not have", nullptr, events, 0x7777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
        const GUID kept = AddMacro(L"Kept");
        ASSERT_TRUE(CDeviceManager().AssignMacroToButton(&kept, 0, 0x02));
        const DeviceAssignment before = KeyRecord(0x02);
        ASSERT_HRESULT_SUCCEEDED(m_control->SetFailure(L"IRecordingMode::SetMode", 0));
        if (c.failure)
            Fail(c.failure, 1);
        EXPECT_FALSE(CDeviceManager().FinishRecording(c.events, 0, c.keyId));
        EXPECT_EQ(MacroCount(), 1u) << "only the macro that was there before";
        std::vector<DeviceMacroEvent> stored;
        GUID id{};
        EXPECT_TRUE(FindMacro(L"Kept", stored, id));
        EXPECT_TRUE(SameRecord(KeyRecord(0x02), before)) << "the key keeps its macro";
        EXPECT_EQ(RecordingMode(Model::WirelessMouse), static_cast<DWORD>(kRecordingEnd));
        EXPECT_EQ(Light(0, kLedRecording).on, 0u);
        m_control->ClearFailures();
    }
}

TEST_F(TrayMacroTest, ARecordingWithoutInputSavesNothing)
{
    const GUID kept = AddMacro(L"Kept");
    ASSERT_TRUE(CDeviceManager().AssignMacroToButton(&kept, 0, 0x02));
    const DeviceAssignment before = KeyRecord(0x02);
    ASSERT_TRUE(CDeviceManager().StartRecordingIndicator());
    CDevSimCalls calls(m_control.Get());
    calls.Clear();
    EXPECT_TRUE(CDeviceManager().FinishRecording({}, 0, 0x02)) << "nothing to save is no failure";
    EXPECT_FALSE(calls.Called(L"IMacroCollection::CreateMacro")) << calls.Narrow();
    EXPECT_FALSE(calls.Called(L"IKeyAssignments::SetAssignments"));
    EXPECT_EQ(MacroCount(), 1u);
    EXPECT_TRUE(SameRecord(KeyRecord(0x02), before));
    EXPECT_EQ(RecordingMode(Model::WirelessMouse), static_cast<DWORD>(kRecordingEnd));
    EXPECT_EQ(Light(0, kLedRecording).on, 0u);
}

TEST_F(TrayMacroTest, AMacroGoesOnAKeyOfANamedProfileInAnyLetterCaseWithoutActivatingIt)
{
    SetName(3, L"profile 3");  // a later profile that differs only in case
    const GUID id = AddMacro(L"Mine");
    CDevSimCalls calls(m_control.Get());
    calls.Clear();
    CDeviceManager client;
    ASSERT_TRUE(client.AssignMacroToProfileButton(L"PROFILE 3", &id, 0, 0x02));
    const DeviceAssignment record = KeyRecord(0x02, Model::WirelessMouse, Profile(2).Get());
    EXPECT_EQ(record.type, static_cast<DWORD>(kAssignMacro));
    EXPECT_TRUE(IsEqualGUID(GetAssignmentId(record, 12), id));
    EXPECT_EQ(GetAssignmentByte(record, 28), 1);
    EXPECT_NE(KeyRecord(0x02, Model::WirelessMouse, Profile(3).Get()).type, static_cast<DWORD>(kAssignMacro))
        << "only the first match in device order";
    EXPECT_EQ(ActiveName(), L"Profile 1");
    EXPECT_FALSE(calls.Called(L"IProfileManager::SetActiveProfile")) << calls.Narrow();

    const GUID unknown = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    EXPECT_FALSE(client.AssignMacroToProfileButton(L"Profile 3", &unknown, 0, 0x03)) << "not a macro of the mouse";
    EXPECT_FALSE(client.AssignMacroToProfileButton(L"Nobody", &id, 0, 0x03));
    EXPECT_NE(KeyRecord(0x03, Model::WirelessMouse, Profile(2).Get()).type, static_cast<DWORD>(kAssignMacro));
}

// The tray's hidden window in this process, the mouse's recording events raised by devsimctl from another
// process, and the keys typed into another program that has the focus.
class TrayRecorderDesktop : public TrayMacroTest {
protected:
    void SetUp() override
    {
        TrayMacroTest::SetUp();
        m_tray = new CMirtSysTrayDlg;  // deletes itself when its window goes
        m_tray->SetProgramFolder(VESK_DIST_DIR);
        ASSERT_TRUE(m_tray->Create(IDD_MIRTSYSTRAY_DIALOG));
        m_hwnd = m_tray->m_hWnd;
        ASSERT_TRUE(m_typing.Start()) << "Notepad started with the focus";
        PumpMessagesFor(300);
    }
    void TearDown() override
    {
        if (IsWindow(m_hwnd))
            SendMessageW(m_hwnd, WM_COMMAND, ID_CLOSE_TRAY_ICON, 0);
        TrayMacroTest::TearDown();
    }
    // Raises a recording event from another process and waits until the tray has taken it.
    void Raise(const std::wstring& event, const std::function<bool()>& taken)
    {
        ASSERT_TRUE(DevSimCtl(L"event " + event));
        ASSERT_TRUE(PumpUntil(taken, 3000)) << "the tray took " << CString(event.c_str()).Str().c_str();
    }
    // Raises an event the tray is to leave alone, and gives it the time to arrive.
    void RaiseIgnored(const std::wstring& event)
    {
        ASSERT_TRUE(DevSimCtl(L"event " + event));
        PumpMessagesFor(300);
    }
    // Types the keys into the other program and waits until the recorder holds that many events.
    void Type(const std::wstring& keys, size_t events)
    {
        ASSERT_TRUE(RunXdotool(L"key --delay 60 " + keys));
        EXPECT_TRUE(PumpUntil([&] { return m_tray->Recorder().Events().size() >= events; }, 3000))
            << Describe(m_tray->Recorder().Events());
        PumpMessagesFor(200);
    }
    // The calls that changed something on the model's mouse: recording mode, lights, macros, keys, activation.
    std::vector<std::wstring> WritesTo(const wchar_t* model)
    {
        std::vector<std::wstring> writes;
        for (const std::wstring& line : CDevSimCalls(m_control.Get()).Lines()) {
            if (line.rfind(std::wstring(model) + L" ", 0) != 0)
                continue;
            for (const wchar_t* method :
                 {L"SetMode", L"TurnOn", L"TurnOff", L"SetColor", L"SetEffect", L"SetBrightness", L"CreateMacro",
                  L"DeleteMacro", L"SetEvents", L"SetAssignments", L"SetActiveProfile"})
                if (CDevSimCalls::IsCallOf(line, method))
                    writes.push_back(line);
        }
        return writes;
    }
    static std::string Narrow(const std::vector<std::wstring>& lines)
    {
        std::string out;
        for (const std::wstring& line : lines) {
            for (wchar_t c : line)
                out += c < 0x80 ? static_cast<char>(c) : '?';
            out += '\n';
        }
        return out;
    }
    // "a b" as the recorder takes it: each key down and up, with a pause before every event but the first.
    void ExpectTypedAB(const std::vector<DeviceMacroEvent>& stored)
    {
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
    }

    CMirtSysTrayDlg* m_tray = nullptr;
    HWND m_hwnd = nullptr;
    CTypingProgram m_typing;
};

TEST_F(TrayRecorderDesktop, ACompletedRecordingBecomesTheNextNewMacroOnTheReportedKey)
{
    AddMacro(L"New Macro3");
    Raise(L"record-started", [&] { return m_tray->Recorder().IsRecording(); });
    EXPECT_EQ(RecordingMode(Model::WirelessMouse), static_cast<DWORD>(kRecordingBegin));
    EXPECT_EQ(Light(0, kLedRecording).on, 1u);

    Type(L"a b", 7);
    EXPECT_EQ(m_typing.Text(), L"ab") << "the keys went to the other program";
    Raise(L"record-stopped", [&] { return !m_tray->Recorder().IsRecording(); });
    EXPECT_EQ(Light(0, kLedRecording).effect, static_cast<DWORD>(kEffectBlink)) << "waiting for the key";
    Raise(L"record-completed 0 2", [&] { return MacroCount() == 2; });

    std::vector<DeviceMacroEvent> stored;
    GUID id{};
    ASSERT_TRUE(FindMacro(L"New Macro4", stored, id));
    ExpectTypedAB(stored);
    const DeviceAssignment record = KeyRecord(0x02);
    EXPECT_EQ(record.type, static_cast<DWORD>(kAssignMacro));
    EXPECT_TRUE(IsEqualGUID(GetAssignmentId(record, 12), id));
    EXPECT_EQ(GetAssignmentByte(record, 28), 1);
    EXPECT_EQ(RecordingMode(Model::WirelessMouse), static_cast<DWORD>(kRecordingEnd));
    EXPECT_EQ(Light(0, kLedRecording).on, 0u);
    EXPECT_TRUE(m_tray->Recorder().Events().empty());
}

TEST_F(TrayRecorderDesktop, EachMouseRecordsOntoItselfAndLeavesTheOtherAlone)
{
    struct Row {
        const char* name;
        std::initializer_list<Model> attached;
        const wchar_t* recording;  // devsimctl's name of the model that records
        Model model;
        int productId;
        const wchar_t* other;  // the other mouse's name in the call log, or null
        Model otherModel;
    };
    const Row rows[] = {
        {"the wired mouse beside the wireless one",
         {Model::WirelessMouse, Model::WiredMouse},
         L"wired",
         Model::WiredMouse,
         kWiredId,
         L"wireless",
         Model::WirelessMouse},
        {"the wireless mouse beside the wired one",
         {Model::WirelessMouse, Model::WiredMouse},
         L"wireless",
         Model::WirelessMouse,
         kWirelessId,
         L"wired",
         Model::WiredMouse},
        {"the dock beside the wired mouse",
         {Model::ChargingDock, Model::WiredMouse},
         L"dock",
         Model::ChargingDock,
         kDockId,
         L"wired",
         Model::WiredMouse},
        {"the wired mouse beside the dock",
         {Model::ChargingDock, Model::WiredMouse},
         L"wired",
         Model::WiredMouse,
         kWiredId,
         L"dock",
         Model::ChargingDock},
        // The wireless mouse reached both by itself and through its dock raises each event twice: one macro.
        {"the wireless mouse also reached through its dock",
         {Model::WirelessMouse, Model::ChargingDock},
         L"wireless",
         Model::WirelessMouse,
         0,
         nullptr,
         Model::WiredMouse},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
        AttachOnly(row.attached);
        PumpMessagesFor(200);
        const std::wstring model = row.recording;
        const DeviceAssignment otherBefore = KeyRecord(0x02, row.otherModel);
        CDevSimCalls(m_control.Get()).Clear();

        Raise(model + L" record-started", [&] { return m_tray->Recorder().IsRecording(); });
        if (row.productId) {
            EXPECT_EQ(m_tray->Recorder().GetProductId(), row.productId);
        }
        EXPECT_EQ(RecordingMode(row.model), static_cast<DWORD>(kRecordingBegin));
        EXPECT_EQ(Light(0, kLedRecording, row.model).on, 1u) << "its own light";
        Type(L"a b", 7);
        EXPECT_TRUE(m_typing.Text().size() >= 2 && m_typing.Text().substr(m_typing.Text().size() - 2) == L"ab");
        Raise(model + L" record-stopped", [&] { return !m_tray->Recorder().IsRecording(); });
        EXPECT_EQ(Light(0, kLedRecording, row.model).effect, static_cast<DWORD>(kEffectBlink));
        Raise(model + L" record-completed 0 2", [&] { return !m_tray->Recorder().IsInProgress(); });
        PumpMessagesFor(300);  // a second copy of the event, if any, has arrived

        ASSERT_EQ(MacroCount(row.model), 1u);
        std::vector<DeviceMacroEvent> stored;
        GUID id{};
        ASSERT_TRUE(FindMacro(L"New Macro1", stored, id, row.model));
        ExpectTypedAB(stored);
        const DeviceAssignment record = KeyRecord(0x02, row.model);
        EXPECT_EQ(record.type, static_cast<DWORD>(kAssignMacro));
        EXPECT_TRUE(IsEqualGUID(GetAssignmentId(record, 12), id));
        EXPECT_EQ(RecordingMode(row.model), static_cast<DWORD>(kRecordingEnd));
        EXPECT_EQ(Light(0, kLedRecording, row.model).on, 0u);
        const CDevSimCalls calls(m_control.Get());
        const std::vector<std::wstring> activations = calls.CallsOf(L"IProfileManager::SetActiveProfile");
        // The mouse reached twice takes it through whichever route raised the event first.
        const std::vector<std::wstring> routes =
            row.productId ? std::vector<std::wstring>{model} : std::vector<std::wstring>{L"wireless", L"dock"};
        EXPECT_TRUE(std::any_of(activations.begin(), activations.end(),
                                [&](const std::wstring& line) {
                                    return std::any_of(routes.begin(), routes.end(), [&](const std::wstring& route) {
                                        return line.rfind(route + L" ", 0) == 0;
                                    });
                                }))
            << "its profile is activated again\n"
            << calls.Narrow();
        if (!row.other)
            continue;
        EXPECT_EQ(MacroCount(row.otherModel), 0u);
        EXPECT_TRUE(SameRecord(KeyRecord(0x02, row.otherModel), otherBefore));
        EXPECT_EQ(RecordingMode(row.otherModel), 0u) << "never put into recording mode";
        EXPECT_EQ(WritesTo(row.other), std::vector<std::wstring>{}) << Narrow(WritesTo(row.other));
    }
}

TEST_F(TrayRecorderDesktop, AnotherMousesEventsAndUnplugDoNotDisturbARecording)
{
    AttachOnly({Model::WirelessMouse, Model::WiredMouse});
    PumpMessagesFor(200);
    const DeviceAssignment wirelessKey = KeyRecord(0x03, Model::WirelessMouse);
    CDevSimCalls(m_control.Get()).Clear();
    Raise(L"wired record-started", [&] { return m_tray->Recorder().IsRecording(); });
    Type(L"a", 3);

    for (const wchar_t* event : {L"wireless record-started", L"wireless record-stopped", L"wireless record-cancelled",
                                 L"wireless record-completed 0 3"}) {
        SCOPED_TRACE(testing::Message() << event);
        RaiseIgnored(event);
        EXPECT_TRUE(m_tray->Recorder().IsRecording());
        EXPECT_EQ(m_tray->Recorder().GetProductId(), kWiredId);
        EXPECT_EQ(m_tray->Recorder().Events().size(), 3u);
        EXPECT_EQ(Light(0, kLedRecording, Model::WiredMouse).on, 1u);
    }
    // The wireless mouse pulled out: the wired mouse's recording goes on.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(static_cast<DWORD>(Model::WirelessMouse), FALSE));
    PumpMessagesFor(200);
    EXPECT_TRUE(m_tray->Recorder().IsRecording());
    const std::vector<std::wstring> wirelessWrites = WritesTo(L"wireless");
    Type(L"b", 7);
    Raise(L"wired record-completed 0 2", [&] { return !m_tray->Recorder().IsInProgress(); });

    std::vector<DeviceMacroEvent> stored;
    GUID id{};
    ASSERT_TRUE(FindMacro(L"New Macro1", stored, id, Model::WiredMouse));
    ExpectTypedAB(stored);
    EXPECT_TRUE(IsEqualGUID(GetAssignmentId(KeyRecord(0x02, Model::WiredMouse), 12), id));
    EXPECT_EQ(RecordingMode(Model::WiredMouse), static_cast<DWORD>(kRecordingEnd));
    EXPECT_EQ(Light(0, kLedRecording, Model::WiredMouse).on, 0u);

    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(static_cast<DWORD>(Model::WirelessMouse), TRUE));
    EXPECT_EQ(MacroCount(Model::WirelessMouse), 0u);
    EXPECT_TRUE(SameRecord(KeyRecord(0x03, Model::WirelessMouse), wirelessKey));
    EXPECT_EQ(RecordingMode(Model::WirelessMouse), 0u);
    EXPECT_EQ(wirelessWrites, std::vector<std::wstring>{}) << Narrow(wirelessWrites);
}

TEST_F(TrayRecorderDesktop, ARecordingEndsOnItsOwnMouse)
{
    struct Case {
        const char* name;
        std::function<void()> end;
        bool reachable;  // the mouse is still there to take the end of its recording
    };
    const Case cases[] = {
        {"cancelled by the mouse", [&] { ASSERT_TRUE(DevSimCtl(L"event wired record-cancelled")); }, true},
        {"the session locked", [&] { SendMessageW(m_hwnd, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0); }, true},
        {"the mouse pulled out",
         [&] { ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(static_cast<DWORD>(Model::WiredMouse), FALSE)); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
        AttachOnly({Model::WirelessMouse, Model::WiredMouse});
        SendMessageW(m_hwnd, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
        PumpMessagesFor(200);
        CDevSimCalls(m_control.Get()).Clear();
        Raise(L"wired record-started", [&] { return m_tray->Recorder().IsRecording(); });
        Type(L"a", 3);
        c.end();
        ASSERT_TRUE(PumpUntil([&] { return !m_tray->Recorder().IsInProgress(); }, 3000));
        EXPECT_TRUE(m_tray->Recorder().Events().empty());
        if (c.reachable) {
            EXPECT_EQ(RecordingMode(Model::WiredMouse), static_cast<DWORD>(kRecordingEnd));
            EXPECT_EQ(Light(0, kLedRecording, Model::WiredMouse).on, 0u);
        }
        EXPECT_EQ(MacroCount(Model::WiredMouse), 0u);
        EXPECT_EQ(RecordingMode(Model::WirelessMouse), 0u);
        EXPECT_EQ(WritesTo(L"wireless"), std::vector<std::wstring>{}) << Narrow(WritesTo(L"wireless"));
    }
}

TEST_F(TrayRecorderDesktop, ARecordingTheMouseRefusesLeavesNothingAndTheUserIsTold)
{
    const DeviceAssignment before = KeyRecord(0x02);
    Raise(L"record-started", [&] { return m_tray->Recorder().IsRecording(); });
    Type(L"a", 3);
    ASSERT_TRUE(DevSimCtl(L"fail SetEvents once"));
    Raise(L"record-completed 0 2", [&] { return !m_tray->Recorder().IsInProgress(); });

    EXPECT_EQ(MacroCount(), 0u) << "no empty macro left behind";
    EXPECT_TRUE(SameRecord(KeyRecord(0x02), before));
    EXPECT_EQ(RecordingMode(Model::WirelessMouse), static_cast<DWORD>(kRecordingEnd));
    EXPECT_EQ(Light(0, kLedRecording).on, 0u);
    CTextOsdWindow& notice = m_tray->Osd()->TextWindow();
    EXPECT_TRUE(PumpUntil(
        [&] {
            return notice.IsWindowVisible() &&
                   wcscmp(notice.GetText(), L"The recording could not be saved on the mouse") == 0;
        },
        3000));
    PumpMessagesFor(200);
    EXPECT_TRUE(SaveScreenshot(L"tray_recording_not_saved"));
}

TEST_F(TrayRecorderDesktop, ARecordingWithoutInputLeavesTheKeyAsItWas)
{
    const GUID kept = AddMacro(L"Kept");
    ASSERT_TRUE(CDeviceManager().AssignMacroToButton(&kept, 0, 0x02));
    const DeviceAssignment before = KeyRecord(0x02);
    Raise(L"record-started", [&] { return m_tray->Recorder().IsRecording(); });
    Raise(L"record-completed 0 2", [&] { return !m_tray->Recorder().IsInProgress(); });
    EXPECT_EQ(MacroCount(), 1u);
    EXPECT_TRUE(SameRecord(KeyRecord(0x02), before));
    EXPECT_EQ(RecordingMode(Model::WirelessMouse), static_cast<DWORD>(kRecordingEnd));
    EXPECT_EQ(Light(0, kLedRecording).on, 0u);
    PumpMessagesFor(300);
    EXPECT_FALSE(m_tray->Osd()->TextWindow().IsWindowVisible()) << "nothing went wrong";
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
    EXPECT_EQ(RecordingMode(Model::WirelessMouse), static_cast<DWORD>(kRecordingEnd));
    EXPECT_EQ(Light(0, kLedRecording).on, 0u);
    RunXdotool(L"key c");
    PumpMessagesFor(300);
    EXPECT_TRUE(m_tray->Recorder().Events().empty()) << "no input is taken after the cancel";
}

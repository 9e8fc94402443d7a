// The write path as a user meets it when the mouse fails: the real main window over the real device layer and the
// stand-in service, every change made with real clicks, and a table of cases: each service method a write calls,
// failing once and always, under the kind of change it writes (a setting, a button, a light, a name, a link,
// stages). A failure shows "Writing to device failed" with Apply enabled, and OK keeps the window open; once the
// failure is gone, Apply writes everything. Nothing is ever shown as written that the stand-in does not hold.
#include <windows.h>

#include <functional>
#include <span>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "MirtApp/MainWindowItemIds.h"
#include "MirtApp/MainWindowTimers.h"
#include "MirtApp/pages/ProfilePage.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/base/ItemIdTable.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/XListCtrl.h"
#include "model/device/DeviceDataMaps.h"
#include "model/service/DeviceService.h"
#include "platform/ComPtr.h"
#include "tests/mirtapp/AssignmentPageSupport.h"
#include "tests/mirtapp/ProfilePageSupport.h"
#include "tests/mirtapp/StandInDump.h"
#include "tests/support/DevSimCalls.h"

using namespace mainwnd_ids;
using DeviceTable::Model;

namespace {

constexpr DWORD kSettleMs = 15000;

// What a failing call does to the write: it fails (shown, nothing counted as written), or it loses nothing (a call
// that only spares an unchanged value, or a list the configuration has nothing in).
enum class Outcome {
    Fails,
    Written
};

struct FaultCase {
    const wchar_t* method;
    bool always;
    Outcome outcome = Outcome::Fails;
};

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

class WriteFaultsDesktop : public ProfilePageDesktop {
protected:
    // A change of one kind, made with real clicks; each call changes the value again, so that every case has an
    // edit to write. written: the stand-in holds what the configuration holds for it.
    using Change = std::function<void()>;
    using Written = std::function<bool()>;

    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_DevSimControl, nullptr, CLSCTX_INPROC_SERVER,
                                               __uuidof(IDevSimControl), m_control.GetVoidAddress())));
    }
    void TearDown() override
    {
        (void)m_control->ClearFailures();
        ProfilePageDesktop::TearDown();
    }

    // The main window over the model, its status polls stopped: they would take a failure meant for the write.
    void Start(Model model)
    {
        ASSERT_TRUE(Open(model));
        m_window->KillTimer(kStatusTimer);
        ASSERT_TRUE(Settle());
    }
    bool Settle()
    {
        for (DWORD waited = 0; waited < kSettleMs; waited += 50) {
            if (!m_window->IsWriting() && !m_devicePtr->IsBusy() && m_window->ServiceThreads().GetThreadCount() == 0 &&
                !m_window->ServiceThreads().IsStatusPollRunning())
                return true;
            PumpFor(50);
        }
        return false;
    }
    // A control of a page, bound by the window or not.
    CGUIItem* PageControl(size_t page, const wchar_t* name) const
    {
        return m_window->Collection(page).FindItem(GetItemIdByName(name));
    }
    bool ApplyEnabled() const
    {
        CGUIItem* apply = Item(COLL_MAIN, BUTTON_APPLY);
        return apply != nullptr && ::IsWindowEnabled(apply->m_hItemWnd) != FALSE;
    }
    std::wstring Heading()
    {
        PumpFor(100);  // the panel's thread takes the heading it was posted
        std::wstring heading;
        int percent = 0;
        return ProgressPanelState(Item(COLL_MAIN, PROG_PANEL_ITEM_MAINPAGE), heading, percent) ? heading : L"";
    }
    void ExpectFailureShown()
    {
        EXPECT_EQ(Heading(), L"Writing to device failed");
        EXPECT_TRUE(m_window->IsChanged());
        EXPECT_TRUE(ApplyEnabled());
    }
    void ExpectWritten(const Written& written)
    {
        EXPECT_FALSE(m_window->IsChanged());
        EXPECT_FALSE(ApplyEnabled());
        EXPECT_TRUE(written()) << Narrow(DumpOfMouse(m_control.Get(), m_model));
    }
    void Fail(const wchar_t* method, LONG count) { ASSERT_TRUE(SUCCEEDED(m_control->SetFailure(method, count))); }

    void RunCases(std::span<const FaultCase> cases, const Change& change, const Written& written);
    void RunCase(const FaultCase& c, const Change& change, const Written& written);

    ComPtr<IDevSimControl> m_control;
    const wchar_t* m_failureShot = nullptr;  // the screenshot of the first failure shown, when set
};

// A failure that is injected before the change meets whatever the change itself asks of the device (the lighting
// page's preview) as well; one injected once is injected after it, so that the write is what meets it.
void WriteFaultsDesktop::RunCase(const FaultCase& c, const Change& change, const Written& written)
{
    SCOPED_TRACE(Narrow(c.method) + (c.always ? " always" : " once"));
    if (c.always)
        Fail(c.method, -1);
    change();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(m_window->IsChanged()) << "the change is an edit";
    if (!c.always)
        Fail(c.method, 1);
    const CDevSimCalls calls(m_control.Get());
    calls.Clear();
    Click(Item(COLL_MAIN, BUTTON_APPLY));
    ASSERT_TRUE(Settle());
    bool failedCall = false;
    std::wstring ofMethod;
    for (const std::wstring& line : calls.CallsOf(c.method)) {
        failedCall = failedCall || line.ends_with(L"= 0x80004005");
        ofMethod += line + L"\n";
    }
    EXPECT_TRUE(failedCall) << "the write met the failure\n" << Narrow(ofMethod);
    if (c.outcome == Outcome::Fails) {
        ExpectFailureShown();
        if (m_failureShot != nullptr) {
            EXPECT_TRUE(SaveWindowPng(m_window->GetSafeHwnd(), ScreenshotPath(std::exchange(m_failureShot, nullptr))));
        }
        if (c.always) {
            Click(Item(COLL_MAIN, BUTTON_OK));
            ASSERT_TRUE(Settle());
            EXPECT_TRUE(m_window->IsWindowVisible()) << "OK keeps the window open";
            ExpectFailureShown();
        }
        ASSERT_TRUE(SUCCEEDED(m_control->ClearFailures()));
        calls.Clear();
        Click(Item(COLL_MAIN, BUTTON_APPLY));
        ASSERT_TRUE(Settle());
        for (const std::wstring& line : calls.Lines())
            EXPECT_FALSE(line.ends_with(L"= 0x80004005")) << "a call of the write after the failure\n" << Narrow(line);
    }
    ASSERT_TRUE(SUCCEEDED(m_control->ClearFailures()));
    ExpectWritten(written);
}

void WriteFaultsDesktop::RunCases(std::span<const FaultCase> cases, const Change& change, const Written& written)
{
    for (const FaultCase& c : cases) {
        RunCase(c, change, written);
        if (HasFatalFailure())
            return;
    }
}

DWORD RateCode(int32_t index)
{
    return index == 2 ? kRate1000Hz : index == 1 ? kRate500Hz : kRate125Hz;
}

// --- A setting ----------------------------------------------------------------------------------------------------

class SettingFaultsDesktop : public WriteFaultsDesktop {
protected:
    // The polling rate between 1000 and 125 Hz, and acceleration on and off.
    void ChangeSetting()
    {
        const bool fast = m_config->GetPollingRate(nullptr) == 2;
        Click(PageControl(COLL_ADJUST_PERFORMANCE, fast ? L"BUTTON_RATE1" : L"BUTTON_RATE3"));
        Click(PageControl(COLL_ADJUST_PERFORMANCE, L"BUTTON_ENABLEACCELERATION"));
    }
    bool SettingWritten()
    {
        const DeviceView device = ReadDeviceView(m_control.Get(), m_model);
        return device.pollingCode == RateCode(m_config->GetPollingRate(nullptr)) &&
               device.accelerationOn == m_config->GetAccelerationEnabled(nullptr);
    }
    void Run(std::span<const FaultCase> cases)
    {
        Start(Model::WirelessMouse);
        Click(Item(COLL_MAIN, BUTTON_ADJUSTPERFORMANCE));
        RunCases(
            cases, [this] { ChangeSetting(); }, [this] { return SettingWritten(); });
    }
};

// Finding the mouse and writing the profile list: after a failed enumeration the same mouse is written to again.
TEST_F(SettingFaultsDesktop, FindingTheMouseAndTheProfileList)
{
    static constexpr FaultCase cases[] = {
        {L"IDeviceService::GetDevice", false},
        {L"IDeviceService::GetDevice", true},
        {L"IDevice::GetInfo", false},
        {L"IDevice::GetInfo", true},
        {L"IDevice::GetFeature", false},
        {L"IDevice::GetFeature", true},
        {L"IProfileManager::SetActiveProfile", false},
        {L"IProfileManager::SetActiveProfile", true},
        // No macros: a failed walk of the device's macros leaves nothing unwritten.
        {L"IMacroCollection::GetMacro", false, Outcome::Written},
        {L"IMacroCollection::GetMacro", true, Outcome::Written},
    };
    Run(cases);
    if (HasFatalFailure())
        return;
    // With the mouse well again, OK writes and closes.
    ChangeSetting();
    Click(Item(COLL_MAIN, BUTTON_OK));
    ASSERT_TRUE(Settle());
    PumpFor(200);
    EXPECT_FALSE(m_window->IsWindowVisible());
    EXPECT_TRUE(SettingWritten());
}

TEST_F(SettingFaultsDesktop, DeviceWideSettings)
{
    // Acceleration goes on and off in turn, starting from off: Enable meets the first change, Disable the second.
    static constexpr FaultCase cases[] = {
        {L"IAcceleration::Enable", false},
        {L"IAcceleration::Disable", false},
        {L"IAcceleration::Enable", true},
        {L"IAcceleration::Disable", true},
        {L"IPollingRate::SetRate", false},
        {L"IPollingRate::SetRate", true},
        {L"IAcceleration::SetLevel", false},
        {L"IAcceleration::SetLevel", true},
        {L"IPowerSettings::SetLowBatteryThreshold", false},
        {L"IPowerSettings::SetLowBatteryThreshold", true},
        {L"IPowerSettings::SetReducedBrightness", false},
        {L"IPowerSettings::SetReducedBrightness", true},
        {L"IPowerSettings::SetSleepTimeout", false},
        {L"IPowerSettings::SetSleepTimeout", true},
    };
    Run(cases);
}

// --- A button -----------------------------------------------------------------------------------------------------

TEST_F(WriteFaultsDesktop, AButtonAndTheProfilesItIsWrittenTo)
{
    Start(Model::WirelessMouse);
    Click(Item(COLL_MAIN, BUTTON_ASSIGNBUTTONS));
    auto* box = m_window->Bound<CDropdownListItem>(COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNBUTTON4"));
    ASSERT_NE(box, nullptr);
    const auto function = [this] {
        AssignmentRecord record;
        m_config->GetButtonAssignment(record, 4, m_config->GetCurrentProfile());
        return record.function;
    };
    const auto change = [&] {
        const bool doubleClick = function() == BF_DOUBLE_CLICK;
        CStepScript script(
            DropdownChoiceSteps(m_window->GetSafeHwnd(), *box, doubleClick ? L"$Backward" : L"$Double-Click"),
            UserScriptOptions());
        ASSERT_TRUE(script.Run());
        PumpFor(100);
    };
    const auto written = [&] {
        // The active profile's button 4, as the stand-in's dump lists it: "4=basic <code>".
        const std::wstring dump = DumpOfMouse(m_control.Get(), m_model);
        const size_t active = dump.find(L"* {");
        const size_t buttons = dump.find(L"buttons:", active);
        const std::wstring line = dump.substr(buttons, dump.find(L'\n', buttons) - buttons);
        const wchar_t* code = function() == BF_DOUBLE_CLICK ? L" 4=basic 11 " : L" 4=basic 5 ";
        return line.find(code) != std::wstring::npos;
    };
    static constexpr FaultCase cases[] = {
        {L"IButtonAssignments::SetAssignments", false},
        {L"IButtonAssignments::SetAssignments", true},
        {L"IKeyAssignments::SetAssignments", false},
        {L"IKeyAssignments::SetAssignments", true},
        {L"IProfileManager::GetProfile", false},
        {L"IProfileManager::GetProfile", true},
        {L"IProfileManager::FindProfile", false},
        {L"IProfileManager::FindProfile", true},
        {L"IDeviceProfile::GetId", false},
        {L"IDeviceProfile::GetId", true},
        {L"IDeviceProfile::GetFeature", false},
        {L"IDeviceProfile::GetFeature", true},
    };
    RunCases(cases, change, written);
}

// --- A light ------------------------------------------------------------------------------------------------------

// The wired mouse's scroll-wheel light on and off: each click shows on the mouse at once (the lighting page's
// preview), and Apply writes every light of every profile.
TEST_F(WriteFaultsDesktop, ALight)
{
    Start(Model::WiredMouse);
    Click(Item(COLL_MAIN, BUTTON_LIGHTINGMAINTENANCE));
    m_failureShot = L"lighting_wired_write_failed";
    const auto change = [this] {
        const bool on = m_config->GetLedOn(0, m_config->GetCurrentProfile());
        Click(PageControl(COLL_LIGHTING_MAINTENANCE, on ? L"SCROLL_LEDOFF" : L"SCROLL_LEDON"));
    };
    const auto written = [this] {
        return ReadDeviceView(m_control.Get(), m_model).On(kLedScrollWheel) ==
               m_config->GetLedOn(0, m_config->GetCurrentProfile());
    };
    static constexpr FaultCase cases[] = {
        {L"ILed::TurnOff", false},
        {L"ILed::TurnOff", true},
        {L"ILed::TurnOn", false},
        {L"ILed::TurnOn", true},
        {L"ILed::SetColor", false},
        {L"ILed::SetColor", true},
        {L"ILed::SetBrightness", false},
        {L"ILed::SetBrightness", true},
        {L"ILed::SetEffect", false},
        {L"ILed::SetEffect", true},
        {L"ILed::GetId", false},
        {L"ILed::GetId", true},
        {L"ILedCollection::GetLed", false},
        {L"ILedCollection::GetLed", true},
    };
    RunCases(cases, change, written);
}

// --- A name and a link --------------------------------------------------------------------------------------------

TEST_F(WriteFaultsDesktop, ANameAndALink)
{
    Start(Model::WirelessMouse);
    // A rename that changes only the letter case: the device's profile is found by its name without regard to case,
    // so the name reaches it only through the profile's properties.
    const auto rename = [this] {
        const std::wstring name = m_config->GetProfile(0)->GetName().Str();
        ChooseFromRowMenu(
            List()->FindRow(0), CProfilePage::kRename,
            {TypeName(m_window->GetSafeHwnd(), name == L"Profile 1" ? L"PROFILE 1" : L"Profile 1", true)});
    };
    const auto nameWritten = [this] {
        const DeviceLists lists = ReadDeviceLists(m_control.Get(), m_model);
        return !lists.profileNames.empty() && lists.profileNames[0] == m_config->GetProfile(0)->GetName().Str();
    };
    static constexpr FaultCase nameCases[] = {
        {L"IDeviceProfile::SetName", false},
        {L"IDeviceProfile::SetName", true},
        {L"IDeviceProfile::GetName", false},
        {L"IDeviceProfile::GetName", true},
    };
    RunCases(nameCases, rename, nameWritten);
    if (HasFatalFailure())
        return;

    // The second profile linked to an application (the list's own file dialog) and unlinked again, in turn.
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring program = std::wstring(folder) + L"vesk-write-faults-game.exe";
    CloseHandle(CreateFileW(program.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    const auto link = [&] {
        const bool linked = !m_config->GetProfile(1)->GetAppFileName().IsEmpty();
        if (linked)
            ChooseFromRowMenu(List()->FindRow(1), L"$UnassignApplication");
        else
            ChooseFromRowMenu(List()->FindRow(1), L"$AssignApplication",
                              {ChooseFile(m_window->GetSafeHwnd(), program)});
    };
    const auto linkWritten = [this] {
        const DeviceLists lists = ReadDeviceLists(m_control.Get(), m_model);
        return lists.applications.size() > 1 &&
               lists.applications[1] == m_config->GetProfile(1)->GetAppFileName().Str();
    };
    static constexpr FaultCase linkCases[] = {
        {L"IProfileProperties::SetProperty", false},
        {L"IProfileProperties::SetProperty", true},
    };
    RunCases(linkCases, link, linkWritten);
    DeleteFileW(program.c_str());
}

// --- Stages -------------------------------------------------------------------------------------------------------

// The sensitivity stages popup: another current stage, and one stage fewer or more, in turn.
TEST_F(WriteFaultsDesktop, SensitivityStages)
{
    Start(Model::WirelessMouse);
    Click(Item(COLL_MAIN, BUTTON_ADJUSTPERFORMANCE));
    const HWND main = m_window->GetSafeHwnd();
    const auto clickInPopup = [main](const wchar_t* name) {
        return [main, name] {
            auto* popup = ObjectOf<CGUIPanel>(ShownPopup(main));
            CGUIItem* item = popup != nullptr ? popup->m_items.FindItem(GetItemIdByName(name)) : nullptr;
            if (item == nullptr || item->m_hItemWnd == nullptr)
                return false;
            ClickAt(::GetParent(item->m_hItemWnd), CentreInParent(item->m_hItemWnd));
            return true;
        };
    };
    const auto change = [&] {
        IMouseProfile* current = m_config->GetCurrentProfile();
        const bool five = m_config->GetEnabledStageCount(current) == 5;
        const bool second = m_config->GetCurrentStage(current) == 2;
        ASSERT_TRUE(ClickItemAnswering(PageControl(COLL_ADJUST_PERFORMANCE, L"BUTTON_SENSITIVITY_STAGES"),
                                       {clickInPopup(second ? L"DPISTAGEWINDOW_04" : L"DPISTAGEWINDOW_02"),
                                        clickInPopup(five ? L"BUTTON_DPISTAGES_DEC" : L"BUTTON_DPISTAGES_INC"),
                                        Press(main, ItemIdOf(L"BUTTON_DPISTAGES_OK"))}));
    };
    const auto written = [this] {
        IMouseProfile* current = m_config->GetCurrentProfile();
        const DeviceView device = ReadDeviceView(m_control.Get(), m_model);
        std::vector<unsigned> stages;
        for (uint32_t s = 1; s <= m_config->GetEnabledStageCount(current); ++s)
            stages.push_back(m_config->GetStageDpi(s, current));
        return device.stagesX == stages && device.currentStage == m_config->GetCurrentStage(current) &&
               device.currentX == m_config->GetCurrentDpi(current);
    };
    static constexpr FaultCase cases[] = {
        {L"IDpiSettings::SetStages", false},
        {L"IDpiSettings::SetStages", true},
        {L"IDpiSettings::SetCurrentStage", false},
        {L"IDpiSettings::SetCurrentStage", true},
        {L"IDpiSettings::SetCurrentDpi", false},
        {L"IDpiSettings::SetCurrentDpi", true},
        // The device's current stage is asked only to spare an unchanged one: not knowing it, the write sends it.
        {L"IDpiSettings::GetCurrentStage", false, Outcome::Written},
        {L"IDpiSettings::GetCurrentStage", true, Outcome::Written},
    };
    RunCases(cases, change, written);
}

}  // namespace

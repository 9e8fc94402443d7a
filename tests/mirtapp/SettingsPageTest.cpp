// The adjust-performance and lighting pages and the sensitivity stages popup as a user meets them: the main window
// over the real device layer and the stand-in service, driven by real clicks and drags (xdotool on the X display),
// and the result read back from the stand-in's state; and every page, each loaded when first shown, as the tabs
// clicked in a row right after the start show it. The page rules that need no window have a table each.
#include <windows.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "MirtApp/Resource.h"
#include "MirtApp/FrameStatus.h"
#include "MirtApp/pages/LightingPage.h"
#include "MirtApp/pages/SettingsRules.h"
#include "MirtApp/popups/MirtDpiStagesPopup.h"
#include "devsim/DevSimControl.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/base/ItemIdTable.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/DPIStageWindow.h"
#include "gui/widgets/DropdownColorButton.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/SliderMessages.h"
#include "gui/widgets/SliderTrack.h"
#include "gui/widgets/TextItem.h"
#include "gui/widgets/XListCtrl.h"
#include "model/service/DeviceService.h"
#include "platform/ComPtr.h"
#include "tests/mirtapp/MainWindowSupport.h"
#include "tests/mirtapp/PopupAnswers.h"
#include "tests/mirtapp/StandInDump.h"
#include "tests/support/RealInput.h"

namespace {

using namespace settings_rules;

// --- Rules without a window -----------------------------------------------------------------------------------

TEST(SettingsRules, BrightnessLevelsPositionsAndSnaps)
{
    struct Row {
        int value, level, ledPosition, reducedPosition;
    };
    static constexpr Row rows[] = {
        {0, 0, 0, 0},    {15, 0, 0, 0},   {16, 1, 29, 30},   {20, 1, 29, 30},    {46, 1, 29, 30},
        {47, 2, 62, 62}, {82, 2, 62, 62}, {83, 3, 100, 100}, {100, 3, 100, 100}, {101, 0, 100, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(BrightnessLevelFromValue(row.value), row.level);
        EXPECT_EQ(BrightnessPosition(row.value, CLightingPage::kLedDimPosition), row.ledPosition);
        EXPECT_EQ(BrightnessPosition(row.value, CLightingPage::kReducedDimPosition), row.reducedPosition);
    }
    EXPECT_EQ(LevelPercent(BrightnessLevelFromValue(29)), 25u);
    EXPECT_EQ(LevelPercent(BrightnessLevelFromValue(62)), 50u);
}

TEST(SettingsRules, FlashThresholdBatteryHoursAndBars)
{
    // Rounding goes to the nearest multiple of five, not down: 12 becomes 10 but 13 becomes 15,
    // and a multiple such as 25 stays as it is.
    for (auto [value, rounded] : {std::pair{12, 10}, {13, 15}, {5, 5}, {23, 25}, {25, 25}, {7, 5}, {8, 10}})
        EXPECT_EQ(RoundToFive(value), rounded) << value;
    // The first number is the brightness level, the second the polling rate index. Either one
    // lowers the estimate: from 14 hours at 0 and 0, level 3 alone gives 8 and rate 1 alone gives
    // 12.
    for (auto [level, rate, hours] : {std::tuple{0, 0, 14}, {3, 0, 8}, {0, 1, 12}, {0, 2, 11}, {2, 1, 8}})
        EXPECT_EQ(BatteryLifeHours(level, rate), hours) << level << " " << rate;
    // The result is a bar index from 0 to 3, not a count of bars: 80 percent gives 3, which the
    // main window shows as four bars. Readings above 100 stay at the top index.
    for (auto [percent, bars] : {std::pair{0u, 0}, {24u, 0}, {25u, 1}, {80u, 3}, {99u, 3}, {100u, 3}, {250u, 3}})
        EXPECT_EQ(BatteryBarLevel(percent), bars) << percent;
}

TEST(SettingsRules, RestoreHeadingCutsLongNames)
{
    // A name of up to 20 characters is kept whole. The 21 characters of the last case are cut to
    // 17 and three dots are added, so the shortened name is again 20 long.
    EXPECT_EQ(RestoreHeading(L"Restore Defaults", L"Game"), CString(L"Restore Defaults : Game"));
    EXPECT_EQ(RestoreHeading(L"R", L"12345678901234567890"), CString(L"R : 12345678901234567890"));
    EXPECT_EQ(RestoreHeading(L"R", L"123456789012345678901"), CString(L"R : 12345678901234567..."));
}

TEST(SettingsRules, OnlyAFormatWithExactlyTheOneConversionIsTaken)
{
    // A format is filled with a single argument, so a second conversion, or one of another type,
    // would read an argument that was not passed or misread the one that was. The doubled percent
    // sign is plain text and does not count, which is why "100%% %i" is taken, while a lone
    // percent at the end is refused.
    struct Row {
        const wchar_t* format;
        wchar_t conversion;
        bool taken;
    };
    static constexpr Row rows[] = {
        {L"Up to %i hours", L'i', true}, {L"below %i%%", L'i', true}, {L"%s", L's', true},
        {L"no number", L'i', false},     {L"%i and %i", L'i', false}, {L"%s hours", L'i', false},
        {L"%n%i", L'i', false},          {L"ends in %", L'i', false}, {L"100%% %i", L'i', true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(HasOneConversion(row.format, row.conversion), row.taken) << CString(row.format).GetString();
}

// --- The pages in the main window ---------------------------------------------------------------------------------

constexpr int kTabPerformance = ItemIdOf(L"BUTTON_ADJUSTPERFORMANCE");
constexpr int kTabLighting = ItemIdOf(L"BUTTON_LIGHTINGMAINTENANCE");
constexpr int kApply = ItemIdOf(L"BUTTON_APPLY");
// The common limit for the waits on xdotool, on a popup and on the device layer. It bounds a
// failing run; a wait whose condition comes true earlier ends then.
constexpr DWORD kWaitMs = 10000;

std::wstring ScreenshotPath(const std::wstring& name)
{
    // The pictures go to a screenshots folder beside the program folder, so the name passed in
    // carries neither path nor extension.
    return std::wstring(VESK_DIST_DIR) + L"\\..\\screenshots\\" + name + L".png";
}

POINT PointIn(HWND window, double fx, double fy)
{
    // The fractions are measured from the top left corner of the window, and the result is in
    // screen coordinates, as xdotool expects. With the left edge at 40 and a width of 200, fx 0.75
    // gives 40 + 150 = 190.
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.left + static_cast<LONG>((rect.right - rect.left) * fx),
            rect.top + static_cast<LONG>((rect.bottom - rect.top) * fy)};
}

std::wstring At(POINT p)
{
    return std::to_wstring(p.x) + L" " + std::to_wstring(p.y);
}

// A real click at a fraction of the window's width and height (a track where its thumb is to go, a cell of a
// palette), or at its middle from the thread that plays the user while a popup's modal loop runs; false without
// the window.
bool ClickOn(HWND window, double fx = 0.5, double fy = 0.5)
{
    RECT client{};
    if (window == nullptr || !GetClientRect(window, &client))
        return false;
    ClickAt(window, {static_cast<LONG>(client.right * fx), static_cast<LONG>(client.bottom * fy)});
    return true;
}

// Dispatches this thread's messages until the left button's release on the window has been handled, then what that
// posted; false when no release came within the time (the click went elsewhere: a disabled or hidden item).
bool PumpUntilReleasedOn(HWND window, DWORD timeoutMs = 5000)
{
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    bool released = false;
    while (!released && GetTickCount64() < end) {
        MSG msg;
        while (!released && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            released = msg.message == WM_LBUTTONUP && msg.hwnd == window;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    }
    PumpAllButTimers();
    return released;
}

// A visible top-level window of that thread other than the main window; null after the time.
HWND WaitForPopup(DWORD threadId, HWND main, DWORD timeoutMs)
{
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        // The callback has no captures, as EnumThreadWindows takes a plain function pointer. The
        // pair therefore carries the state through the LPARAM: the main window goes in as first,
        // and the popup comes back as second.
        std::pair<HWND, HWND> search{main, nullptr};
        EnumThreadWindows(
            threadId,
            [](HWND wnd, LPARAM lp) -> BOOL {
                auto* s = reinterpret_cast<std::pair<HWND, HWND>*>(lp);
                // Requiring the main window as owner keeps other top-level windows of the same
                // thread out. Returning FALSE ends the enumeration at the first match.
                if (wnd != s->first && IsWindowVisible(wnd) && GetWindow(wnd, GW_OWNER) == s->first) {
                    s->second = wnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.second != nullptr)
            return search.second;
        Sleep(50);
    }
    return nullptr;
}

// The window of an item of a panel made from a layout (a slider's is its track's); null without one.
CGUIItem* PanelItem(HWND panel, int id)
{
    // The permanent lookup returns existing objects and creates no temporary wrapper. A handle
    // without an object, or with one that is no CGUIPanel, becomes null through the cast and then
    // a null item.
    auto* object = dynamic_cast<CGUIPanel*>(CWnd::FromHandlePermanent(panel));
    return object != nullptr ? object->m_items.FindItem(id) : nullptr;
}

HWND ItemWindow(HWND panel, int id)
{
    CGUIItem* item = PanelItem(panel, id);
    return item != nullptr ? item->m_hItemWnd : nullptr;
}

// A popup that the clicks did not end is cancelled, so that the test fails instead of waiting for ever.
void EndIfStillOpen(HWND popup)
{
    // The popup first gets up to 40 x 50 ms, two seconds, to close after the last click. The
    // cancel is posted rather than sent, because this runs on the helper thread and must not block
    // on the window's own thread.
    for (int i = 0; i < 40 && IsWindow(popup) && IsWindowVisible(popup); ++i)
        Sleep(50);
    if (IsWindow(popup) && IsWindowVisible(popup))
        PostMessageW(popup, WM_COMMAND, IDCANCEL, 0);
}

// The program's start over the stand-in, and the stand-in's own control for what a test sets on the mouse.
class SettingsDesktop : public MainWindowDesktop {
protected:
    void SetUp() override
    {
        MainWindowDesktop::SetUp();
        ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_DevSimControl, nullptr, CLSCTX_INPROC_SERVER,
                                               __uuidof(IDevSimControl), m_control.GetVoidAddress())));
    }

    // The main window over the real device layer with only that model attached, shown and focused.
    void Open(DeviceTable::Model model) { ASSERT_TRUE(StartWith(model)); }

    CGUIItem* Item(size_t collection, const wchar_t* name) const
    {
        return m_window->BoundItem(collection, GetItemIdByName(name));
    }
    // An item of a page, bound by the window or not.
    CGUIItem* PageItem(size_t collection, int id) const { return m_window->Collection(collection).FindItem(id); }
    CGUIItem* PageItem(size_t collection, const wchar_t* name) const
    {
        return PageItem(collection, GetItemIdByName(name));
    }
    HWND WindowOf(size_t collection, int id) const
    {
        CGUIItem* item = PageItem(collection, id);
        return item != nullptr ? item->m_hItemWnd : nullptr;
    }
    HWND Thumb(const wchar_t* slider) const
    {
        auto* multi = static_cast<CSliderHMulti*>(Item(COLL_ADJUST_PERFORMANCE, slider));
        if (multi == nullptr)
            multi = static_cast<CSliderHMulti*>(Item(COLL_LIGHTING_MAINTENANCE, slider));
        return multi != nullptr && multi->GetThumb(0) != nullptr ? multi->GetThumb(0)->m_hWnd : nullptr;
    }
    HWND Track(const wchar_t* slider) const
    {
        auto* multi = static_cast<CSliderHMulti*>(Item(COLL_ADJUST_PERFORMANCE, slider));
        if (multi == nullptr)
            multi = static_cast<CSliderHMulti*>(Item(COLL_LIGHTING_MAINTENANCE, slider));
        return multi != nullptr && multi->m_pTrack != nullptr ? multi->m_pTrack->m_hWnd : nullptr;
    }
    CString TextOf(size_t collection, const wchar_t* name) const
    {
        CString text;
        if (auto* item = static_cast<CTextItem*>(Item(collection, name)))
            item->GetText(text);
        return text;
    }
    bool Checked(size_t collection, const wchar_t* name) const
    {
        auto* button = static_cast<CBitmapBtn*>(Item(collection, name));
        return button != nullptr && button->GetCheck() != 0;
    }
    void ClickApply()
    {
        Click(PageItem(COLL_MAIN, kApply));
        ASSERT_TRUE(WaitIdle());
    }
    int BarsShown() const
    {
        int shown = 0;
        for (const wchar_t* bar : {L"BATTERY_LEVEL0", L"BATTERY_LEVEL1", L"BATTERY_LEVEL2", L"BATTERY_LEVEL3"})
            if (Item(COLL_MAIN, bar)->IsShown())
                ++shown;
        return shown;
    }

    DeviceView ReadDevice() const { return ReadDeviceView(m_control.Get(), m_model); }
    DeviceLists ReadDeviceLists() const { return ::ReadDeviceLists(m_control.Get(), m_model); }

    ComPtr<IDevSimControl> m_control;
};

// The value tip shows while the pointer rests on a thumb, and goes when the pointer does: to another item, and with
// the page when a tab is clicked.
TEST_F(SettingsDesktop, AThumbsValueTipGoesWhenThePointerLeaves)
{
    Open(DeviceTable::Model::WirelessMouse);
    Click(PageItem(COLL_MAIN, kTabLighting));
    HWND thumb = Thumb(L"SLIDER_LED_BRIGHTNESS");
    ASSERT_NE(thumb, nullptr);
    auto* track = static_cast<CSliderHMulti*>(Item(COLL_LIGHTING_MAINTENANCE, L"SLIDER_LED_BRIGHTNESS"))->m_pTrack;
    ASSERT_NE(track->m_valueTip.m_hWnd, nullptr);
    auto tipShown = [&] { return IsWindowVisible(track->m_valueTip.m_hWnd) != FALSE; };
    // The pointer comes to rest on the thumb after a move on it (each move asks for the next hover).
    const POINT centre = PointIn(thumb, 0.5, 0.5);
    auto restOnThumb = [&] {
        return RunXdotool(L"mousemove " + At(centre) + L" sleep 0.2 mousemove " + At({centre.x + 1, centre.y}));
    };
    ASSERT_TRUE(restOnThumb());
    EXPECT_TRUE(PumpUntil(tipShown, 3000)) << "the tip shows on the resting pointer";
    (void)SaveWindowPng(m_window->GetSafeHwnd(), ScreenshotPath(L"lighting_value_tip"));
    ASSERT_TRUE(RunXdotool(L"mousemove " + At({centre.x, centre.y + 1}) + L" sleep 0.1 mousemove " +
                           At({centre.x + 1, centre.y + 1})));
    PumpFor(600);
    // Off the thumb, onto the page's heading.
    ASSERT_TRUE(RunXdotool(L"mousemove " + At(PointIn(m_window->GetSafeHwnd(), 0.3, 0.24))));
    EXPECT_TRUE(PumpUntil([&] { return !tipShown(); }, 3000)) << "the tip goes with the pointer";

    // Shown again, then another page: the tip does not stay over it.
    ASSERT_TRUE(restOnThumb());
    ASSERT_TRUE(PumpUntil(tipShown, 3000));
    Click(PageItem(COLL_MAIN, kTabPerformance));
    EXPECT_FALSE(tipShown()) << "the performance page shows no tip of the lighting page";
}

TEST_F(SettingsDesktop, ADraggedSensitivityAPollingRateAndAccelerationReachTheDeviceOnApply)
{
    Open(DeviceTable::Model::WirelessMouse);
    Click(PageItem(COLL_MAIN, kTabPerformance));
    HWND thumb = Thumb(L"SLIDER_DPI_MULTI");
    ASSERT_NE(thumb, nullptr);
    ASSERT_TRUE(IsWindowVisible(thumb));
    uint32_t before = m_config->GetCurrentDpi(nullptr);
    RECT own{};
    GetClientRect(thumb, &own);
    const POINT from{own.right / 2, own.bottom / 2};
    ASSERT_TRUE(DragPointer(thumb, from, {from.x + 90, from.y}));
    EXPECT_TRUE(PumpUntilReleasedOn(thumb)) << "the drag ends on the thumb";
    Click(PageItem(COLL_ADJUST_PERFORMANCE, L"BUTTON_RATE3"));
    PumpFor(300);
    bool acceleration = m_config->GetAccelerationEnabled(nullptr);
    Click(PageItem(COLL_ADJUST_PERFORMANCE, L"BUTTON_ENABLEACCELERATION"));
    PumpFor(300);
    EXPECT_NE(m_config->GetAccelerationEnabled(nullptr), acceleration);
    // The slider that takes the level shows only with acceleration on; the greyed one otherwise.
    EXPECT_EQ(IsWindowVisible(Track(L"SLIDER_ID_ACCEL")) != FALSE, !acceleration);
    EXPECT_EQ(IsWindowVisible(Track(L"SLIDER_ID_ACCELDISB")) != FALSE, acceleration);

    uint32_t min = 0, max = 0, step = 1;
    ASSERT_TRUE(m_config->GetDpiRange(min, max, step, nullptr));
    auto* slider = static_cast<CSliderHMulti*>(Item(COLL_ADJUST_PERFORMANCE, L"SLIDER_DPI_MULTI"));
    uint32_t snapped = static_cast<uint32_t>(slider->GetPos()) * step;
    EXPECT_GT(snapped, before);
    EXPECT_EQ(m_config->GetCurrentDpi(nullptr), snapped);
    EXPECT_EQ(TextOf(COLL_ADJUST_PERFORMANCE, L"TEXT_DPIVALUE1"), CString(std::to_wstring(snapped).c_str()));
    EXPECT_TRUE(Checked(COLL_ADJUST_PERFORMANCE, L"BUTTON_RATE3"));
    EXPECT_FALSE(Checked(COLL_ADJUST_PERFORMANCE, L"BUTTON_RATE1"));
    EXPECT_TRUE(m_window->IsChanged());

    ClickApply();
    DeviceView device = ReadDevice();
    EXPECT_EQ(device.currentX, snapped);
    EXPECT_EQ(device.pollingCode, static_cast<unsigned>(kRate1000Hz));
    EXPECT_EQ(device.accelerationOn, !acceleration);
    EXPECT_FALSE(m_window->IsChanged());
}

TEST_F(SettingsDesktop, FiveStagesSetInThePopupReachTheDeviceOnApply)
{
    Open(DeviceTable::Model::WirelessMouse);
    // Two stages in use to begin with: the popup's plus button brings in the other three.
    m_config->SetEnabledStageCount(2, nullptr);
    m_config->SetCurrentStage(1, nullptr);
    Click(PageItem(COLL_MAIN, kTabPerformance));
    HWND main = m_window->GetSafeHwnd();
    DWORD uiThread = GetCurrentThreadId();
    std::atomic<bool> driven{false};
    std::atomic<bool> shot{false};
    std::thread user([&] {
        (void)CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // the screenshot's encoder
        HWND popup = WaitForPopup(uiThread, main, kWaitMs);
        if (popup != nullptr) {
            Sleep(300);
            // Apart by more than the double-click time: each is a click of its own.
            for (int i = 0; i < 4; ++i) {
                ClickOn(ItemWindow(popup, ItemIdOf(L"BUTTON_DPISTAGES_INC")));
                Sleep(600);
            }
            ClickOn(ItemWindow(popup, ItemIdOf(L"DPISTAGEWINDOW_05")));
            Sleep(300);
            ClickOn(ItemWindow(popup, ItemIdOf(L"SLIDER_DPI_MULTI_POPUP")), 0.75, 0.5);
            Sleep(400);
            shot = SaveWindowPng(popup, ScreenshotPath(L"dpi_stages"));
            ClickOn(ItemWindow(popup, ItemIdOf(L"BUTTON_DPISTAGES_OK")));
            EndIfStillOpen(popup);
        }
        CoUninitialize();
        driven = true;
    });
    Click(PageItem(COLL_ADJUST_PERFORMANCE, L"BUTTON_SENSITIVITY_STAGES"));
    bool ended = PumpUntil([&] { return driven.load(); }, 30000);
    user.join();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(shot);
    PumpFor(300);

    EXPECT_EQ(m_config->GetEnabledStageCount(nullptr), 5u);
    EXPECT_EQ(m_config->GetCurrentStage(nullptr), 5u);
    uint32_t stage5 = m_config->GetStageDpi(5, nullptr);
    EXPECT_EQ(m_config->GetCurrentDpi(nullptr), stage5);
    EXPECT_EQ(TextOf(COLL_ADJUST_PERFORMANCE, L"TEXT_DPIVALUE1"), CString(std::to_wstring(stage5).c_str()));
    EXPECT_TRUE(m_window->IsChanged());

    ClickApply();
    DeviceView device = ReadDevice();
    std::vector<unsigned> expected;
    for (uint32_t stage = 1; stage <= 5; ++stage)
        expected.push_back(m_config->GetStageDpi(stage, nullptr));
    EXPECT_EQ(device.stagesX, expected);
    EXPECT_EQ(device.currentStage, 5u);
    EXPECT_EQ(device.currentX, stage5);
}

// A profile with more stage records than the popup shows, its current stage beyond the five: OK makes the last
// shown stage current, and that is what the device gets.
TEST_F(SettingsDesktop, ACurrentStageBeyondTheFiveShownBecomesTheLastShownOnOk)
{
    Open(DeviceTable::Model::WirelessMouse);
    IMouseProfile* profile = m_config->GetCurrentProfile();
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(m_config->SetStageCount(8, profile));
    for (uint32_t stage = 1; stage <= 8; ++stage)
        m_config->SetStageDpi(stage, 400 * stage, profile);
    m_config->SetEnabledStageCount(7, profile);
    m_config->SetCurrentStage(7, profile);
    Click(PageItem(COLL_MAIN, kTabPerformance));
    HWND main = m_window->GetSafeHwnd();
    DWORD uiThread = GetCurrentThreadId();
    std::atomic<bool> driven{false};
    std::thread user([&] {
        if (HWND popup = WaitForPopup(uiThread, main, kWaitMs)) {
            Sleep(300);
            ClickOn(ItemWindow(popup, ItemIdOf(L"BUTTON_DPISTAGES_OK")));
            EndIfStillOpen(popup);
        }
        driven = true;
    });
    Click(PageItem(COLL_ADJUST_PERFORMANCE, L"BUTTON_SENSITIVITY_STAGES"));
    bool ended = PumpUntil([&] { return driven.load(); }, 30000);
    user.join();
    ASSERT_TRUE(ended);
    PumpFor(300);

    EXPECT_EQ(m_config->GetEnabledStageCount(nullptr), 5u);
    EXPECT_EQ(m_config->GetCurrentStage(nullptr), 5u);
    EXPECT_EQ(m_config->GetCurrentDpi(nullptr), 2000u);
    EXPECT_EQ(TextOf(COLL_ADJUST_PERFORMANCE, L"TEXT_DPIVALUE1"), CString(L"2000"));

    ClickApply();
    DeviceView device = ReadDevice();
    EXPECT_EQ(device.stagesX, (std::vector<unsigned>{400, 800, 1200, 1600, 2000}));
    EXPECT_EQ(device.currentStage, 5u);
    EXPECT_EQ(device.currentX, 2000u);
}

TEST_F(SettingsDesktop, ColourAndBrightnessShowOnTheMouseBeforeApply)
{
    Open(DeviceTable::Model::WirelessMouse);
    Click(PageItem(COLL_MAIN, kTabLighting));
    constexpr unsigned kScrollLight = 1;  // the device's id of the configuration's light 0
    // A fixed colour, so that the colour shows at all.
    Click(PageItem(COLL_LIGHTING_MAINTENANCE, L"VESKDRAV_COLOR_ON"));
    PumpFor(300);
    // Dim: a click at a third of the brightness track puts the thumb there and snaps it to the Dim position.
    ASSERT_TRUE(ClickOn(Track(L"SLIDER_LED_BRIGHTNESS"), 0.3, 0.5));
    EXPECT_TRUE(PumpUntil([&] { return ReadDevice().Brightness(kScrollLight) == 25; }, 1000));
    EXPECT_EQ(m_config->GetLedBrightness(0, nullptr), 25u);
    EXPECT_EQ(static_cast<CSliderHMulti*>(Item(COLL_LIGHTING_MAINTENANCE, L"SLIDER_LED_BRIGHTNESS"))->GetPos(),
              CLightingPage::kLedDimPosition);

    // Normal on battery: the warning shows and the estimate drops.
    ASSERT_TRUE(ClickOn(Track(L"SLIDER_POWER_BRIGHTNESS"), 0.7, 0.5));
    PumpFor(300);
    EXPECT_EQ(m_config->GetReducedBrightness(), 50u);
    EXPECT_TRUE(Item(COLL_LIGHTING_MAINTENANCE, L"TEXT_BATTERY_WARNING_TEXT")->IsShown());
    EXPECT_EQ(TextOf(COLL_LIGHTING_MAINTENANCE, L"TEXT_REDUCEBRIGHTNESSHEADING"),
              CString(L"Reduce light brightness on battery to Normal"));
    CString hours;
    hours.Format(L"Estimated battery life : Up to %d hours", BatteryLifeHours(2, m_config->GetPollingRate(nullptr)));
    EXPECT_EQ(TextOf(COLL_LIGHTING_MAINTENANCE, L"TEXT_BATTERYLIFEESTIMATE_HEADER"), hours);

    auto* swatch = static_cast<CDropdownColorButton*>(Item(COLL_LIGHTING_MAINTENANCE, L"DROPDOWN_MOUSE_COLOR"));
    COLORREF before = swatch->GetColor();
    // Two cells of different colours: whichever differs from the colour shown now.
    for (double column : {0.55, 0.3}) {
        Click(swatch);
        PumpFor(400);
        std::vector<HWND> palettes = OtherVisibleWindows(m_window->GetSafeHwnd());
        ASSERT_FALSE(palettes.empty());
        ASSERT_TRUE(ClickOn(palettes.front(), column, 0.35));
        PumpFor(300);
        if (swatch->GetColor() != before)
            break;
    }
    COLORREF chosen = swatch->GetColor();
    ASSERT_NE(chosen, before);
    EXPECT_EQ(m_config->GetLedColor(0, nullptr), chosen);
    EXPECT_TRUE(PumpUntil([&] { return ReadDevice().Colour(kScrollLight) == chosen; }, 1000));
    EXPECT_EQ(ReadDevice().Effect(kScrollLight), 0u);
    EXPECT_TRUE(m_window->IsChanged());
}

TEST_F(SettingsDesktop, BatteryBarsFollowTheMouseAndTheWiredMouseShowsNone)
{
    Open(DeviceTable::Model::WirelessMouse);
    struct Row {
        DWORD percent;
        int bars;
    };
    // Each reading waits for the next status-thread run, at most every 5 s.
    for (const Row& row : {Row{80, 4}, Row{30, 2}, Row{5, 1}}) {
        SCOPED_TRACE(row.percent);
        ASSERT_TRUE(SUCCEEDED(m_control->SetBattery(row.percent, 0)));
        EXPECT_TRUE(PumpUntil(
            [&] {
                m_window->SendMessage(WM_TIMER, kStatusTimer, 0);
                return m_config->GetBatteryLevel() == row.percent && BarsShown() == row.bars;
            },
            CFrameStatus::kStatusPollIntervalMs + 4000));
    }
    ASSERT_TRUE(SUCCEEDED(m_control->SetBattery(50, 1)));
    ASSERT_TRUE(PumpUntil(
        [&] {
            m_window->SendMessage(WM_TIMER, kStatusTimer, 0);
            return m_config->GetChargingState() == 1;
        },
        CFrameStatus::kStatusPollIntervalMs + 4000));
    // While charging, every tick lights one bar more, then starts again.
    std::vector<int> seen;
    for (int tick = 0; tick < 5; ++tick) {
        m_window->SendMessage(WM_TIMER, kStatusTimer, 0);
        seen.push_back(BarsShown());
    }
    EXPECT_EQ(seen,
              (std::vector<int>{seen[0], seen[0] % 4 + 1, (seen[0] + 1) % 4 + 1, (seen[0] + 2) % 4 + 1, seen[0]}));
    Click(PageItem(COLL_MAIN, kTabLighting));
    EXPECT_TRUE(TextOf(COLL_LIGHTING_MAINTENANCE, L"TEXT_BATTERYLIFEESTIMATE_HEADER").Find(L"Estimated battery life") ==
                0);
    TearDown();

    Open(DeviceTable::Model::WiredMouse);
    ASSERT_TRUE(SUCCEEDED(m_control->SetBattery(80, 0)));
    for (int tick = 0; tick < 3; ++tick) {
        m_window->SendMessage(WM_TIMER, kStatusTimer, 0);
        PumpFor(100);
    }
    EXPECT_EQ(BarsShown(), 0);
    EXPECT_FALSE(m_window->ServiceThreads().BatteryReceived());
    Click(PageItem(COLL_MAIN, kTabLighting));
    EXPECT_FALSE(IsWindowVisible(WindowOf(COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"TEXT_BATTERYLIFEESTIMATE_HEADER"))));
}

// The colour of a pixel of a picture of the program folder's skins.
COLORREF SkinPixel(const wchar_t* picture, int x, int y)
{
    std::wstring path = std::wstring(VESK_DIST_DIR) + L"\\skins\\" + picture;
    auto bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return colour;
}

// At a start the status thread has read the battery before the window first paints (it starts as the window
// initialises): that paint shows the level, not the status timer's next tick a second later. Timer messages are
// held back, so no tick can be what shows the bars.
TEST_F(SettingsDesktop, TheBatteryLevelReadAtStartShowsOnTheFirstPaint)
{
    ASSERT_TRUE(PrepareStandIn(DeviceTable::Model::WirelessMouse));
    ASSERT_TRUE(StartDeviceObject());
    ASSERT_TRUE(SUCCEEDED(m_control->SetBattery(55, 0)));  // three bars of four
    ASSERT_TRUE(MainWindowDesktop::Open());
    m_window->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    for (int waited = 0; waited < 5000 && !m_window->ServiceThreads().BatteryReceived(); waited += 10)
        Sleep(10);
    ASSERT_TRUE(m_window->ServiceThreads().BatteryReceived());
    m_window->ShowWindow(SW_SHOW);
    PumpAllButTimers();
    EXPECT_EQ(m_config->GetBatteryLevel(), 55u);
    EXPECT_EQ(BarsShown(), 3);
    // On the screen: the bar picture at the first three places (BATTERY_LEVEL0..3 stand 38 pixels apart from
    // (44, 340), 34 x 12 each), the background at the fourth.
    const COLORREF bar = SkinPixel(L"battery_bar.bmp", 17, 6);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        COLORREF shown = ScreenPixel(m_window->GetSafeHwnd(), 44 + 38 * i + 17, 346);
        if (i < 3)
            EXPECT_EQ(shown, bar);
        else
            EXPECT_NE(shown, bar);
    }
    EXPECT_TRUE(SaveWindowPng(m_window->GetSafeHwnd(), ScreenshotPath(L"main_window_battery_at_start")));
}

TEST_F(SettingsDesktop, RestoreDefaultsAfterTheConfirmationGivesTheDefaults)
{
    Open(DeviceTable::Model::WirelessMouse);
    m_config->SetCurrentDpi(4000, nullptr);
    m_config->SetPollingRate(2, nullptr);
    m_config->SetLedBrightness(0, 25, nullptr);
    m_config->SetLedEffect(0, 0, nullptr);
    m_window->ShowCurrentProfile();
    Click(PageItem(COLL_MAIN, kTabPerformance));
    HWND main = m_window->GetSafeHwnd();
    DWORD uiThread = GetCurrentThreadId();
    std::atomic<bool> driven{false};
    CString heading;
    std::thread user([&] {
        if (HWND popup = WaitForPopup(uiThread, main, kWaitMs)) {
            Sleep(300);
            if (auto* text = static_cast<CTextItem*>(PanelItem(popup, ItemIdOf(L"TEXT_WARNDLG_HEADING"))))
                text->GetText(heading);
            (void)FocusWindow(popup);
            HWND ok = ItemWindow(popup, ItemIdOf(L"BUTTON_POPUP_OK"));
            if (ok != nullptr)
                ClickOn(ok);
            else
                RunXdotool(L"key Return");
            EndIfStillOpen(popup);
        }
        driven = true;
    });
    Click(PageItem(COLL_ADJUST_PERFORMANCE, L"BUTTON_RESET"));
    bool ended = PumpUntil([&] { return driven.load(); }, 20000);
    user.join();
    ASSERT_TRUE(ended);
    PumpFor(300);

    EXPECT_EQ(m_config->GetCurrentDpi(nullptr), 1800u);
    EXPECT_EQ(m_config->GetCurrentStage(nullptr), 3u);
    EXPECT_EQ(m_config->GetEnabledStageCount(nullptr), 5u);
    EXPECT_EQ(m_config->GetPollingRate(nullptr), 0);
    EXPECT_EQ(m_config->GetLedBrightness(0, nullptr), 100u);
    EXPECT_EQ(TextOf(COLL_ADJUST_PERFORMANCE, L"TEXT_DPIVALUE1"), CString(L"1800"));
    EXPECT_TRUE(Checked(COLL_ADJUST_PERFORMANCE, L"BUTTON_RATE1"));
    EXPECT_FALSE(Checked(COLL_ADJUST_PERFORMANCE, L"BUTTON_RATE3"));
    EXPECT_TRUE(m_window->IsChanged());
    // The restored lights show on the mouse at once.
    EXPECT_TRUE(PumpUntil([&] { return ReadDevice().Brightness(1) == 100 && ReadDevice().Effect(1) == 5; }, 2000));
    if (!heading.IsEmpty()) {
        EXPECT_EQ(heading.Find(L"Restore Defaults : "), 0) << heading.GetString();
    }
}

// The entries of a drop-down, in order.
std::vector<std::wstring> EntriesOf(const CDropdownListItem* box)
{
    std::vector<std::wstring> entries;
    // There is no count to ask for here: the first empty text ends the list. A null box gives an
    // empty list, so a missing drop-down fails the comparison with the device's names.
    for (int i = 0; box != nullptr && !box->GetItemText(i).IsEmpty(); ++i)
        entries.emplace_back(box->GetItemText(i).GetString());
    return entries;
}

TEST_F(SettingsDesktop, EveryTabClickedInARowAfterTheStartShowsItsPageWithTheDevicesValues)
{
    Open(DeviceTable::Model::WirelessMouse);
    const DeviceView device = ReadDevice();
    const DeviceLists lists = ReadDeviceLists();
    ASSERT_FALSE(lists.profileNames.empty());
    // All at once: the thumb-grid link of the first page, then the five tabs, queued before any of them is handled.
    std::wstring clicks;
    HWND link = WindowOf(COLL_ASSIGN_BUTTONS, ItemIdOf(L"TEXT_THUMBGRIDVIEW_BUTTON"));
    ASSERT_NE(link, nullptr);
    clicks += L"mousemove " + At(PointIn(link, 0.5, 0.5)) + L" click 1 ";
    for (const wchar_t* tab : {L"BUTTON_ADJUSTPERFORMANCE", L"BUTTON_MANAGEPROFILES", L"BUTTON_MANAGEMACROS",
                               L"BUTTON_ASSIGNBUTTONS", L"BUTTON_LIGHTINGMAINTENANCE"}) {
        HWND button = WindowOf(COLL_MAIN, GetItemIdByName(tab));
        ASSERT_NE(button, nullptr) << CString(tab).GetString();
        clicks += L"mousemove " + At(PointIn(button, 0.5, 0.5)) + L" click 1 ";
    }
    ASSERT_TRUE(RunXdotool(clicks));
    EXPECT_TRUE(PumpUntil([&] { return m_window->CurrentPage() == COLL_LIGHTING_MAINTENANCE; }, kWaitMs));
    PumpFor(300);
    for (size_t page = 0; page < kPageCount; ++page)
        EXPECT_GT(m_window->Collection(page).GetCount(), 0u) << "page " << page << " was never loaded";

    // The assignment pages: every box shows an assignment, a thumb key's box its key's number.
    for (auto [page, box] :
         {std::pair{COLL_ASSIGN_BUTTONS, L"BUTTON_ASSNLEFTCLICK"}, {COLL_ASSIGN_KEYS, L"BUTTON_ASSNTHUMBGRID01"}}) {
        auto* dropdown = static_cast<CDropdownListItem*>(Item(page, box));
        ASSERT_NE(dropdown, nullptr) << CString(box).GetString();
        EXPECT_FALSE(dropdown->m_strValue.IsEmpty()) << CString(box).GetString();
    }
    EXPECT_EQ(static_cast<CDropdownListItem*>(Item(COLL_ASSIGN_KEYS, L"BUTTON_ASSNTHUMBGRID01"))->m_strLabel,
              CString(L"1   "));
    // Performance: the device's sensitivity, acceleration and one polling rate.
    EXPECT_EQ(TextOf(COLL_ADJUST_PERFORMANCE, L"TEXT_DPIVALUE1"), CString(std::to_wstring(device.currentX).c_str()));
    EXPECT_EQ(Checked(COLL_ADJUST_PERFORMANCE, L"BUTTON_ENABLEACCELERATION"), device.accelerationOn);
    EXPECT_EQ(Checked(COLL_ADJUST_PERFORMANCE, L"BUTTON_RATE1") + Checked(COLL_ADJUST_PERFORMANCE, L"BUTTON_RATE2") +
                  Checked(COLL_ADJUST_PERFORMANCE, L"BUTTON_RATE3"),
              1);
    // The profiles: the list, the strip's drop-down and the lighting page's hold the device's, the active one chosen.
    auto* list = static_cast<CXListCtrl*>(Item(COLL_MANAGE_PROFILES, L"LIST_PROFILELIST"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), static_cast<int>(lists.profileNames.size()));
    for (int key = 0; key < list->GetItemCount(); ++key)
        EXPECT_EQ(std::wstring(list->GetCellText(key).GetString()), lists.profileNames[static_cast<size_t>(key)]);
    EXPECT_EQ(list->GetSelectedRowKey(), static_cast<int>(lists.activeProfile));
    for (size_t strip : {size_t{COLL_CURRENT_PROFILE}, size_t{COLL_LIGHTING_MAINTENANCE}}) {
        auto* profiles = static_cast<CDropdownListItem*>(Item(strip, L"LIST_GLOBALPROFILELIST"));
        ASSERT_NE(profiles, nullptr) << strip;
        EXPECT_EQ(EntriesOf(profiles), lists.profileNames) << strip;
        EXPECT_EQ(profiles->GetCurSel(), static_cast<int>(lists.activeProfile)) << strip;
    }
    // The macros the device holds.
    EXPECT_EQ(EntriesOf(static_cast<CDropdownListItem*>(Item(COLL_MANAGE_MACROS, L"LIST_GLOBALMACROLIST"))),
              lists.macroNames);
    // Lighting, the page shown: the scroll light's colour and brightness.
    constexpr unsigned kScrollLight = 1;
    auto* swatch = static_cast<CDropdownColorButton*>(Item(COLL_LIGHTING_MAINTENANCE, L"DROPDOWN_MOUSE_COLOR"));
    ASSERT_NE(swatch, nullptr);
    EXPECT_TRUE(IsWindowVisible(swatch->m_hWnd));
    EXPECT_EQ(swatch->GetColor(), device.Colour(kScrollLight));
    EXPECT_EQ(static_cast<CSliderHMulti*>(Item(COLL_LIGHTING_MAINTENANCE, L"SLIDER_LED_BRIGHTNESS"))->GetPos(),
              BrightnessPosition(static_cast<int>(device.Brightness(kScrollLight)), CLightingPage::kLedDimPosition));
    EXPECT_TRUE(SaveWindowPng(m_window->GetSafeHwnd(), ScreenshotPath(L"tabs_in_a_row_lighting")));
}

TEST_F(SettingsDesktop, ScreenshotsOfBothPagesPerModel)
{
    const std::pair<DeviceTable::Model, const wchar_t*> models[] = {
        {DeviceTable::Model::WirelessMouse, L"wireless"},
        {DeviceTable::Model::ChargingDock, L"dock"},
        {DeviceTable::Model::WiredMouse, L"wired"},
    };
    for (const auto& [model, name] : models) {
        SCOPED_TRACE(name);
        Open(model);
        Click(PageItem(COLL_MAIN, kTabPerformance));
        EXPECT_TRUE(SaveWindowPng(m_window->GetSafeHwnd(), ScreenshotPath(std::wstring(L"performance_") + name)));
        if (model == DeviceTable::Model::WirelessMouse) {
            // Separate X and Y: two sliders, both starting at the common value.
            uint32_t common = m_config->GetCurrentDpi(nullptr);
            Click(PageItem(COLL_ADJUST_PERFORMANCE, L"BUTTON_ENABLEXY"));
            PumpFor(300);
            EXPECT_TRUE(m_config->GetCurrentSeparateXY(nullptr));
            EXPECT_EQ(m_config->GetCurrentDpiX(nullptr), common);
            EXPECT_EQ(m_config->GetCurrentDpiY(nullptr), common);
            EXPECT_TRUE(IsWindowVisible(Track(L"SLIDER_DPI_MULTI_Y")));
            EXPECT_FALSE(IsWindowVisible(Track(L"SLIDER_DPI_MULTI")));
            EXPECT_EQ(TextOf(COLL_ADJUST_PERFORMANCE, L"TEXT_DPIVALUE2"), CString(std::to_wstring(common).c_str()));
            EXPECT_TRUE(SaveWindowPng(m_window->GetSafeHwnd(), ScreenshotPath(L"performance_wireless_xy")));
        }
        Click(PageItem(COLL_MAIN, kTabLighting));
        EXPECT_TRUE(SaveWindowPng(m_window->GetSafeHwnd(), ScreenshotPath(std::wstring(L"lighting_") + name)));
        TearDown();
    }
}

// --- The stages popup's rules, on the real popup shown on the desktop ---------------------------------------------

namespace stages {

// The popup made modeless over its real layout and shown in front on the desktop; its buttons and tiles are
// clicked and its thumbs dragged with the real pointer, and each step waits until its release has been handled.
class CPopupUnderTest : public CMirtDPIStagesPopup {
public:
    explicit CPopupUnderTest(DpiStagePopupSet& set) : CMirtDPIStagesPopup(nullptr) { SetStageSet(&set); }
    ~CPopupUnderTest() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    // Made, shown and given the keyboard focus (there is no window manager to do it); false when any of it failed.
    bool Open()
    {
        if (!Create())
            return false;
        ShowWindow(SW_SHOW);
        UpdateWindow();
        HWND self = m_hWnd;
        return FocusWindow(self) && PumpUntil([self] { return GetForegroundWindow() == self; });
    }
    void Press(const wchar_t* button)
    {
        CGUIItem* item = m_items.FindItem(GetItemIdByName(button));
        ASSERT_NE(item, nullptr) << CString(button).GetString();
        ClickAndWait(item->m_hItemWnd, CString(button).GetString());
    }
    void ClickTile(int stage)
    {
        ClickAndWait(m_stageBoxes[stage - 1]->m_hWnd, L"the tile of stage " + std::to_wstring(stage));
    }
    // The thumb dragged by its middle to where the value lies on its track; a value beyond the range lies past the
    // track's end, where the thumb stops.
    void DragThumb(const wchar_t* thumb, int value)
    {
        CPHSlider* slider = ThumbNamed(thumb);
        ASSERT_NE(slider, nullptr) << CString(thumb).GetString();
        ASSERT_TRUE(slider->IsWindowVisible()) << CString(thumb).GetString();
        CRect own;
        slider->GetClientRect(&own);
        const POINT from = own.CenterPoint();
        // The thumb's left edge follows the pointer at half its width.
        const auto offset = static_cast<float>(value - slider->m_minValue) * slider->m_pixelsPerUnit;
        POINT to{slider->m_travelStart + static_cast<LONG>(std::lround(offset)) + slider->m_halfThumbW, 0};
        slider->m_pTrack->MapWindowPoints(slider, &to, 1);
        to.y = from.y;
        ASSERT_TRUE(DragPointer(slider->m_hWnd, from, to));
        EXPECT_TRUE(PumpUntilReleasedOn(slider->m_hWnd)) << "the drag ends on " << CString(thumb).GetString();
    }
    // What no drag can give: a value beyond the slider's range, which only the popup's own clamp stands against.
    void ReleaseThumbAt(const wchar_t* thumb, int value)
    {
        SendMessage(UM_SLIDER_RELEASED, static_cast<WPARAM>(value), GetItemIdByName(thumb));
    }
    int SliderPos() const { return m_pSliderDpi->GetPos(); }
    // The tile's own visibility: OK hides the popup itself.
    bool TileShown(int stage) const
    {
        return (::GetWindowLongPtrW(m_stageBoxes[stage - 1]->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
    }

private:
    void ClickAndWait(HWND item, const std::wstring& what)
    {
        ASSERT_TRUE(ClickOn(item));
        EXPECT_TRUE(PumpUntilReleasedOn(item)) << "the click reaches " << what;
    }
    CPHSlider* ThumbNamed(const wchar_t* thumb) const
    {
        const int id = GetItemIdByName(thumb);
        for (CPHSlider* slider : {m_pThumbDpi, m_pThumbX, m_pThumbY})
            if (slider != nullptr && slider->m_nItemId == id)
                return slider;
        return nullptr;
    }
};

DpiStagePopupSet MakeSet(int records, int inUse, int current)
{
    // The range runs from 100 to 5600 in steps of 100, and stage n starts at n x 400. MakeSet(5,
    // 3, 1) gives 400 to 2000, with the first three stages enabled, the first selected, and X and
    // Y together.
    DpiStagePopupSet set{100, 5600, 100, inUse, current, {}};
    for (int stage = 1; stage <= records; ++stage)
        set.entries.push_back({stage * 400, stage * 400, stage * 400, stage == current, stage <= inUse, false});
    return set;
}

class SettingsStagesPopup : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepareProgramEnvironment(); }
};

TEST_F(SettingsStagesPopup, TheCountStaysWithinOneAndTheShownStages)
{
    struct Row {
        const char* name;
        int records, inUse, current;
        const wchar_t* button;
        int count, currentAfter;
    };
    static constexpr Row rows[] = {
        {"minus at one", 5, 1, 1, L"BUTTON_DPISTAGES_DEC", 1, 1},
        {"plus at the records", 5, 5, 2, L"BUTTON_DPISTAGES_INC", 5, 2},
        {"plus at five of ten records", 10, 5, 2, L"BUTTON_DPISTAGES_INC", 5, 2},
        {"plus", 5, 3, 1, L"BUTTON_DPISTAGES_INC", 4, 1},
        {"minus below the current stage", 5, 4, 4, L"BUTTON_DPISTAGES_DEC", 3, 3},
        {"OK with the current stage beyond the five shown", 8, 7, 7, L"BUTTON_DPISTAGES_OK", 5, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DpiStagePopupSet set = MakeSet(row.records, row.inUse, row.current);
        CPopupUnderTest popup(set);
        ASSERT_TRUE(popup.Open());
        popup.Press(row.button);
        EXPECT_EQ(set.stageCount, row.count);
        EXPECT_EQ(set.currentStage, row.currentAfter);
        for (int stage = 1; stage <= row.records; ++stage) {
            EXPECT_EQ(set.entries[stage - 1].selected, stage == row.currentAfter) << stage;
            if (stage > 5)
                continue;  // no tile: never in use
            EXPECT_EQ(popup.TileShown(stage), stage <= row.count) << stage;
            EXPECT_EQ(set.entries[stage - 1].enabled, stage <= row.count) << stage;
        }
    }
}

TEST_F(SettingsStagesPopup, SeparateXYCopiesTheValuesAndTheSliderIsClampedIntoTheRange)
{
    DpiStagePopupSet set = MakeSet(5, 5, 2);
    CPopupUnderTest popup(set);
    ASSERT_TRUE(popup.Open());
    popup.DragThumb(L"SLIDER_DPI_MULTI_STAGE1_POPUP", 57);
    EXPECT_EQ(set.entries[1].dpi, 5600);
    popup.DragThumb(L"SLIDER_DPI_MULTI_STAGE1_POPUP", 0);
    EXPECT_EQ(set.entries[1].dpi, 100);
    popup.ReleaseThumbAt(L"SLIDER_DPI_MULTI_STAGE1_POPUP", 57);
    EXPECT_EQ(set.entries[1].dpi, 5600);
    popup.ReleaseThumbAt(L"SLIDER_DPI_MULTI_STAGE1_POPUP", 0);
    EXPECT_EQ(set.entries[1].dpi, 100);
    popup.DragThumb(L"SLIDER_DPI_MULTI_STAGE1_POPUP", 12);
    EXPECT_EQ(set.entries[1].dpi, 1200);

    popup.Press(L"BUTTON_ENABLEXY_POPUP");  // on: X and Y start at the common value
    EXPECT_TRUE(set.entries[1].separateXY);
    EXPECT_EQ(set.entries[1].dpiX, 1200);
    EXPECT_EQ(set.entries[1].dpiY, 1200);
    popup.DragThumb(L"SLIDER_DPI_MULTI_STAGE1_X_POPUP", 30);
    popup.DragThumb(L"SLIDER_DPI_MULTI_STAGE1_Y_POPUP", 8);
    EXPECT_EQ(set.entries[1].dpiX, 3000);
    EXPECT_EQ(set.entries[1].dpiY, 800);
    EXPECT_TRUE(SaveWindowPng(popup.GetSafeHwnd(), ScreenshotPath(L"dpi_stages_separate_xy")));
    popup.Press(L"BUTTON_ENABLEXY_POPUP");  // off: the common value takes X
    EXPECT_FALSE(set.entries[1].separateXY);
    EXPECT_EQ(set.entries[1].dpi, 3000);
    EXPECT_EQ(set.entries[0].dpi, 400) << "the other stages keep their values";
}

TEST_F(SettingsStagesPopup, ClickingAnotherTileMakesItCurrentAndMovesTheSlider)
{
    DpiStagePopupSet set = MakeSet(5, 5, 2);
    CPopupUnderTest popup(set);
    ASSERT_TRUE(popup.Open());
    popup.ClickTile(4);
    EXPECT_EQ(set.currentStage, 4);
    EXPECT_TRUE(set.entries[3].selected);
    EXPECT_FALSE(set.entries[1].selected);
    EXPECT_EQ(popup.SliderPos(), 16);  // 1600 in steps of 100
    // The current tile again, as a click of its own (not a double click): nothing changes.
    PumpMessagesFor(GetDoubleClickTime() + 50);
    popup.ClickTile(4);
    EXPECT_EQ(set.currentStage, 4);
    popup.Press(L"BUTTON_DPISTAGES_OK");
    EXPECT_EQ(set.currentStage, 4);
}

}  // namespace stages

}  // namespace

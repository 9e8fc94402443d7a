#include <windows.h>
#include <dbt.h>

#include <array>
#include <set>

#include "MirtApp/MainWindowBindings.h"
#include "MirtApp/DriverDownload.h"
#include "MirtApp/MainWindowItemIds.h"
#include "MirtApp/MainWindowPages.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/MacroDisplayItem.h"
#include "gui/widgets/ProgressPanelItem.h"
#include "gui/widgets/ProgressPanelThread.h"
#include "gui/widgets/TextItem.h"
#include "model/service/DeviceTable.h"
#include "tests/mirtapp/MainWindowSupport.h"
#include "tests/support/StepScript.h"

#include <thread>

#include "MirtApp/WindowMessages.h"

using namespace mainwnd_ids;

namespace {

constexpr uint32_t kWireless = DeviceTable::kWirelessMouseProductId;
constexpr uint32_t kDock = DeviceTable::kChargingDockProductId;
constexpr uint32_t kWired = DeviceTable::kWiredMouseProductId;

// --- Page and model rules ---------------------------------------------------------------------------------------

TEST(MainWindowPages, PageOfTheLowestPageBitAndItsTab)
{
    struct Case {
        unsigned bits;
        PageCollection page;
        int tab;
    };
    // The lowest page bit wins: 3 is 1 | 2 and gives the page of 1, and 4 | 32 gives the page of
    // 4. Bits 64 and up stand for no page, so 16 | 64 still finds the macro page, while 64 | 128
    // ends at COLL_COUNT with tab -1. The pages of bits 1 and 2 share one tab button.
    constexpr std::array<Case, 9> cases = {{
        {0, COLL_COUNT, -1},
        {1, COLL_ASSIGN_BUTTONS, BUTTON_ASSIGNBUTTONS},
        {2, COLL_ASSIGN_KEYS, BUTTON_ASSIGNBUTTONS},
        {3, COLL_ASSIGN_BUTTONS, BUTTON_ASSIGNBUTTONS},
        {4 | 32, COLL_ADJUST_PERFORMANCE, BUTTON_ADJUSTPERFORMANCE},
        {8, COLL_MANAGE_PROFILES, BUTTON_MANAGEPROFILES},
        {16 | 64, COLL_MANAGE_MACROS, BUTTON_MANAGEMACROS},
        {32, COLL_LIGHTING_MAINTENANCE, BUTTON_LIGHTINGMAINTENANCE},
        {64 | 128, COLL_COUNT, -1},
    }};
    for (const Case& c : cases) {
        // All rows fail at the same source lines, so the trace tells which row it was.
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(PageOfBits(c.bits), c.page);
        EXPECT_EQ(TabOfPage(c.page), c.tab);
    }
}

TEST(MainWindowPages, ModelBitsAndWhatTheVariantsShowFor)
{
    struct Case {
        uint32_t productId;
        int bit;
        bool veskDravShows;
        bool veskShows;
    };
    // The two masks divide the models: MODELMASK_VESKDRAV covers the wireless mouse and the dock,
    // MODELMASK_VESK the wired mouse. An unknown product such as 0x1234 gets the no-model bit, for
    // which neither mask shows anything.
    constexpr std::array<Case, 4> cases = {{
        {kWireless, MODEL_BIT_WIRELESS, true, false},
        {kDock, MODEL_BIT_DOCK, true, false},
        {kWired, MODEL_BIT_WIRED, false, true},
        {0x1234, MODEL_BIT_NONE, false, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        EXPECT_EQ(ModelBitOfProduct(c.productId), c.bit);
        EXPECT_EQ(MaskShowsFor(MODELMASK_VESKDRAV, c.bit), c.veskDravShows);
        EXPECT_EQ(MaskShowsFor(MODELMASK_VESK, c.bit), c.veskShows);
    }
}

TEST(MainWindowPages, EveryVariantJoinsAPageAfterThePageIsLoaded)
{
    // A variant's items end up in a page's list, so the target must be a page index and the source
    // must lie above the current-profile strip. The last check keeps row n of kPageLayouts
    // describing collection n; without that, indexing the table by collection would load another
    // collection's file.
    for (const VariantMerge& merge : kVariantMerges) {
        SCOPED_TRACE(kPageLayouts[merge.variant].file);
        EXPECT_LT(merge.page, kPageCount);
        EXPECT_GT(merge.variant, COLL_CURRENT_PROFILE);
        EXPECT_EQ(kPageLayouts[merge.variant].collection, merge.variant);
    }
}

TEST_F(MainWindowDesktop, TheFrameAndThePagesClaimEachItemOnce)
{
    // The window's one table of routes is built from the frame and every page: no claim is a second one.
    ASSERT_TRUE(Open());
    EXPECT_EQ(m_window->Router().Refused(), 0u);
    EXPECT_EQ(m_window->Router().Claimants().size(), m_window->Router().Pages().size() + 1);
    std::set<std::pair<size_t, int>> seen;
    for (const CItemClaims* claimant : m_window->Router().Claimants())
        for (const ItemBinding& binding : claimant->Bindings()) {
            SCOPED_TRACE(binding.id);
            EXPECT_TRUE(seen.insert({binding.collection, binding.id}).second);
            EXPECT_LE(binding.collection, COLL_MAIN);
        }
}

// --- The window -------------------------------------------------------------------------------------------------

TEST_F(MainWindowDesktop, OpensOnTheFirstPageWithTheKeysReadAndNothingChanged)
{
    m_device.Attach(kWireless);
    ASSERT_TRUE(Open());

    // An ASSERT, because the next lines index the list and must not run when it is empty.
    ASSERT_EQ(m_device.syncs.size(), 1u);
    EXPECT_EQ(m_device.syncs[0].direction, SYNC_READ);
    EXPECT_EQ(m_device.syncs[0].flags, SYNC_KEYS | SYNC_LIGHTS) << "the lights too, for Cancel's snapshot";
    EXPECT_EQ(m_device.observers, std::vector<HWND>{m_window->GetSafeHwnd()});
    EXPECT_EQ(m_window->ModelBit(), MODEL_BIT_WIRELESS);
    EXPECT_EQ(m_window->CurrentPage(), COLL_ASSIGN_BUTTONS);
    EXPECT_FALSE(m_window->IsChanged());
    EXPECT_FALSE(m_window->IsNoDeviceTimerStarted());
    EXPECT_EQ(m_window->GetWindowText(), CString(L"Tovak Vesk Drav Configurator"));
    EXPECT_TRUE(m_window->GetExStyle() & WS_EX_LAYERED);
    for (WPARAM size : {ICON_BIG, ICON_SMALL})
        EXPECT_NE(m_window->SendMessage(WM_GETICON, size), 0) << "the icons are set once the window has shown";
    CRect frame;
    m_window->GetWindowRect(&frame);
    EXPECT_EQ(frame.Width(), 960);
    EXPECT_EQ(frame.Height(), 620);

    // The frame's items and the page headings come from the real layout files.
    for (int id : {BUTTON_ASSIGNBUTTONS, BUTTON_ADJUSTPERFORMANCE, BUTTON_MANAGEPROFILES, BUTTON_MANAGEMACROS,
                   BUTTON_LIGHTINGMAINTENANCE, BUTTON_OK, BUTTON_CANCEL, BUTTON_APPLY, TEXT_FIRMWAREVER, TEXT_DRIVERVER,
                   BITMAP_ICON_VESK, BITMAP_ICON_VESKDRAV, BITMAP_ICON_NULL, BATTERY_LEVEL0, BATTERY_LEVEL3,
                   BITMAP_CONNECTION_WIRED, BITMAP_CONNECTION_WIRELESS}) {
        SCOPED_TRACE(id);
        EXPECT_NE(Item(COLL_MAIN, id), nullptr);
    }
    EXPECT_NE(Item(COLL_CURRENT_PROFILE, ItemIdOf(L"TEXT_HEADING_CURRENTPROFILE")), nullptr);
    // Apply stays disabled until something has changed. The null test only avoids a crash here; a
    // missing button has already failed in the loop above.
    EXPECT_FALSE(Item(COLL_MAIN, BUTTON_APPLY) && IsWindowEnabled(Item(COLL_MAIN, BUTTON_APPLY)->m_hItemWnd));
}

TEST_F(MainWindowDesktop, WithoutADeviceNothingIsReadAndTheNoMouseTimerRuns)
{
    ASSERT_TRUE(Open());
    EXPECT_TRUE(m_device.syncs.empty());
    EXPECT_TRUE(m_window->IsNoDeviceTimerStarted());
    EXPECT_EQ(m_window->ModelBit(), MODEL_BIT_NONE);
    // No model: every model picture and connection icon is hidden.
    for (int id : {BITMAP_ICON_VESK, BITMAP_ICON_VESKDRAV, BITMAP_ICON_NULL, BITMAP_CONNECTION_WIRED,
                   BITMAP_CONNECTION_WIRELESS}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Visible(Item(COLL_MAIN, id)));
    }
}

TEST_F(MainWindowDesktop, AConnectedDeviceWithoutProfilesIsTreatedAsNoDevice)
{
    // Being connected is not enough: with no profile left, opening has to end as it does without a
    // mouse, with the no-device timer running.
    m_config->DeleteAllProfiles();
    m_device.Attach(kWired);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(m_window->IsNoDeviceTimerStarted());
}

// One row of the model test: the product to attach and, among the model pictures and connection
// icons, the single one of each kind that may be visible.
struct ModelCase {
    const char* name;
    uint32_t productId;
    int shownIcon;
    int shownConnection;  // -1: none
};

// Joins the window fixture with the parameter, so that each model gets a fixture, a device and a
// window of its own.
class MainWindowModelDesktop : public MainWindowDesktop, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(MainWindowModelDesktop, ShowsOnlyWhatTheAttachedModelHas)
{
    const ModelCase& model = GetParam();
    m_device.Attach(model.productId);
    ASSERT_TRUE(Open());
    int bit = m_window->ModelBit();

    // Comparing with equality checks both directions: the expected picture is visible and the
    // other two are hidden.
    for (int icon : {BITMAP_ICON_VESK, BITMAP_ICON_VESKDRAV, BITMAP_ICON_NULL}) {
        SCOPED_TRACE(icon);
        EXPECT_EQ(Visible(Item(COLL_MAIN, icon)), icon == model.shownIcon);
    }
    // The -1 of the wired mouse equals neither id, so both connection icons are then expected to
    // be hidden.
    for (int icon : {BITMAP_CONNECTION_WIRED, BITMAP_CONNECTION_WIRELESS}) {
        SCOPED_TRACE(icon);
        EXPECT_EQ(Visible(Item(COLL_MAIN, icon)), icon == model.shownConnection);
    }
    // Every page in turn: each variant item shows exactly when its mask has the model's bit.
    int variantItemsSeen = 0;
    // Going through all six page bits also loads the pages not shown so far, and with them their
    // variant files. The check after the loop that the variant lists are empty depends on this.
    for (unsigned pageBit : {1u, 2u, 4u, 8u, 16u, 32u}) {
        m_window->SwitchPage(pageBit);
        CGUIItems& page = m_window->Collection(PageOfBits(pageBit));
        for (size_t i = 0; i < page.GetCount(); ++i) {
            CGUIItem* item = page.GetAt(i);
            int mask = m_window->GetModelMask(item);
            // A negative mask marks an item that belongs to no variant, so the model has no say in
            // it. An item with neither a window nor a panel drawing has no shown state to compare.
            if (mask < 0 || !OnScreen(item))
                continue;
            ++variantItemsSeen;
            SCOPED_TRACE(item->m_nItemId);
            EXPECT_EQ(Visible(item), MaskShowsFor(mask, bit));
        }
    }
    // Keeps the loop from passing without having compared anything: if no variant item had been
    // merged into a page, every item would have been skipped.
    EXPECT_GE(variantItemsSeen, 4);
    // The variant files' own lists were emptied into their pages.
    for (const VariantMerge& merge : kVariantMerges)
        EXPECT_EQ(m_window->Collection(merge.variant).GetCount(), 0u);
}

// The wireless mouse and the dock share a picture and differ in the connection icon: the mouse's
// own product id shows the wired one, the dock's the wireless one. The function at the end makes
// the row's name the suffix of the test name, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Models, MainWindowModelDesktop,
    ::testing::Values(ModelCase{"WirelessMouse", kWireless, BITMAP_ICON_VESKDRAV, BITMAP_CONNECTION_WIRED},
                      ModelCase{"ChargingDock", kDock, BITMAP_ICON_VESKDRAV, BITMAP_CONNECTION_WIRELESS},
                      ModelCase{"WiredMouse", kWired, BITMAP_ICON_VESK, -1}),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowDesktop, SwitchingShowsOnePageTheStripWithItAndChecksItsTab)
{
    m_device.Attach(kWireless);
    ASSERT_TRUE(Open());
    // Starts with the page the window opens on and grows with each switch. After the switches to
    // 32 and 2, for example, three pages must have items and the rest none.
    std::set<size_t> shownSoFar = {COLL_ASSIGN_BUTTONS};
    // The order jumps about and comes back to page 1, so both a first showing and a repeated
    // showing are covered.
    for (unsigned pageBit : {32u, 2u, 8u, 1u, 16u, 4u}) {
        SCOPED_TRACE(pageBit);
        m_window->SwitchPage(pageBit);
        PageCollection shown = PageOfBits(pageBit);
        shownSoFar.insert(shown);
        EXPECT_EQ(m_window->CurrentPage(), shown);
        for (size_t page = 0; page < kPageCount; ++page) {
            CGUIItems& items = m_window->Collection(page);
            // A page's layout is loaded when the page is first shown, not before.
            ASSERT_EQ(items.GetCount() > 0, shownSoFar.count(page) > 0) << "page " << page;
            // A page's heading (its first item on the screen) shows with its page only.
            for (size_t i = 0; i < items.GetCount(); ++i)
                if (OnScreen(items.GetAt(i)) && m_window->GetModelMask(items.GetAt(i)) < 0) {
                    // Items with a model mask were passed over because the model as well as the
                    // page decides whether they show. One unmasked item is enough to stand for its
                    // page, so the search ends here.
                    EXPECT_EQ(Visible(items.GetAt(i)), page == shown) << "page " << page;
                    break;
                }
        }
        EXPECT_EQ(Visible(Item(COLL_CURRENT_PROFILE, ItemIdOf(L"TEXT_HEADING_CURRENTPROFILE"))),
                  PageShowsCurrentProfile(shown));
        for (int tab : kTabButtons) {
            auto* button = m_window->Bound<CBitmapBtn>(COLL_MAIN, tab);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetCheck(), tab == TabOfPage(shown) ? 1 : 0) << "tab " << tab;
        }
    }
}

TEST_F(MainWindowDesktop, TheShownPageIsNotShownAgainAndNoPageBitChangesNothing)
{
    m_device.Attach(kWireless);
    ASSERT_TRUE(Open());
    m_window->SwitchPage(8);
    CGUIItem* heading = m_window->Collection(COLL_MANAGE_PROFILES).FindItem(ItemIdOf(L"TEXT_MANAGEPROFILES_HEADING"));
    ASSERT_TRUE(Visible(heading));
    heading->Show(false);  // a second switch to the page would show it again
    m_window->SwitchPage(8);
    // Neither 0 nor 64 holds a page bit, so the current page must stay and the hidden heading must
    // not come back.
    m_window->SwitchPage(0);
    m_window->SwitchPage(64);
    EXPECT_FALSE(Visible(heading));
    EXPECT_EQ(m_window->CurrentPage(), COLL_MANAGE_PROFILES);
}

TEST_F(MainWindowDesktop, TabsAndViewLinksSwitchPagesAndTheSharedTabStaysChecked)
{
    m_device.Attach(kWired);
    ASSERT_TRUE(Open());
    auto* assignTab = m_window->Bound<CBitmapBtn>(COLL_MAIN, BUTTON_ASSIGNBUTTONS);
    ASSERT_NE(assignTab, nullptr);

    // The two views are separate pages under one tab, and the links between them are items of the
    // pages themselves. The page is checked straight after the click with no pumping, so the
    // switch has to happen while the command is being handled.
    Click(m_window->Collection(COLL_ASSIGN_BUTTONS).FindItem(TEXT_THUMBGRIDVIEW_BUTTON));
    EXPECT_EQ(m_window->CurrentPage(), COLL_ASSIGN_KEYS);
    EXPECT_EQ(assignTab->GetCheck(), 1);
    Click(m_window->Collection(COLL_ASSIGN_KEYS).FindItem(TEXT_TOPVIEW_BUTTON));
    EXPECT_EQ(m_window->CurrentPage(), COLL_ASSIGN_BUTTONS);

    struct Case {
        int tab;
        PageCollection page;
    };
    // Each row leads to a page other than the one before it, starting from the assign-buttons
    // page, so no click can pass by leaving the window where it was.
    constexpr std::array<Case, 5> cases = {{
        {BUTTON_LIGHTINGMAINTENANCE, COLL_LIGHTING_MAINTENANCE},
        {BUTTON_MANAGEMACROS, COLL_MANAGE_MACROS},
        {BUTTON_MANAGEPROFILES, COLL_MANAGE_PROFILES},
        {BUTTON_ADJUSTPERFORMANCE, COLL_ADJUST_PERFORMANCE},
        {BUTTON_ASSIGNBUTTONS, COLL_ASSIGN_BUTTONS},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Click(Item(COLL_MAIN, c.tab));
        EXPECT_EQ(m_window->CurrentPage(), c.page);
    }
}

TEST_F(MainWindowDesktop, WhileAMacroIsRecordedOnlyStopIsDispatched)
{
    m_device.Attach(kWireless);
    ASSERT_TRUE(Open());
    // The window has to be visible now, or the later check that WM_CLOSE left it visible would
    // mean nothing.
    m_window->ShowWindow(SW_SHOW);
    m_window->SwitchPage(16);
    // The macro page's event display, which records.
    std::wstring file = TempLayoutFile(L"MacroDisplay.xml", R"xml(<ITEMLIST><MACRODISPLAYLIST>
        <MACRODISPLAY name="MACRO_DISPLAY" max="100"><RECT left="256" top="180" right="300" bottom="200"/>
          <LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="ICON" width="30"/>
          <LISTCOLUMN name="LCITEM_MCREVENT_DESCRIP" type="STATIC" width="260"/>
        </MACRODISPLAY></MACRODISPLAYLIST></ITEMLIST>)xml");
    // The display is loaded into a list of its own and moved into the macro page, which must have
    // been shown by then so that its own items are loaded. BindItems comes after the move because
    // Bound looks items up through the bindings, and those made earlier do not know the new item.
    CGUIItems loaded;
    ASSERT_TRUE(LoadLayoutFile(file.c_str(), m_window.get(), &loaded, false));
    loaded.MoveItemsTo(m_window->Collection(COLL_MANAGE_MACROS));
    static_cast<CGUIPanel&>(*m_window).BindItems();
    auto* display = m_window->Bound<CMacroDisplayItem>(COLL_MANAGE_MACROS, MACRO_DISPLAY);
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->ToggleRecording());

    // Tries five ways to leave or act during recording: a tab, the help button, F1, Escape and
    // closing the window. Each must be dropped, so the page stays, nothing is opened and the
    // window remains.
    Click(Item(COLL_MAIN, BUTTON_ASSIGNBUTTONS));
    Click(m_window->Collection(COLL_MAIN).FindItem(BUTTON_HELP));
    m_window->SendMessage(WM_HELP, 0, 0);
    m_window->SendMessage(WM_COMMAND, IDCANCEL, 0);
    m_window->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(m_window->CurrentPage(), COLL_MANAGE_MACROS);
    EXPECT_TRUE(m_window->opened.empty());
    EXPECT_TRUE(m_window->IsWindowVisible());

    (void)display->ToggleRecording();
    // The same message gets through once recording has stopped, which shows that recording was
    // what held it back. Exactly one entry also shows that the earlier help requests were dropped
    // and not queued for later.
    m_window->SendMessage(WM_HELP, 0, 0);
    EXPECT_EQ(m_window->opened.size(), 1u);
}

TEST_F(MainWindowDesktop, TheProgressPanelRunsOnItsThreadAndHides)
{
    m_device.Attach(kWireless);
    ASSERT_TRUE(Open());
    m_window->ShowWindow(SW_SHOW);
    auto* panel = m_window->Bound<CProgressPanelItem>(COLL_MAIN, PROG_PANEL_ITEM_MAINPAGE);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetThread(), nullptr);
    // The panel is created on another thread and may not exist yet when Open returns, so its
    // window handle is taken only after this wait of at most two seconds.
    ASSERT_TRUE(panel->GetThread()->WaitForPanel(2000));
    HWND panelWindow = panel->GetThread()->GetPanel()->GetSafeHwnd();
    panel->ShowPanel();
    EXPECT_TRUE(IsWindowVisible(panelWindow));
    m_window->HideProgressPanel();
    // Gives the panel's thread time to take its window off the screen before the check.
    PumpFor(50);
    EXPECT_FALSE(IsWindowVisible(panelWindow));
}

TEST_F(MainWindowDesktop, HelpAndUpdateOpenTheModelsManualAndDriverPage)
{
    struct Case {
        uint32_t productId;
        const wchar_t* manual;
        const wchar_t* driverPath;
    };
    const std::array<Case, 2> cases = {{
        {kWired, L"Manuals\\Vesk\\index.html", L"/drivers/Vesk/win"},
        {kDock, L"Manuals\\VeskDrav\\index.html", L"/drivers/VeskDrav/win"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manual);
        m_device.Attach(c.productId);
        // Each round works with a new window whose opened list is empty. The three entries are
        // therefore this round's help button, F1 and update button, in that order.
        ASSERT_TRUE(Open());
        Click(m_window->Collection(COLL_MAIN).FindItem(BUTTON_HELP));
        m_window->SendMessage(WM_HELP, 0, 0);
        // The update button belongs to the lighting page, whose items are loaded when the page is
        // first shown; without the switch FindItem would have nothing to find.
        m_window->SwitchPage(32);
        Click(m_window->Collection(COLL_LIGHTING_MAINTENANCE).FindItem(BUTTON_UPDATE));
        ASSERT_EQ(m_window->opened.size(), 3u);
        // The two parts are joined without a separator, so g_szAppDir has to bring its own at the
        // end.
        EXPECT_EQ(m_window->opened[0], std::wstring(g_szAppDir) + c.manual);
        EXPECT_EQ(m_window->opened[1], std::wstring(g_szAppDir) + c.manual);
        EXPECT_EQ(m_window->opened[2], std::wstring(kDriverDownloadSite) + c.driverPath);
    }
}

TEST_F(MainWindowDesktop, OkWritesEverythingHidesAndCloses)
{
    m_device.Attach(kWireless);
    ASSERT_TRUE(Open());
    m_window->ShowWindow(SW_SHOW);
    m_window->MarkDirty();
    EXPECT_TRUE(IsWindowEnabled(Item(COLL_MAIN, BUTTON_APPLY)->m_hItemWnd));

    Click(Item(COLL_MAIN, BUTTON_OK));
    PumpFor(400);  // the write's outcome, then the posted close
    // Entry 0 is the read made while opening, entry 1 the write caused by OK.
    ASSERT_EQ(m_device.syncs.size(), 2u);
    EXPECT_EQ(m_device.syncs[1].direction, SYNC_WRITE);
    EXPECT_EQ(m_device.syncs[1].flags, SYNC_WRITE_ALL);
    EXPECT_FALSE(m_window->IsChanged());
    EXPECT_FALSE(m_window->IsWindowVisible());
    // The close that followed had nothing to put back.
    EXPECT_EQ(m_device.syncs.size(), 2u);
}

TEST_F(MainWindowDesktop, OkWaitsForABusyDeviceAndStaysOpenWhenTheWriteIsRefused)
{
    m_device.Attach(kWireless);
    ASSERT_TRUE(Open());
    m_window->ShowWindow(SW_SHOW);

    // Busy at first: the write goes once the device layer is idle.
    m_device.busyPolls = 3;
    // IsBusy lowers the counter on each call: with 3 it answers true three times and false from
    // the fourth call on, so the write can go out at that call at the earliest. Counting on below
    // zero keeps the answer false until the test sets a new value.
    m_window->MarkDirty();
    Click(Item(COLL_MAIN, BUTTON_OK));
    EXPECT_TRUE(m_window->IsWindowVisible()) << "OK waits without blocking the window";
    PumpFor(600);
    EXPECT_EQ(m_device.syncs.back().direction, SYNC_WRITE);
    EXPECT_FALSE(m_window->IsWindowVisible());

    // Refused every time: nothing is lost, the window stays with Apply enabled.
    m_window->ShowWindow(SW_SHOW);
    // The fake records a refused write but adds no pending outcome for it, so the window learns of
    // the refusal from the return value of Sync alone. The earlier OK only hid the window, which
    // is why it can be shown again for this half.
    m_device.syncResult = false;
    m_window->MarkDirty();
    Click(Item(COLL_MAIN, BUTTON_OK));
    PumpFor(300);
    EXPECT_TRUE(m_window->IsWindowVisible());
    EXPECT_TRUE(m_window->IsChanged());
    EXPECT_TRUE(IsWindowEnabled(Item(COLL_MAIN, BUTTON_APPLY)->m_hItemWnd));
}

TEST_F(MainWindowDesktop, ApplyWritesAndKeepsTheWindow)
{
    m_device.Attach(kWired);
    ASSERT_TRUE(Open());
    m_window->MarkDirty();
    Click(Item(COLL_MAIN, BUTTON_APPLY));
    // Nothing is pumped before these checks: with an idle wired mouse the write must be out, and
    // the window unchanged again, by the time the click returns.
    ASSERT_EQ(m_device.syncs.size(), 2u);
    EXPECT_EQ(m_device.syncs[1].flags, SYNC_WRITE_ALL);
    EXPECT_FALSE(m_window->IsChanged());
    EXPECT_FALSE(IsWindowEnabled(Item(COLL_MAIN, BUTTON_APPLY)->m_hItemWnd));
}

TEST_F(MainWindowDesktop, TheDocksApplyGoesThroughTheWriteAllThread)
{
    m_device.Attach(kDock);
    ASSERT_TRUE(Open());
    CServiceThreadContext& threads = m_window->ServiceThreads();

    m_window->MarkDirty();
    Click(Item(COLL_MAIN, BUTTON_APPLY));
    EXPECT_FALSE(m_window->IsChanged());
    // The order matters: first the thread has to end, then the messages it left behind are pumped.
    // Pumping first could finish before the thread had handed anything back.
    ASSERT_TRUE(threads.WaitForThreads(5000));
    PumpFor(300);  // the hand-back to this thread, the write, its outcome
    EXPECT_FALSE(m_window->IsChanged());
    // Busy at the moment of Apply: the thread still writes once the device layer is idle, and the window stays
    // changed until that write has succeeded.
    m_device.busyPolls = 2;
    m_window->MarkDirty();
    Click(Item(COLL_MAIN, BUTTON_APPLY));
    // Unlike in the idle round above, the window may not count as unchanged yet, because the
    // device answered busy at the click and the write is still waiting.
    EXPECT_TRUE(m_window->IsChanged());
    // One write at a time: a second Apply while the first waits starts no second thread.
    Click(Item(COLL_MAIN, BUTTON_APPLY));
    // At most one rather than exactly one, since the thread may already have finished by now.
    EXPECT_LE(threads.GetThreadCount(), 1);
    ASSERT_TRUE(threads.WaitForThreads(5000));
    PumpFor(300);
    EXPECT_FALSE(m_window->IsChanged());

    int writes = 0;
    // Syncs returns a copy made under the fake's lock. The opening read is left out by its
    // direction, and three clicks on Apply have to give two writes, because the second click of
    // the busy round adds none.
    for (const auto& sync : m_device.Syncs())
        if (sync.direction == SYNC_WRITE && sync.flags == SYNC_WRITE_ALL)
            ++writes;
    EXPECT_EQ(writes, 2);
}

// Another model seen by the device layer on any thread is read on the window's thread, and the window shows it as
// read: nothing changed.
TEST_F(MainWindowDesktop, AModelChangeIsReadOnTheWindowsThread)
{
    m_device.Attach(kWireless);
    ASSERT_TRUE(Open());
    // Makes the window changed first, so the last check proves that reading the new model cleared
    // that state.
    m_window->MarkDirty();
    m_device.productId = DeviceTable::kWiredMouseProductId;
    // The message is posted from a second thread while the fake notes which thread calls
    // ReadConfig. Joining before pumping makes sure the message is already in the queue.
    std::thread noticing([&] { m_window->PostMessage(UM_DEVICE_MODEL_CHANGED, 0, 0); });
    noticing.join();
    PumpFor(50);
    ASSERT_EQ(m_device.readConfigThreads.size(), 1u);
    EXPECT_EQ(m_device.readConfigThreads[0], GetCurrentThreadId());
    EXPECT_EQ(m_window->ModelBit(), MODEL_BIT_WIRED);
    EXPECT_FALSE(m_window->IsChanged());
}

TEST_F(MainWindowDesktop, CancelRereadsTheProfilePartsOnlyWhenSomethingChanged)
{
    m_device.Attach(kWireless);
    ASSERT_TRUE(Open());
    m_window->SendMessage(WM_COMMAND, IDCANCEL, 0);  // Escape with nothing changed
    EXPECT_EQ(m_device.syncs.size(), 1u);

    m_window->ShowWindow(SW_SHOW);
    Click(Item(COLL_MAIN, BUTTON_CANCEL));
    EXPECT_FALSE(m_window->IsWindowVisible());
    PumpFor(30);  // the posted close
    ASSERT_EQ(m_device.syncs.size(), 2u);
    EXPECT_EQ(m_device.syncs[1].direction, SYNC_READ);
    EXPECT_EQ(m_device.syncs[1].flags, SYNC_PROFILE_PARTS);
}

TEST_F(MainWindowDesktop, EnterDoesNotCloseTheWindow)
{
    m_device.Attach(kWireless);
    ASSERT_TRUE(Open());
    m_window->ShowWindow(SW_SHOW);
    // A dialog turns Enter into IDOK, whereas the OK button sends its own id, BUTTON_OK. Only the
    // button may write and close.
    m_window->SendMessage(WM_COMMAND, IDOK, 0);
    PumpFor(20);
    EXPECT_TRUE(m_window->IsWindowVisible());
}

TEST_F(MainWindowDesktop, AnyPointOfTheClientAreaDragsTheWindow)
{
    m_device.Attach(kWireless);
    ASSERT_TRUE(Open());
    CRect frame;
    m_window->GetWindowRect(&frame);
    // WM_NCHITTEST takes screen coordinates, hence the offset from the frame's corner; 400 and 300
    // lie well inside the 960 by 620 window. With HTCAPTION as the answer, Windows moves the
    // window as if its title bar were dragged.
    LRESULT hit = m_window->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(frame.left + 400, frame.top + 300));
    EXPECT_EQ(hit, HTCAPTION);
}

TEST_F(MainWindowDesktop, RemovalOfTheAttachedModelStartsTheNoMouseTimer)
{
    struct Case {
        const wchar_t* name;
        bool ours;
    };
    // The first row has another product id and the second another vendor id, so neither is the
    // dock. The last two differ only in upper and lower case and must both match.
    const std::array<Case, 4> cases = {{
        {L"\\\\?\\HID#VID_3A52&PID_6A30#7&1a2b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}", false},
        {L"\\\\?\\HID#VID_1234&PID_6A32#7&1a2b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}", false},
        {L"\\\\?\\HID#VID_3A52&PID_6A32#7&1a2b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}", true},
        {L"\\\\?\\hid#vid_3a52&pid_6a32#7&1a2b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}", true},
    }};
    m_device.Attach(kDock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each row, as the timer started by a matching removal would otherwise
        // carry over into the next one.
        ASSERT_TRUE(Open());
        InterfaceNotice notice(c.name);
        // An arrival under the same name must not start the timer. The event after it comes
        // without a data block, so the handler has to look at the event code before it reads
        // through lParam.
        EXPECT_EQ(m_window->SendMessage(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, notice.Data()), TRUE);
        EXPECT_EQ(m_window->SendMessage(WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0), TRUE);
        EXPECT_FALSE(m_window->IsNoDeviceTimerStarted());
        EXPECT_EQ(m_window->SendMessage(WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, notice.Data()), TRUE);
        EXPECT_EQ(m_window->IsNoDeviceTimerStarted(), c.ours);
    }
}

TEST_F(MainWindowDesktop, FirmwareTextShowsOnceItIsKnown)
{
    m_device.Attach(kWireless);
    m_device.firmwareKnown = false;
    ASSERT_TRUE(Open());
    auto* text = m_window->Bound<CTextItem>(COLL_MAIN, TEXT_FIRMWAREVER);
    ASSERT_NE(text, nullptr);
    m_window->SendMessage(WM_TIMER, kStatusTimer, 0);
    CString shown;
    text->GetText(shown);
    EXPECT_TRUE(shown.IsEmpty());

    m_device.firmwareKnown = true;
    m_window->SendMessage(WM_TIMER, kStatusTimer, 0);
    int asks = m_device.firmwareAsks;
    m_window->SendMessage(WM_TIMER, kStatusTimer, 0);
    text->GetText(shown);
    EXPECT_EQ(shown, CString(L"Firmware: 1.05"));
    EXPECT_TRUE(Visible(text));
    EXPECT_EQ(m_device.firmwareAsks, asks);  // shown once, not asked again
}

TEST_F(MainWindowDesktop, TheDocksFirmwareTextComesFromTheStatusThread)
{
    ASSERT_TRUE(AttachOnlyInService(DeviceTable::Model::ChargingDock));
    m_device.Attach(kDock);
    ASSERT_TRUE(Open());
    auto* text = m_window->Bound<CTextItem>(COLL_MAIN, TEXT_FIRMWAREVER);
    ASSERT_NE(text, nullptr);
    // Hidden until the status thread has delivered (on a loaded machine it may have by the window's first refresh).
    if (!m_window->ServiceThreads().FirmwareReceived()) {
        EXPECT_FALSE(Visible(text));
    }
    // The status thread started with the window; every second the window looks for its result.
    CString shown;
    for (int tick = 0; tick < 150 && shown.IsEmpty(); ++tick) {
        m_window->SendMessage(WM_TIMER, kStatusTimer, 0);
        text->GetText(shown);
        PumpFor(100);
    }
    EXPECT_TRUE(Visible(text));
    CString expected;
    ASSERT_TRUE(m_window->ServiceThreads().GetFirmwareText(expected));
    EXPECT_EQ(shown, CString(L"Firmware: ") + expected);
    EXPECT_EQ(m_device.firmwareAsks, 0);  // the dock is not asked on the window's thread
}

TEST_F(MainWindowDesktop, ResetToDefaultsGivesTheModelsPollingRate)
{
    struct Case {
        uint32_t productId;
        int32_t rate;
    };
    // The rate set before the reset is 2, which differs from both expected results, 0 and 1. A
    // reset that did nothing would therefore fail in every row.
    constexpr std::array<Case, 3> cases = {{{kWireless, 0}, {kDock, 0}, {kWired, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        m_device.Attach(c.productId);
        ASSERT_TRUE(Open());
        IMouseProfile* profile = m_config->GetCurrentProfile();
        m_config->SetPollingRate(2, profile);
        m_window->ResetProfileToDefaults(profile);
        // A null profile must be accepted and must leave the profile that was just reset as it is.
        m_window->ResetProfileToDefaults(nullptr);
        EXPECT_EQ(m_config->GetPollingRate(profile), c.rate);
    }
}

// --- Modal runs -------------------------------------------------------------------------------------------------

class MainWindowModalDesktop : public MainWindowDesktop {
protected:
    // Runs the window's own modal loop, the steps first (each once the window is up), then every popup that
    // shows over the window closed and counted.
    INT_PTR RunModal(std::vector<CStepScript::Step> steps = {})
    {
        m_window = std::make_unique<CTestMainWindow>(&m_devicePtr, m_config.get());
        m_closed = 0;
        CMirtAppDlg* window = m_window.get();
        // Never done: it closes whatever shows until the loop ends.
        steps.push_back([this, window] {
            HWND mainWindow = window->GetSafeHwnd();
            for (HWND popup : OtherVisibleWindows(mainWindow)) {
                if (GetWindow(popup, GW_OWNER) != mainWindow)
                    continue;
                ++m_closed;
                PostMessageW(popup, WM_CLOSE, 0, 0);
            }
            return false;
        });
        CStepScript::Options options;
        options.ready = [window] { return window->GetSafeHwnd() != nullptr; };
        CStepScript closer(std::move(steps), options);
        return m_window->DoModal();
    }
    int m_closed = 0;
};

TEST_F(MainWindowModalDesktop, WithoutAMouseTheNoMousePopupShowsAndTheWindowCloses)
{
    EXPECT_EQ(RunModal(), IDCANCEL);
    EXPECT_EQ(m_closed, 1);
    EXPECT_TRUE(m_device.syncs.empty());
}

TEST_F(MainWindowModalDesktop, UnpluggingTheMouseShowsTheNoMousePopupAndCloses)
{
    m_device.Attach(kWired);
    // Once the window runs, the wired mouse goes away.
    static InterfaceNotice removal(L"\\\\?\\HID#VID_3A52&PID_6A30#8&2c&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");
    EXPECT_EQ(RunModal({[this] {
                  SendMessageW(m_window->GetSafeHwnd(), WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE,
                               static_cast<LPARAM>(removal.Data()));
              }}),
              IDCANCEL);
    EXPECT_EQ(m_closed, 1);
    // The keys were read at the start; the close after the removal puts nothing back.
    EXPECT_EQ(m_device.syncs.size(), 1u);
}

// --- What users see ---------------------------------------------------------------------------------------------

TEST_F(MainWindowDesktop, ScreenshotOfTheMainWindow)
{
    m_device.Attach(kWireless);
    ASSERT_TRUE(Open());
    m_window->SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_window->ShowWindow(SW_SHOW);
    m_window->SendMessage(WM_TIMER, kStatusTimer, 0);
    m_window->MarkDirty();
    m_window->UpdateWindow();
    PumpFor(300);
    std::wstring path = std::wstring(VESK_DIST_DIR) + L"\\..\\artifacts\\mainwnd.png";
    EXPECT_TRUE(SaveWindowPng(m_window->GetSafeHwnd(), path));
}

}  // namespace

// Every page of the main window is loaded when it is first shown. What it shows then must be exactly what the
// window's full refresh shows: for each model and each page, the page is opened by a real click right after the
// program's start, every item's texts and states are noted, the window refreshes everything, and the notes must be
// the same. The stand-in starts with values that the start-up refresh, which ran before the page existed, would
// leave behind if a page took anything from it (the reduced brightness at Off, as the refresh's level is).
#include <windows.h>

#include <string>
#include <vector>

#include "gui/base/GuiVocabulary.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/DropdownColorButton.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/MacroDisplayItem.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/TextItem.h"
#include "gui/widgets/XListCtrl.h"
#include "model/device/ServiceAccess.h"
#include "model/device/ServiceDevice.h"
#include "tests/mirtapp/AssignmentPageSupport.h"

using DeviceTable::Model;

namespace {

std::wstring Flag(const wchar_t* name, bool on)
{
    return std::wstring(L" ") + name + (on ? L"+" : L"-");
}

// What a user can see of one item: whether it shows, takes input, and its texts, checks and positions.
std::wstring Describe(const CGUIItem& item)
{
    const wchar_t* name = GetItemNameById(item.m_nItemId);
    std::wstring text = name != nullptr ? name : L"#" + std::to_wstring(item.m_nItemId);
    text += Flag(L"shown", item.IsShown());
    if (item.HasWindow())
        text += Flag(L"enabled", IsWindowEnabled(item.m_hItemWnd) != FALSE);
    switch (item.m_nItemType) {
    case GUITYPE_BUTTON: {
        const auto& button = static_cast<const CBitmapBtn&>(item);
        text += L" check " + std::to_wstring(button.GetCheck());
        break;
    }
    case GUITYPE_TEXTITEM: {
        const auto& label = static_cast<const CTextItem&>(item);
        CString shown;
        label.GetText(shown);
        text += Flag(L"active", !label.m_disabled) + L" \"" + shown.GetString() + L"\"";
        break;
    }
    case GUITYPE_COMBO: {
        const auto& box = static_cast<const CDropdownListItem&>(item);
        text += Flag(L"opens", !box.m_bDisabled) + L" \"" + box.DisplayText().GetString() + L"\" of";
        for (const GUIListEntry& entry : box.m_entries)
            text += std::wstring(L" ") + entry.text.GetString();
        break;
    }
    case GUITYPE_COMBOCOLOR:
        text += L" colour " + std::to_wstring(static_cast<const CDropdownColorButton&>(item).GetColor());
        break;
    case GUITYPE_HSLIDERM: {
        const auto& slider = static_cast<const CSliderHMulti&>(item);
        text += L" at " + std::to_wstring(slider.GetPos());
        if (const CPHSlider* thumb = slider.GetThumb(0))
            text += std::wstring(L" \"") + thumb->m_label.GetString() + L"\"";
        break;
    }
    case GUITYPE_LISTCTRL: {
        const auto& list = static_cast<const CXListCtrl&>(item);
        text += L" row " + std::to_wstring(list.GetSelectedRowKey());
        for (int row = 0; row < list.GetItemCount(); ++row)
            for (int column = 0; column < list.GetColumnCount(); ++column) {
                const XListCell* cell = list.GetCell(row, column);
                text += std::wstring(L" [") + list.GetItemText(row, column).GetString() + L"|" +
                        std::to_wstring(cell != nullptr ? cell->check : -2) + L"]";
            }
        break;
    }
    case GUITYPE_MACRODISPLAY:
        text += L" events " + std::to_wstring(static_cast<const CMacroDisplayItem&>(item).GetEvents().size());
        break;
    case GUITYPE_EDITCTRL: {
        wchar_t typed[64] = {};
        GetWindowTextW(item.m_hItemWnd, typed, 64);
        text += std::wstring(L" \"") + typed + L"\"";
        break;
    }
    default: break;
    }
    return text;
}

struct PageCase {
    const char* name;
    PageCollection page;
    const wchar_t* opener;  // the tab or link a user clicks, on the frame or on the first page
};
constexpr PageCase kPages[] = {
    {"assign buttons", COLL_ASSIGN_BUTTONS, L"BUTTON_ASSIGNBUTTONS"},
    {"assign keys", COLL_ASSIGN_KEYS, L"TEXT_THUMBGRIDVIEW_BUTTON"},
    {"performance", COLL_ADJUST_PERFORMANCE, L"BUTTON_ADJUSTPERFORMANCE"},
    {"profiles", COLL_MANAGE_PROFILES, L"BUTTON_MANAGEPROFILES"},
    {"macros", COLL_MANAGE_MACROS, L"BUTTON_MANAGEMACROS"},
    {"lighting", COLL_LIGHTING_MAINTENANCE, L"BUTTON_LIGHTINGMAINTENANCE"},
};

struct ModelCase {
    const char* name;
    const wchar_t* file;
    Model model;
};
constexpr ModelCase kModels[] = {{"wireless", L"wireless", Model::WirelessMouse},
                                 {"dock", L"dock", Model::ChargingDock},
                                 {"wired", L"wired", Model::WiredMouse}};

class PageFirstShowDesktop : public AssignmentPagesDesktop {
protected:
    // The program's start against the stand-in with only that model attached, its mice as a user may have left
    // them: the reduced brightness at Off, a macro to list.
    bool StartPrepared(Model model)
    {
        if (!PrepareStandIn(model))
            return false;
        ComPtr<IDevice> device = FindServiceDevice(DeviceTable::kModels[static_cast<size_t>(model)].productId);
        ComPtr<IPowerSettings> power;
        ComPtr<IMacroCollection> macros;
        ComPtr<IDeviceMacro> macro;
        if (!device || (GetFeature(device.Get(), power) && FAILED(power->SetReducedBrightness(0))))
            return false;
        if (GetFeature(device.Get(), macros) &&
            (FAILED(macros->CreateMacro(macro.GetAddressOf())) || FAILED(macro->SetName(L"Greeting"))))
            return false;
        return Restart();
    }

    // The page's items and, on the pages that show it, the current-profile strip's. (The frame is made before any
    // page and follows the device on its own timers.)
    std::vector<std::wstring> Shown(PageCollection page)
    {
        std::vector<std::wstring> notes;
        std::vector<size_t> collections = {page};
        if (PageShowsCurrentProfile(page))
            collections.push_back(COLL_CURRENT_PROFILE);
        for (size_t collection : collections) {
            CGUIItems& items = m_window->Collection(collection);
            for (size_t i = 0; i < items.GetCount(); ++i)
                notes.push_back(Describe(*items.GetAt(i)));
        }
        return notes;
    }
    // Shows the page as a user does: the keys page with a click on the first page's link, every other page with a
    // click on its tab.
    bool Open(const PageCase& page)
    {
        if (m_window->CurrentPage() == page.page)
            return true;
        size_t holder = page.page == COLL_ASSIGN_KEYS ? size_t{COLL_ASSIGN_BUTTONS} : size_t{COLL_MAIN};
        CGUIItem* opener = Item(holder, GetItemIdByName(page.opener));
        if (opener == nullptr || !ClickWindow(opener->m_hItemWnd))
            return false;
        for (int i = 0; i < 100 && m_window->CurrentPage() != page.page; ++i)
            PumpFor(20);
        PumpFor(100);
        return m_window->CurrentPage() == page.page;
    }
    // Every text the page shows says something: a heading left empty is one the page forgot to fill.
    void ExpectNoEmptyText(PageCollection page)
    {
        CGUIItems& items = m_window->Collection(page);
        for (size_t i = 0; i < items.GetCount(); ++i) {
            const CGUIItem& item = *items.GetAt(i);
            CString text;
            if (item.m_nItemType == GUITYPE_TEXTITEM && item.IsShown())
                static_cast<const CTextItem&>(item).GetText(text);
            else
                continue;
            EXPECT_FALSE(text.IsEmpty()) << Describe(item);
        }
    }
};

TEST_F(PageFirstShowDesktop, EveryPageShowsOnFirstShowWhatARefreshShows)
{
    for (const ModelCase& model : kModels) {
        SCOPED_TRACE(model.name);
        ASSERT_TRUE(StartPrepared(model.model));
        std::vector<std::vector<std::wstring>> first;
        for (const PageCase& page : kPages) {
            SCOPED_TRACE(page.name);
            ASSERT_TRUE(Open(page));
            first.push_back(Shown(page.page));
            ExpectNoEmptyText(page.page);
            if (page.page == COLL_LIGHTING_MAINTENANCE)
                SaveScreenshot(std::wstring(L"first_show_lighting_") + model.file + L".png");
        }
        // What the window shows after it has filled every page from the configuration, page by page again.
        m_window->RefreshAll();
        for (size_t p = 0; p < std::size(kPages); ++p) {
            SCOPED_TRACE(kPages[p].name);
            ASSERT_TRUE(Open(kPages[p]));
            const std::vector<std::wstring> refreshed = Shown(kPages[p].page);
            ASSERT_EQ(first[p].size(), refreshed.size());
            for (size_t i = 0; i < refreshed.size(); ++i)
                EXPECT_EQ(first[p][i], refreshed[i]);
        }
        Close();
    }
}

}  // namespace

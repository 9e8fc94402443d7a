/*
 * Ties the main window's layout files, pages, model variants and tabs together in constant tables,
 * with small stateless lookups over them. The window walks kPageLayouts when it loads a page and
 * uses HolderOf to take in the page's variants; FirstScreenLayouts applies the same rule to name
 * the files that are read ahead.
 */
#include "MirtApp/MainWindowPages.h"

#include "MirtApp/MainWindowItemIds.h"
#include "model/service/DeviceTable.h"

using namespace mainwnd_ids;

// Each page stands before its variants, since loading follows this order. A collection added
// without a row would leave a zeroed entry, which reads as COLL_ASSIGN_BUTTONS with a null file
// name.
const std::array<PageLayout, COLL_COUNT> kPageLayouts = {{
    {COLL_ASSIGN_BUTTONS, L"AssignButtons.xml"},
    {COLL_ASSIGN_KEYS, L"AssignKeys.xml"},
    {COLL_ADJUST_PERFORMANCE, L"AdjustPerformance.xml"},
    {COLL_MANAGE_PROFILES, L"ManageProfiles.xml"},
    {COLL_MANAGE_MACROS, L"ManageMacros.xml"},
    {COLL_LIGHTING_MAINTENANCE, L"LightingMaintenance.xml"},
    {COLL_CURRENT_PROFILE, L"CurrentProfile.xml"},
    {COLL_LIGHTING_VESKDRAV, L"LightingMaintenance_VeskDrav.xml"},
    {COLL_LIGHTING_VESK, L"LightingMaintenance_Vesk.xml"},
    {COLL_ASSIGN_BUTTONS_VESK, L"AssignButtons_Vesk.xml"},
    {COLL_ASSIGN_BUTTONS_VESKDRAV, L"AssignButtons_VeskDrav.xml"},
    {COLL_ASSIGN_KEYS_VESK, L"AssignKeys_Vesk.xml"},
    {COLL_ASSIGN_KEYS_VESKDRAV, L"AssignKeys_VeskDrav.xml"},
}};

const std::array<VariantMerge, 6> kVariantMerges = {{
    {COLL_LIGHTING_VESKDRAV, COLL_LIGHTING_MAINTENANCE, MODELMASK_VESKDRAV},
    {COLL_LIGHTING_VESK, COLL_LIGHTING_MAINTENANCE, MODELMASK_VESK},
    {COLL_ASSIGN_BUTTONS_VESK, COLL_ASSIGN_BUTTONS, MODELMASK_VESK},
    {COLL_ASSIGN_BUTTONS_VESKDRAV, COLL_ASSIGN_BUTTONS, MODELMASK_VESKDRAV},
    {COLL_ASSIGN_KEYS_VESK, COLL_ASSIGN_KEYS, MODELMASK_VESK},
    {COLL_ASSIGN_KEYS_VESKDRAV, COLL_ASSIGN_KEYS, MODELMASK_VESKDRAV},
}};

const std::array<int, 5> kTabButtons = {
    BUTTON_ASSIGNBUTTONS, BUTTON_ADJUSTPERFORMANCE,   BUTTON_MANAGEPROFILES,
    BUTTON_MANAGEMACROS,  BUTTON_LIGHTINGMAINTENANCE,
};

PageCollection HolderOf(PageCollection collection)
{
    // One step is enough because no page named in the table is itself a variant.
    for (const VariantMerge& merge : kVariantMerges)
        if (merge.variant == collection)
            return merge.page;
    return collection;
}

std::vector<std::wstring> FirstScreenLayouts()
{
    // With COLL_ASSIGN_BUTTONS as the first page this gives MainPage.xml, AssignButtons.xml,
    // CurrentProfile.xml, AssignButtons_Vesk.xml and AssignButtons_VeskDrav.xml.
    std::vector<std::wstring> files{kMainWindowLayout};
    for (const PageLayout& layout : kPageLayouts)
        if (HolderOf(layout.collection) == kFirstPage ||
            (layout.collection == COLL_CURRENT_PROFILE && PageShowsCurrentProfile(kFirstPage)))
            files.emplace_back(layout.file);
    return files;
}

PageCollection PageOfBits(unsigned bits)
{
    // Bits 4 and 32 together (36) give page 2, COLL_ADJUST_PERFORMANCE; bits from 64 up are
    // ignored.
    for (size_t page = 0; page < kPageCount; ++page)
        if (bits & (1u << page))
            return static_cast<PageCollection>(page);
    return COLL_COUNT;
}

int TabOfPage(PageCollection page)
{
    // The two assignment pages share one tab, so moving between them leaves it checked.
    switch (page) {
    case COLL_ASSIGN_BUTTONS:
    case COLL_ASSIGN_KEYS: return BUTTON_ASSIGNBUTTONS;
    case COLL_ADJUST_PERFORMANCE: return BUTTON_ADJUSTPERFORMANCE;
    case COLL_MANAGE_PROFILES: return BUTTON_MANAGEPROFILES;
    case COLL_MANAGE_MACROS: return BUTTON_MANAGEMACROS;
    case COLL_LIGHTING_MAINTENANCE: return BUTTON_LIGHTINGMAINTENANCE;
    default: return -1;
    }
}

int ModelBitOfProduct(uint32_t productId)
{
    switch (productId) {
    case DeviceTable::kWirelessMouseProductId: return MODEL_BIT_WIRELESS;
    case DeviceTable::kChargingDockProductId: return MODEL_BIT_DOCK;
    case DeviceTable::kWiredMouseProductId: return MODEL_BIT_WIRED;
    default: return MODEL_BIT_NONE;
    }
}

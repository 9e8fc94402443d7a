#pragma once
// The main window's pages and model variants: which layout files it loads, in which order, which page each
// variant file joins, which tab shows a page, and the model bits that decide what an item of a variant shows for.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/device/ServiceThreadContext.h"

// The item collections of the main window: the six pages, the current-profile strip, then the model variants,
// whose items are moved into their page once loaded. A page and its variants load, in this order, when the page
// is first shown; the strip with the first page that shows it.
enum PageCollection : size_t {
    COLL_ASSIGN_BUTTONS,
    COLL_ASSIGN_KEYS,
    COLL_ADJUST_PERFORMANCE,
    COLL_MANAGE_PROFILES,
    COLL_MANAGE_MACROS,
    COLL_LIGHTING_MAINTENANCE,
    COLL_CURRENT_PROFILE,
    COLL_LIGHTING_VESKDRAV,
    COLL_LIGHTING_VESK,
    COLL_ASSIGN_BUTTONS_VESK,
    COLL_ASSIGN_BUTTONS_VESKDRAV,
    COLL_ASSIGN_KEYS_VESK,
    COLL_ASSIGN_KEYS_VESKDRAV,
    COLL_COUNT
};
inline constexpr size_t kPageCount = 6;  // the first six collections, one per page bit

// Model masks are tested against the model bit of the attached device (ModelBit). Bit 8 belongs to no model: a
// mask of only that bit is never shown.
inline constexpr int MODEL_BIT_UNUSED = 8;
inline constexpr int MODELMASK_VESKDRAV = MODEL_BIT_WIRELESS | MODEL_BIT_DOCK | MODEL_BIT_UNUSED;
inline constexpr int MODELMASK_VESK = MODEL_BIT_WIRED;

struct PageLayout {
    PageCollection collection;
    const wchar_t* file;
};
// The layout files in load order (one per collection).
extern const std::array<PageLayout, COLL_COUNT> kPageLayouts;

struct VariantMerge {
    PageCollection variant;
    PageCollection page;
    int modelMask;
};
extern const std::array<VariantMerge, 6> kVariantMerges;

// The collection whose items a layout's collection ends in: a variant's page, else the collection itself.
PageCollection HolderOf(PageCollection collection);

// The page collection of the lowest page bit (1 ... 32) set in bits; COLL_COUNT when none is.
PageCollection PageOfBits(unsigned bits);
// The page bit of a page collection.
constexpr unsigned PageBit(PageCollection page)
{
    return 1u << page;
}
// The tab button that is checked while the page is shown.
int TabOfPage(PageCollection page);
// The five tab buttons, in their order on the frame.
extern const std::array<int, 5> kTabButtons;
// The current-profile strip shows with the two assignment pages and the performance page.
constexpr bool PageShowsCurrentProfile(PageCollection page)
{
    return page <= COLL_ADJUST_PERFORMANCE;
}

// The window's own layout (its frame) and the page it opens on.
inline constexpr const wchar_t* kMainWindowLayout = L"MainPage.xml";
inline constexpr PageCollection kFirstPage = COLL_ASSIGN_BUTTONS;
// What the window loads before it is first shown: its frame, the first page with its variants and, if that page
// shows it, the current-profile strip.
std::vector<std::wstring> FirstScreenLayouts();

// The model bit of a product id; MODEL_BIT_NONE for a product that is not one of the models.
int ModelBitOfProduct(uint32_t productId);
// An item with a model mask shows only for a model whose bit is in the mask.
constexpr bool MaskShowsFor(int mask, int modelBit)
{
    return (mask & modelBit) != 0;
}

#pragma once
// The items the main window works with: each is looked up once, by id in one collection, and kept only when it
// has the expected item type (the widget its layout element makes). A missing or mistyped item stays unbound. The
// frame lists its own items here; each page lists its own beside its routes.
#include <array>
#include <cstddef>

#include "MirtApp/MainWindowPages.h"
#include "gui/base/GUIItem.h"

// The collection of the main page's own items (MainPage.xml), beside the page collections.
inline constexpr size_t COLL_MAIN = COLL_COUNT;

struct ItemBinding {
    size_t collection;  // a PageCollection or COLL_MAIN
    int id;
    EGUIItemType type;
};

// The frame's own items (MainPage.xml, and the view links it routes).
extern const std::array<ItemBinding, 22> kFrameBindings;

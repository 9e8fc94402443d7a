// The reader table of the layout loader: fifteen rows, read in order, each naming a list element under the root
// and the item elements read from it, kind by kind. An item reader turns one element into one item (or null to
// skip it); the loader appends what it returns to the item list of the load.
//
// Every kind has its reader but KEYBOARDDEF, which the loader reads itself (a kind whose reader is null is not
// read by the table). A new widget family is plugged in by naming its reader in its row of the table
// (LayoutReaderTable.cpp); the loader's frame stays as it is.
#pragma once

#include <array>
#include <memory>

#include <pugixml.hpp>

#include "gui/base/GUIItem.h"

class CGUIItems;
class CWnd;

// What an item reader gets besides its element.
struct LayoutReadContext {
    CWnd* parent = nullptr;  // the window the layout is loaded into
    CGUIItems& items;        // the items of this load so far (targets of fontid, windowid, trackid, ...)
    pugi::xml_node list;     // the list element being read, for list-wide attributes
    int index = 0;           // the element's position among the elements of its kind in the list, from 0
};

using LayoutItemReader = std::unique_ptr<CGUIItem> (*)(pugi::xml_node element, LayoutReadContext& context);

struct LayoutItemKind {
    const char* element = nullptr;  // null ends the row's kinds
    LayoutItemReader reader = nullptr;
    bool firstOnly = false;  // only the first element of this kind in the list is read
};

constexpr size_t LAYOUT_LIST_ROWS = 15;
constexpr size_t LAYOUT_ROW_KEYBOARDDEF = 1;

struct LayoutListRow {
    const char* label;  // for people reading the table; the loader does not use it
    const char* list;   // the list element; null for the KEYBOARDDEF row, whose element is a child of the root
    std::array<LayoutItemKind, 4> kinds;
};

extern const std::array<LayoutListRow, LAYOUT_LIST_ROWS> g_layoutListReaders;

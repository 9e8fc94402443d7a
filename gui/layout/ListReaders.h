// Item readers of the list-like elements: COMBO (drop-down box) and LISTPANEL, and the reading rules the other
// list readers (LISTCTRL, COMBOCOLOR, MACRODISPLAY) share with them. Protocol as in ItemReaders.h.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <optional>

#include <pugixml.hpp>

#include "platform/CString.h"

class CDropdownListItem;
class CGUIItems;
class CListPanelItem;
class CWnd;

// A colour attribute and the widget field it sets, only when present.
struct ListColorField {
    const char* attribute;
    COLORREF* field;
};
void ReadListColors(pugi::xml_node element, std::initializer_list<ListColorField> fields);

// bdrwidth, lmargin, rmargin, max, a CLIST's height: no value when absent; an empty or negative value is 0.
std::optional<int> ReadListInt(const char* attribute, pugi::xml_node element);

// A LISTCOLUMN's width: the current language's column override of `width` for the column id when there is one,
// else the width attribute; negative (either way) counts as 0.
int ReadColumnWidth(int columnId, pugi::xml_node column);

// The trimmed text of an element (COMBOITEM, LISTPANELITEM, LISTCOLUMN).
CString ReadTrimmedText(pugi::xml_node element);

// What COMBO and COMBOCOLOR share: the eight colours, bdrwidth, the CLIST child (height and VSCROLL), the box
// rectangle from CBOX (with the item's rectangle override) and the box window (control id = item id). False,
// making no window, without a CLIST child.
bool ReadDropdownBox(pugi::xml_node element, int itemId, CDropdownListItem& box, CWnd* parent);
// The entries of the COMBOITEMS child, each COMBOITEM's text trimmed, in document order; none without the child.
void ReadComboItems(pugi::xml_node element, CDropdownListItem& box);

std::unique_ptr<CDropdownListItem> CreateDropdownListItem(pugi::xml_node element, CWnd* parent, const CGUIItems* items);
std::unique_ptr<CListPanelItem> CreateListPanelItem(pugi::xml_node element, CWnd* parent, const CGUIItems* items);

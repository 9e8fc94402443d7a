// The reader of MACRODISPLAY (in MACRODISPLAYLIST): the macro event editor with its frame, scroll bar, colours,
// event icons and up to two columns. Protocol as in ItemReaders.h; an element with no column, or with a column
// that cannot be added, is skipped and what was built for it is destroyed.
#pragma once

#include <memory>

#include <pugixml.hpp>

class CGUIItems;
class CMacroDisplayItem;
class CWnd;

std::unique_ptr<CMacroDisplayItem> CreateMacroDisplayItem(pugi::xml_node element, CWnd* parent, const CGUIItems* items);

// The reader of PROGRESSPANELITEM (in PROGRESSPANELLIST): the panel's rectangle, colours, fill bar and texts.
// It starts no thread; the window that loaded the layout does (CProgressPanelItem::StartPanelThread).
#pragma once

#include <memory>

#include <pugixml.hpp>

class CGUIItems;
class CProgressPanelItem;
class CWnd;

// Null (the element is skipped) when its name is not in the item-id table. items are the items loaded so far,
// which a text's fontid names; without them texts have the default font.
std::unique_ptr<CProgressPanelItem> CreateProgressPanelItem(pugi::xml_node element, CWnd* parent,
                                                            const CGUIItems* items);

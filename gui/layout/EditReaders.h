// Item readers of the edit fields (EDITCTRL, EDITCTRLSK, EDITCTRLSKMMO in EDITCTRLLIST); the protocol is that of
// ItemReaders.h. Colours, bdrwidth and fontid are set before the field is made; the two key fields ask the one
// raw-input registrar for the keyboard, which refuses them while another window holds it.
#pragma once

#include <memory>

#include <pugixml.hpp>

class CEditItem;
class CEditItemSingleKeyInput;
class CEditItemSingleKeyInputMMO;
class CGUIItems;
class CWnd;

std::unique_ptr<CEditItem> CreateEditItem(pugi::xml_node element, CWnd* parent, const CGUIItems* items);
std::unique_ptr<CEditItemSingleKeyInput> CreateEditItemSingleKeyInput(pugi::xml_node element, CWnd* parent,
                                                                      const CGUIItems* items);
std::unique_ptr<CEditItemSingleKeyInputMMO> CreateEditItemSingleKeyInputMMO(pugi::xml_node element, CWnd* parent,
                                                                            const CGUIItems* items);

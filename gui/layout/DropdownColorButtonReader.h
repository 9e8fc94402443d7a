// The reader of COMBOCOLOR (in LISTLIST, after COMBO): the colour picker's button. It reads what a COMBO box
// reads (ListReaders.h) except margins, font and sorting, and adds the overlay picture (SBMM) and hasarrow.
// Protocol as in ItemReaders.h; without a CLIST child the element is skipped.
#pragma once

#include <memory>

#include <pugixml.hpp>

class CDropdownColorButton;
class CGUIItems;
class CWnd;

std::unique_ptr<CDropdownColorButton> CreateDropdownColorButton(pugi::xml_node element, CWnd* parent,
                                                                const CGUIItems* items);

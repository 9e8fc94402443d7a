// CFontItem: a font that a FONT layout element made, owned by its layout's item list. Widgets keep a pointer to
// the item their element's fontid names (not owned) and select it when they draw.
#pragma once

#include "gui/GUIItem.h"
#include "platform/Font.h"

class CFontItem : public CFont, public CGUIItem {
public:
    ~CFontItem() override = default;
};

// The font a widget draws with when it has no font item: bold Arial 14, made for one paint.
bool CreateDefaultWidgetFont(CFont& font);

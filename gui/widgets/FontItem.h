// CFontItem: a font that a FONT layout element made, owned by its layout's item list. Widgets keep a pointer to
// the item their element's fontid names (not owned) and select it when they draw.
#pragma once

#include "gui/base/GUIItem.h"
#include "platform/Font.h"
#include "platform/SelectGuard.h"

class CFontItem : public CFont, public CGUIItem {
public:
    ~CFontItem() override = default;
};

// The font a widget draws with when it has no font item: bold Arial 14, made for one paint.
bool CreateDefaultWidgetFont(CFont& font);

// Selects a widget's font item into a DC for a scope (the default widget font when it has none) and puts the DC's
// previous font back at its end.
class CWidgetFontSelection {
public:
    CWidgetFontSelection(HDC dc, CFontItem* font) : m_font(Choose(font)), m_select(dc, m_font) {}
    CWidgetFontSelection(const CWidgetFontSelection&) = delete;
    CWidgetFontSelection& operator=(const CWidgetFontSelection&) = delete;

    // The font selected (null when not even the default font could be made).
    HGDIOBJ Font() const { return m_font; }

private:
    HGDIOBJ Choose(CFontItem* font);

    CFont m_default;  // before m_select, so that it is deleted only once it is no longer selected
    HGDIOBJ m_font;
    CSelectGuard m_select;
};

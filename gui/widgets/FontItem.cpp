/*
 * Picks the item's font if it has a handle, otherwise makes the default one in m_default, which
 * must therefore be declared before m_font.
 */
#include "gui/widgets/FontItem.h"

#include "gui/DrawHelpers.h"

bool CreateDefaultWidgetFont(CFont& font)
{
    return CreateArialBoldFont(14, font);
}

HGDIOBJ CWidgetFontSelection::Choose(CFontItem* font)
{
    if (font != nullptr && font->GetSafeHandle() != nullptr)
        return font->GetSafeHandle();
    return CreateDefaultWidgetFont(m_default) ? m_default.GetSafeHandle() : nullptr;
}

#include "gui/layout/EditReaders.h"

#include <algorithm>

#include "gui/layout/ItemReaders.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/RawInputRegistrar.h"
#include "gui/widgets/EditItem.h"
#include "gui/widgets/EditItemSingleKeyInput.h"
#include "gui/widgets/EditItemSingleKeyInputMMO.h"

namespace {

constexpr DWORD EDIT_STYLE = WS_CHILD | WS_VISIBLE;  // 0x50000000
// A border wider than this is a broken layout; it is cut so that the frame's rectangle cannot overflow.
constexpr int MAX_BORDER_WIDTH = 255;

// bdrwidth and max: a value that is empty or negative counts as 0.
bool ReadCount(const char* attribute, pugi::xml_node element, int& out)
{
    if (!element.attribute(attribute))
        return false;
    out = std::max(ReadInt(attribute, element), 0);
    return true;
}

// What every edit element sets before the field is made. Key fields read no disabled colours.
void ReadLook(int id, pugi::xml_node element, const CGUIItems* items, bool disabledColors, CEditItem& edit)
{
    ReadColor("fontclr", element, edit.m_crText);
    ReadColor("fontclrhi", element, edit.m_crTextHi);
    ReadColor("backclr", element, edit.m_crBack);
    ReadColor("backclrhi", element, edit.m_crBackHi);
    ReadColor("bdrclr", element, edit.m_crBorder);
    if (disabledColors) {
        ReadColor("disbbackclr", element, edit.m_crBackDisabled);
        ReadColor("disbbdrclr", element, edit.m_crBorderDisabled);
        ReadColor("disbfontclr", element, edit.m_crTextDisabled);
    }
    if (ReadCount("bdrwidth", element, edit.m_nBorderWidth))
        edit.m_nBorderWidth = std::min(edit.m_nBorderWidth, MAX_BORDER_WIDTH);
    if (items != nullptr)
        edit.m_pFont = ReadFontId(id, element, *items);
}

// max: 0 lifts the limit to the system's maximum.
void ApplyLimit(pugi::xml_node element, CEditItem& edit)
{
    int limit = 0;
    if (ReadCount("max", element, limit) && edit.m_hWnd != nullptr)
        edit.SetLimitText(static_cast<UINT>(limit));
}

template <class KeyField>
std::unique_ptr<KeyField> CreateKeyField(pugi::xml_node element, CWnd* parent, const CGUIItems* items)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    auto edit = std::make_unique<KeyField>();
    ReadLook(id, element, items, false, *edit);
    (void)edit->Create(EDIT_STYLE | ES_CENTER, ReadItemRect(id, element), parent, static_cast<UINT>(id));
    if (edit->m_hWnd != nullptr) {
        (void)g_rawInputRegistrar.AddUsage(RAWINPUT_USAGE_KEYBOARD);
        // Refused while another window holds the registration: the field then works from key messages alone.
        (void)g_rawInputRegistrar.Register(edit->m_hWnd);
    }
    ApplyLimit(element, *edit);
    SetItemPart(*edit, id, GUITYPE_EDITCTRLSK, edit->m_hWnd, parent);
    return edit;
}

}  // namespace

std::unique_ptr<CEditItem> CreateEditItem(pugi::xml_node element, CWnd* parent, const CGUIItems* items)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    auto edit = std::make_unique<CEditItem>();
    ReadLook(id, element, items, true, *edit);
    // Only C centres; R is drawn left-aligned like L.
    DWORD style = EDIT_STYLE | (ReadJustify(element) == L'C' ? ES_CENTER : 0);
    (void)edit->Create(style, ReadItemRect(id, element), parent, static_cast<UINT>(id));
    ApplyLimit(element, *edit);
    if (edit->m_hWnd != nullptr)
        ApplyTooltip(element, edit->m_tooltip, *edit);
    SetItemPart(*edit, id, GUITYPE_EDITCTRL, edit->m_hWnd, parent);
    return edit;
}

std::unique_ptr<CEditItemSingleKeyInput> CreateEditItemSingleKeyInput(pugi::xml_node element, CWnd* parent,
                                                                      const CGUIItems* items)
{
    return CreateKeyField<CEditItemSingleKeyInput>(element, parent, items);
}

std::unique_ptr<CEditItemSingleKeyInputMMO> CreateEditItemSingleKeyInputMMO(pugi::xml_node element, CWnd* parent,
                                                                            const CGUIItems* items)
{
    return CreateKeyField<CEditItemSingleKeyInputMMO>(element, parent, items);
}

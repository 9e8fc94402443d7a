#include "gui/layout/ListReaders.h"

#include <algorithm>
#include <cstdlib>

#include "gui/GUIItems.h"
#include "gui/layout/ItemReaders.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/FontItem.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/ListPanelStatic.h"

namespace {

// Stores the thumb width twice, in the skin and in the widget's own scroll-width field, so that
// the two agree.
void ReadScrollSkin(pugi::xml_node element, VScrollSkin& skin, int& width)
{
    skin = ReadVScroll(element);
    width = skin.width;
}

// ReadFontId needs a real item list to look in, so a null list is caught here and yields a null
// font.
CFont* ReadListFont(int id, pugi::xml_node element, const CGUIItems* items)
{
    return items != nullptr ? ReadFontId(id, element, *items) : nullptr;
}

std::vector<GUIListEntry> ReadListPanelEntries(pugi::xml_node element)
{
    std::vector<GUIListEntry> entries;
    // Without a LISTPANELITEMS child pugixml hands back a null node whose range is empty, so the
    // result is an empty vector and not an error.
    for (pugi::xml_node item : element.child("LISTPANELITEMS").children("LISTPANELITEM"))
        entries.emplace_back(ReadTrimmedText(item), 0, CString(ReadText("tooltip", item).c_str()));
    return entries;
}

// lmargin and rmargin of a list panel: also 0 when wider than the panel.
void ReadPanelMargin(const char* attribute, pugi::xml_node element, int panelWidth, int& field)
{
    // An absent attribute leaves the field alone. In a panel 200 wide a margin of 200 is kept,
    // while 201 becomes 0.
    if (std::optional<int> margin = ReadListInt(attribute, element))
        field = *margin > panelWidth ? 0 : *margin;
}

}  // namespace

void ReadListColors(pugi::xml_node element, std::initializer_list<ListColorField> fields)
{
    // The field pointers are dereferenced unchecked, so callers pass addresses of live members.
    for (const ListColorField& field : fields)
        ReadColor(field.attribute, element, *field.field);
}

// Callers rely on absent and 0 being different: value_or(field) keeps the widget's default only
// when the attribute is missing, whereas a value of -3 comes back as 0 and replaces it.
std::optional<int> ReadListInt(const char* attribute, pugi::xml_node element)
{
    if (!element.attribute(attribute))
        return std::nullopt;
    return std::max(ReadInt(attribute, element), 0);
}

int ReadColumnWidth(int columnId, pugi::xml_node column)
{
    // An override that is found wins even when it does not parse: "120px" gives 120 and "abc"
    // gives 0, and the width attribute is not consulted in either case.
    if (g_pLangTable != nullptr)
        if (const wchar_t* width = g_pLangTable->FindColumnWidth(columnId))
            return std::max(static_cast<int>(std::wcstol(width, nullptr, 10)), 0);
    return ReadListInt("width", column).value_or(0);
}

CString ReadTrimmedText(pugi::xml_node element)
{
    // A missing or childless element reads as empty text, so the result is then an empty string.
    CString text(pugi::as_wide(element.text().get()).c_str());
    text.Trim();
    return text;
}

bool ReadDropdownBox(pugi::xml_node element, int itemId, CDropdownListItem& box, CWnd* parent)
{
    ReadListColors(element, {{"fontclr", &box.m_crText},
                             {"fontclrhi", &box.m_crTextHi},
                             {"disbfontclr", &box.m_crTextDisabled},
                             {"backclr", &box.m_crBack},
                             {"backclrhi", &box.m_crBackHi},
                             {"disbbackclr", &box.m_crBackDisabled},
                             {"bdrclr", &box.m_crBorder},
                             {"disbbdrclr", &box.m_crBorderDisabled}});
    box.m_nBorderWidth = ReadListInt("bdrwidth", element).value_or(box.m_nBorderWidth);
    pugi::xml_node list = element.child("CLIST");
    // The colours and border width are already in the box when this gives up; the caller is
    // expected to discard it.
    if (!list)
        return false;
    // Unlike the border width, a missing height does not keep the widget's value but becomes 0.
    box.m_nListHeight = ReadListInt("height", list).value_or(0);
    ReadScrollSkin(list, box.m_vscroll, box.m_nScrollWidth);
    // The box's rectangle is its CBOX's; the language may override it under the COMBO's own id.
    box.m_rcBox = ReadItemRect(itemId, element.child("CBOX"));
    (void)box.Create(L"", DROPDOWN_BOX_STYLE, box.m_rcBox, parent, static_cast<UINT>(itemId));
    return true;
}

void ReadComboItems(pugi::xml_node element, CDropdownListItem& box)
{
    for (pugi::xml_node item : element.child("COMBOITEMS").children("COMBOITEM"))
        box.AddString(ReadTrimmedText(item).GetString(), 0);
}

std::unique_ptr<CDropdownListItem> CreateDropdownListItem(pugi::xml_node element, CWnd* parent, const CGUIItems* items)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    auto box = std::make_unique<CDropdownListItem>();
    box->m_nLeftMargin = ReadListInt("lmargin", element).value_or(box->m_nLeftMargin);
    box->m_nRightMargin = ReadListInt("rmargin", element).value_or(box->m_nRightMargin);
    box->m_pFont = ReadListFont(id, element, items);
    box->m_bSorted = ReadBool("sorted", element, false);
    if (!ReadDropdownBox(element, id, *box, parent))
        return nullptr;
    if (element.attribute("tooltip"))
        box->SetTooltip(ReadText("tooltip", element).c_str());
    ReadComboItems(element, *box);
    SetItemPart(*box, id, GUITYPE_COMBO, box->m_hWnd, parent);
    return box;
}

std::unique_ptr<CListPanelItem> CreateListPanelItem(pugi::xml_node element, CWnd* parent, const CGUIItems* items)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    // The rectangle has to be read before the panel is built, because the constructor takes its
    // size.
    CRect rect = ReadItemRect(id, element);
    auto panel = std::make_unique<CListPanelItem>(rect.Width(), rect.Height());
    ReadListColors(element, {{"fontclr", &panel->m_crText},
                             {"fontclrhi", &panel->m_crTextHi},
                             {"fontclrsel", &panel->m_crTextSel},
                             {"disbfontclr", &panel->m_crTextDisabled},
                             {"backclr", &panel->m_crBack},
                             {"backclrhi", &panel->m_crBackHi},
                             {"backclrsel", &panel->m_crBackSel},
                             {"disbbackclr", &panel->m_crBackDisabled},
                             {"bdrclr", &panel->m_crBorder}});
    panel->m_nBorderWidth = ReadListInt("bdrwidth", element).value_or(panel->m_nBorderWidth);
    // Margins are checked against the panel's width here, while a COMBO's margins have no upper
    // bound.
    ReadPanelMargin("lmargin", element, panel->m_nWidth, panel->m_nLeftMargin);
    ReadPanelMargin("rmargin", element, panel->m_nWidth, panel->m_nRightMargin);
    panel->m_pFont = ReadListFont(id, element, items);
    panel->m_bSorted = ReadBool("sorted", element, false);
    std::vector<GUIListEntry> entries = ReadListPanelEntries(element);
    if (!entries.empty())
        panel->SetItems(entries);
    pugi::xml_node list = element.child("CLIST");
    // The VSCROLL is looked for under CLIST when there is one, else directly under the LISTPANEL.
    ReadScrollSkin(list ? list : element, panel->m_vscroll, panel->m_nScrollWidth);
    HWND window = nullptr;
    // An absent attribute counts as dynamic: no window is made, the tooltip is not read and the
    // item is recorded with a null handle. Only a false value builds the static list, whose handle
    // then becomes the item's.
    if (!ReadBool("dynamic", element, true)) {
        (void)panel->CreateStaticList(parent, id, rect);
        window = panel->m_pStaticList->m_hWnd;
        if (element.attribute("tooltip"))
            panel->SetTooltipText(ReadText("tooltip", element).c_str());
    }
    SetItemPart(*panel, id, GUITYPE_LISTPANEL, window, parent);
    return panel;
}

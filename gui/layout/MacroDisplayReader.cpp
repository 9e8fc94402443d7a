/*
 * Builds the macro event list control from a MACRODISPLAY element. The scroll bar and frame
 * pictures are read first because the control's Create takes them; colours, icons and columns are
 * applied to the created window. Columns are all or nothing: one that cannot be used makes the
 * whole element fail, and the unique_ptr then destroys the control built so far.
 */
#include "gui/layout/MacroDisplayReader.h"

#include <array>

#include "gui/GUIItems.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/layout/ItemReaders.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/layout/ListReaders.h"
#include "gui/widgets/FontItem.h"
#include "gui/widgets/MacroDisplayItem.h"
#include "gui/widgets/VScrollBar.h"

namespace {

// The position of a name here is the icon's index in the array given to SetEventIcons, so the
// order must match the event icon numbering.
constexpr std::array<const char*, MACROICON_COUNT> kIconChildren = {"MDBMP_KEYDN", "MDBMP_KEYUP", "MDBMP_CLK",
                                                                    "MDBMP_CLKH",  "MDBMP_MSE",   "MDBMP_MSEH"};

// Null without a VSCROLL child. The bar is built with a pointer to the display, and
// CreateMacroDisplayItem later moves its ownership into the display's Create.
std::unique_ptr<CVScrollBar> ReadScrollBar(pugi::xml_node element, CMacroDisplayItem& display)
{
    if (!element.child("VSCROLL"))
        return nullptr;
    VScrollSkin skin = ReadVScroll(element);
    auto bar = std::make_unique<CVScrollBar>(skin.width, &display);
    bar->SetBitmaps(skin);
    return bar;
}

void ReadDisplayColors(pugi::xml_node element, CMacroDisplayItem& display)
{
    ReadListColors(element, {{"fontclr", &display.m_crText},
                             {"fontclrhi", &display.m_crTextHi},
                             {"backclr", &display.m_crBack},
                             {"backclrhi", &display.m_crBackHi},
                             {"bdrclr", &display.m_crBorder}});
    // The fields are passed on whether or not an attribute was present, so the defaults reach the
    // control too.
    display.SetTextColor(display.m_crText);
    display.SetBackColour(display.m_crBack);
    display.SetFrameColour(display.m_crBorder);
}

int FormatOf(pugi::xml_node column)
{
    wchar_t justify = ReadJustify(column);
    // A letter other than C or R means left alignment.
    return justify == L'C' ? LVCFMT_CENTER : justify == L'R' ? LVCFMT_RIGHT : LVCFMT_LEFT;
}

// Whether every LISTCOLUMN (there is at least one) became a column.
bool ReadColumns(pugi::xml_node element, CMacroDisplayItem& display)
{
    int seen = 0, added = 0;
    for (pugi::xml_node column : element.children("LISTCOLUMN")) {
        ++seen;
        int id = GetListColumnId(ReadText("name", column));
        int type = GetMacroColumnType(ReadText("type", column));
        // A skipped column has already been counted in seen but not in added, which is what makes
        // the final comparison fail.
        if (id == -1 || (type != MACROCOLUMN_TYPE_ICON && type != MACROCOLUMN_TYPE_STATIC))
            continue;
        int width = ReadColumnWidth(id, column);
        // The description column gives up room for both side borders: a width of 200 with a border
        // of 2 leaves 196.
        if (id == MACROCOLUMN_DESCRIPTION)
            width -= 2 * display.m_nBorderWidth;
        // A border wider than its column leaves nothing to show: as unusable as no width.
        if (width <= 0)
            continue;
        if (display.AddColumn(id, type, FormatOf(column), width) != -1)
            ++added;
    }
    // Without the first test an element with no columns would pass, as 0 equals 0.
    return seen > 0 && added == seen;
}

}  // namespace

std::unique_ptr<CMacroDisplayItem> CreateMacroDisplayItem(pugi::xml_node element, CWnd* parent, const CGUIItems* items)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    int max = ReadListInt("max", element).value_or(0);
    bool readOnly = ReadBool("readonly", element, false);
    std::optional<StateBitmaps> frame = ReadBmpInfo(element);
    auto display = std::make_unique<CMacroDisplayItem>(max, readOnly);
    display->m_nBorderWidth = ReadListInt("bdrwidth", element).value_or(display->m_nBorderWidth);
    display->m_nLeftMargin = ReadListInt("lmargin", element).value_or(display->m_nLeftMargin);
    if (items != nullptr)
        display->m_pFont = ReadFontId(id, element, *items);
    // Made before Create, which takes ownership of it; a null bar is passed on when there is no
    // VSCROLL.
    std::unique_ptr<CVScrollBar> bar = ReadScrollBar(element, *display);
    CRect rect = ReadItemRect(id, element);
    if (!display->Create(parent, rect, static_cast<UINT>(id), std::move(bar), frame ? &*frame : nullptr))
        return nullptr;
    // Combined with the current flags so that extended styles set earlier survive.
    display->SetExtendedStyle(display->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    ReadDisplayColors(element, *display);
    std::array<CBitmap*, MACROICON_COUNT> icons{};
    for (size_t i = 0; i < icons.size(); ++i)
        icons[i] = ReadBitmap(kIconChildren[i], element);
    display->SetEventIcons(icons);
    // The window already exists at this point; returning null lets the unique_ptr destroy the
    // display.
    if (!ReadColumns(element, *display))
        return nullptr;
    if (element.attribute("tooltip"))
        display->SetTooltip(ReadText("tooltip", element).c_str());
    SetItemPart(*display, id, GUITYPE_MACRODISPLAY, display->m_hWnd, parent);
    return display;
}

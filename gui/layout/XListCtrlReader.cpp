/*
 * Builds a report list from a LISTCTRL element, reading its LISTCOLUMN children twice. The first
 * pass adds up the widths, because the window's rectangle must be known before the list is
 * created; the second puts the columns into the created list. Scroll bar, header colours, frame
 * and font are read before creation, row colours after it. A single column that cannot be added
 * discards the whole list, so the caller gets either a complete list or null.
 */
#include "gui/layout/XListCtrlReader.h"

#include <map>

#include "gui/GUIItems.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/layout/ItemReaders.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/layout/ListReaders.h"
#include "gui/widgets/FontItem.h"
#include "gui/widgets/XListCtrl.h"

namespace {

constexpr DWORD STYLE_WITH_HEADER = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL;       // 0x50000005
constexpr DWORD STYLE_WITHOUT_HEADER = STYLE_WITH_HEADER | LVS_NOCOLUMNHEADER;                // 0x50004005
constexpr DWORD EXTENDED_STYLE = LVS_EX_FULLROWSELECT | LVS_EX_FLATSB | LVS_EX_DOUBLEBUFFER;  // 0x10120

// Carries the first pass to the second. Two columns of one known id with widths 40 and 60 leave
// byId at 60, total at 100 and elements at 2.
struct ColumnWidths {
    std::map<int, int> byId;  // the last LISTCOLUMN of an id gives its width
    int total = 0;            // every known LISTCOLUMN counts
    int elements = 0;         // every LISTCOLUMN, known or not
};

ColumnWidths ReadColumnWidths(pugi::xml_node element)
{
    ColumnWidths widths;
    for (pugi::xml_node column : element.children("LISTCOLUMN")) {
        ++widths.elements;
        int id = GetListColumnId(ReadText("name", column));
        // The column was already counted in elements, so skipping it here makes the final
        // comparison reject the list.
        if (id == -1)
            continue;
        int width = ReadColumnWidth(id, column);
        widths.byId[id] = width;
        widths.total += width;
    }
    return widths;
}

// The scroll bar of a VSCROLL child, serving list; null without one.
std::unique_ptr<CVScrollBarMyMy> ReadScrollBar(pugi::xml_node element, CXListCtrl& list)
{
    if (!element.child("VSCROLL"))
        return nullptr;
    VScrollSkin skin = ReadVScroll(element);
    auto bar = std::make_unique<CVScrollBarMyMy>(skin.width, &list);
    bar->SetBitmaps(skin);
    return bar;
}

void ReadHeaderColors(pugi::xml_node header, CXHeaderCtrl& control)
{
    COLORREF back = 0;
    if (ReadColor("backclr", header, back))
        control.m_crLine1 = control.m_crLine2 = control.m_crBack = back;
    ReadColor("fontclr", header, control.m_crText);
}

void ReadRowColors(pugi::xml_node element, CXListCtrl& list)
{
    // The variable is reused for five attributes; each setter runs only when its own read
    // succeeds, so no colour leaks into the next.
    COLORREF color = 0;
    if (ReadColor("fontclr", element, color))
        list.SetRowTextColor(color);
    if (ReadColor("fontclrhi", element, color))
        list.SetRowTextColorHi(color);
    if (ReadColor("backclr", element, color))
        list.SetRowBackColor(color);
    if (ReadColor("backclrhi", element, color))
        list.SetRowBackColorHi(color);
    if (ReadColor("bdrclr", element, color))
        list.SetBorderColor(color);
}

// The columns in document order; how many were added.
int AddColumns(pugi::xml_node element, const ColumnWidths& widths, CXListCtrl& list)
{
    int added = 0;
    for (pugi::xml_node column : element.children("LISTCOLUMN")) {
        int id = GetListColumnId(ReadText("name", column));
        int type = GetListControlType(ReadText("type", column));
        if (id == -1 || type == -1)
            continue;
        // The lookup cannot throw as long as widths came from this same element: the first pass
        // stored an entry for each id other than -1.
        int width = widths.byId.at(id);
        bool exclusive = false;
        CBitmap* unchecked = nullptr;
        CBitmap* checked = nullptr;
        CBitmap* mask = nullptr;
        if (type == XLIST_COLUMN_CHECKBOX) {
            exclusive = ReadBool("exclusive", column, false);
            unchecked = ReadBitmap("SBMN", column);
            checked = ReadBitmap("SBMD", column);
            mask = ReadBitmap("SBMM", column);
        }
        // A column of width 0 is not added and not counted. Of three columns with one at 0, added
        // ends at 2 against 3 elements, and CreateXListCtrl returns null.
        if (width == 0)
            continue;
        std::wstring tooltip = ReadText("tooltip", column);
        CString title = ReadTrimmedText(column);
        if (list.AddColumn(title, id, type, tooltip.c_str(), width, exclusive, unchecked, checked, mask) != -1)
            ++added;
    }
    return added;
}

}  // namespace

std::unique_ptr<CXListCtrl> CreateXListCtrl(pugi::xml_node element, CWnd* parent, const CGUIItems* items)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    auto list = std::make_unique<CXListCtrl>();
    std::unique_ptr<CVScrollBarMyMy> bar = ReadScrollBar(element, *list);
    int scrollWidth = bar ? bar->m_nWidth : 0;
    pugi::xml_node header = element.child("LISTHDR");
    if (header)
        ReadHeaderColors(header, list->m_header);
    std::optional<StateBitmaps> frame = ReadBmpInfo(element);
    int borderWidth = ReadListInt("bdrwidth", element).value_or(1);
    ColumnWidths widths = ReadColumnWidths(element);
    CRect rect = ReadItemRect(id, element);
    // With left 10, a scroll bar of 16, a border of 1 and columns of 40 and 100, right becomes 10
    // + 16 + 1 + 140 = 167.
    rect.right = rect.left + scrollWidth + borderWidth + widths.total;
    // The font before the window: the row height (the scroll step) is taken from it at creation.
    if (items != nullptr)
        list->m_pFont = ReadFontId(id, element, *items);

    (void)list->Create(parent, header ? STYLE_WITH_HEADER : STYLE_WITHOUT_HEADER, static_cast<UINT>(id), rect,
                       frame ? &*frame : nullptr, borderWidth, std::move(bar));
    // The result of Create is dropped, so the window is tested here. The new bits are combined
    // with the present extended style to keep what is already set.
    if (list->IsWindow())
        list->SetExtendedStyle(list->GetExtendedStyle() | EXTENDED_STYLE);
    ReadRowColors(element, *list);
    int added = AddColumns(element, widths, *list);
    list->m_bSorted = false;  // `sorted` has no effect on this list
    // The elements test is needed for a list without columns, where 0 added of 0 elements would
    // otherwise pass.
    if (widths.elements == 0 || added < widths.elements)
        return nullptr;  // the list, its frame and its scroll bar go with the object
    SetItemPart(*list, id, GUITYPE_LISTCTRL, list->m_hWnd, parent);
    return list;
}

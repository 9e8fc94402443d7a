/*
 * Fills a progress panel item from its element without creating a window. Colours, fill bar and
 * texts are read into the item's fields over its defaults, so absent attributes mostly leave those
 * defaults standing. The item part is set field by field at the end, with a null window handle.
 */
#include "gui/layout/ProgressPanelReader.h"

#include <algorithm>
#include <vector>

#include "gui/GUIItems.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/widgets/ProgressPanelItem.h"

namespace {

constexpr DWORD PANEL_STYLE = WS_CHILD | WS_VISIBLE;  // 0x50000000

void ReadPanelColors(pugi::xml_node element, ProgressPanelColors& colors)
{
    ReadColor("fontclr", element, colors.text);
    ReadColor("fontclrhi", element, colors.textHi);
    ReadColor("backclr", element, colors.back);
    ReadColor("backclrhi", element, colors.backHi);
    ReadColor("bdrclr", element, colors.border);
    // An absent width keeps the default, while a negative one becomes 0.
    if (element.attribute("bdrwidth"))
        colors.borderWidth = std::max(0, ReadInt("bdrwidth", element));
}

// An absent fillclr keeps the bar's own default fill colour.
void ReadPanelFill(pugi::xml_node element, FillInfo& fill)
{
    bool fillColorPresent = false;
    std::optional<FillInfo> read = ReadFillInfo(element, &fillColorPresent);
    if (!read)
        return;
    // The assignment below replaces the whole record, so the bar's own colour must be carried over
    // first.
    if (!fillColorPresent)
        read->fillColor = fill.fillColor;
    fill = *read;
}

std::vector<ProgressTextInfo> ReadPanelTexts(pugi::xml_node element, const CGUIItems* items)
{
    // Stands in for a missing item list, so that the reader gets a valid reference in which no
    // font can be found.
    const CGUIItems none;
    std::vector<ProgressTextInfo> texts;
    for (pugi::xml_node node : element.child("TEXTINFOLIST").children("TEXTINFO")) {
        std::optional<TextInfo> read = ReadTextInfo(node, items != nullptr ? *items : none);
        if (!read)
            continue;
        ProgressTextInfo text;
        text.name = read->name;
        text.text = read->textKey;
        text.rect = read->rect;
        text.font = read->font;
        // The colour is copied only when the attribute exists; otherwise ProgressTextInfo's
        // initial text colour stays, not the 0 that TextInfo starts with.
        if (node.attribute("fontclr"))
            text.textColor = read->fontColor;
        text.backColor = read->backColor;
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace

std::unique_ptr<CProgressPanelItem> CreateProgressPanelItem(pugi::xml_node element, CWnd* parent,
                                                            const CGUIItems* items)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    auto item = std::make_unique<CProgressPanelItem>();
    item->m_dwStyle = PANEL_STYLE;
    item->m_rect = ReadItemRect(id, element);
    ReadPanelColors(element, item->m_colors);
    ReadPanelFill(element, item->m_fillInfo);
    std::vector<ProgressTextInfo> texts = ReadPanelTexts(element, items);
    // With no usable text SetTextInfos is not called at all.
    if (!texts.empty())
        item->SetTextInfos(texts);
    item->m_nItemId = id;
    item->m_nItemType = GUITYPE_PROGRESSPANELITEM;
    item->m_hItemWnd = nullptr;
    item->m_pParentWnd = parent;
    return item;
}

/*
 * Builds the table of one language from its text file and the child elements that adjust the
 * layout for it. CreateLangTable parses the text first, then lets each helper walk one kind of
 * child and write into the same table. An entry whose name is not in the id tables is skipped
 * without stopping the others.
 */
#include "gui/layout/LangTableReader.h"

#include <span>
#include <vector>

#include "gui/base/GuiVocabulary.h"
#include "gui/LangTable.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/SkinResources.h"

namespace {

// Collected into a vector so that the callers can count them; the handles are valid only while the
// document lives.
std::vector<pugi::xml_attribute> AttributesOf(pugi::xml_node element)
{
    std::vector<pugi::xml_attribute> attributes;
    for (pugi::xml_attribute attribute : element.attributes())
        attributes.push_back(attribute);
    return attributes;
}

// `name` plus exactly one other attribute: that other one; else an empty attribute.
pugi::xml_attribute SecondAttribute(pugi::xml_node element)
{
    std::vector<pugi::xml_attribute> attributes = AttributesOf(element);
    if (attributes.size() != 2 || !element.attribute("name"))
        return {};
    // The string_view makes this a comparison of characters; comparing the plain pointers would
    // not match equal names.
    return std::string_view(attributes[0].name()) == "name" ? attributes[1] : attributes[0];
}

void ReadFontRemaps(pugi::xml_node lang, CLangTable& table)
{
    for (pugi::xml_node font = lang.child("LANGFONT"); font; font = font.next_sibling("LANGFONT")) {
        // Both fonts must be known: a remap with -1 on either side is dropped.
        int search = GetItemIdByName(ReadText("fontsearch", font));
        int replace = GetItemIdByName(ReadText("fontreplace", font));
        if (search != -1 && replace != -1)
            table.SetFontRemap(search, replace);
    }
}

void ReadColumnOverrides(pugi::xml_node lang, CLangTable& table)
{
    for (pugi::xml_node column = lang.child("LANGOVERRIDECOL"); column;
         column = column.next_sibling("LANGOVERRIDECOL")) {
        // With name and width="80", the column gets the pair "width", "80"; the value stays text.
        pugi::xml_attribute value = SecondAttribute(column);
        int columnId = GetListColumnId(ReadText("name", column));
        if (value && columnId != -1)
            table.AddColumnOverride(columnId, pugi::as_wide(value.name()), pugi::as_wide(value.value()));
    }
}

// `name` alone: the RECT child, or else the picture children, each as written.
void ReadElementOverrides(pugi::xml_node element, int itemId, CLangTable& table)
{
    // A RECT wins outright: picture children beside it are not read.
    if (pugi::xml_node rect = element.child("RECT")) {
        table.AddRectOverride(
            itemId, {ReadInt("left", rect), ReadInt("top", rect), ReadInt("right", rect), ReadInt("bottom", rect)});
        return;
    }
    for (const char* child : {"SBMN", "SBMO", "SBMD", "SBMDS", "SBMM"})
        if (pugi::xml_node picture = element.child(child))
            table.AddOverride(itemId, pugi::as_wide(child), pugi::as_wide(picture.text().get()));
}

void ReadItemOverrides(pugi::xml_node lang, CLangTable& table)
{
    for (pugi::xml_node item = lang.child("LANGOVERRIDE"); item; item = item.next_sibling("LANGOVERRIDE")) {
        int itemId = ReadItemId(item);
        if (itemId == -1)
            continue;
        // The id was found through name, so a count of 1 means name alone and the children hold
        // the override. With two attributes the other one is the override and children are
        // ignored; with three or more SecondAttribute gives nothing and the element adds nothing.
        size_t count = AttributesOf(item).size();
        if (count == 1)
            ReadElementOverrides(item, itemId, table);
        else if (pugi::xml_attribute value = SecondAttribute(item))
            table.AddOverride(itemId, pugi::as_wide(value.name()), pugi::as_wide(value.value()));
    }
}

}  // namespace

std::unique_ptr<CLangTable> CreateLangTable(pugi::xml_node element, CWnd* parent)
{
    int languageId = ReadItemId(element);
    if (languageId == -1)
        return nullptr;
    // Without text there is no table at all, so the element's overrides are dropped with it.
    std::span<const uint8_t> text = GetSkinLangText(element.attribute("file").value());
    if (text.empty())
        return nullptr;
    auto table = std::make_unique<CLangTable>();
    (void)table->ParseText(text.data(), text.size());  // a file without pairs still makes a table
    ReadFontRemaps(element, *table);
    ReadColumnOverrides(element, *table);
    ReadItemOverrides(element, *table);
    table->m_nItemId = languageId;
    table->m_nItemType = GUITYPE_LANG;
    table->m_hItemWnd = nullptr;
    table->m_pParentWnd = parent;
    return table;
}

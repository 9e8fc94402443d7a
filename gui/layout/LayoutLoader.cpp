/*
 * Loads one layout file and fills an item list from it. LoadLayoutFile parses the document, picks
 * the root kind and hands over to the loader, whose ReadAllLists walks the reader table row by row
 * while ReadList calls the reader of each element and appends what it makes. Order matters
 * throughout, because readers look up earlier items in the same list. The keyboard definition goes
 * into a global object instead, and the loader itself lives only for the duration of the call.
 */
#include "gui/layout/LayoutLoader.h"

#include <algorithm>
#include <span>

#include "gui/base/AppDir.h"
#include "gui/GUIItems.h"
#include "gui/layout/ItemReaders.h"
#include "gui/base/KeyboardDef.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/SkinResources.h"
#include "platform/Wnd.h"

CLayoutLoader* g_pCurrentLayoutLoader = nullptr;

namespace {

int PackCounts(int seen, int created)
{
    // Each count is capped before packing so that it cannot spill into the other half. Three seen
    // and two created give 0x00030002.
    return (std::min(seen, 0xFFFF) << 16) | std::min(created, 0xFFFF);
}

const wchar_t* FileNameOf(const std::wstring& path)
{
    size_t slash = path.find_last_of(L'\\');
    // The result points into path's own buffer, so path must outlive it. Without a backslash the
    // whole string is the name.
    return path.c_str() + (slash == std::wstring::npos ? 0 : slash + 1);
}

}  // namespace

int CLayoutLoader::ReadList(const LayoutListRow& row, pugi::xml_node root, CGUIItems& items, CWnd* parent)
{
    pugi::xml_node list = root.child(row.list);
    if (!list)
        return 0;
    int seen = 0;
    int created = 0;
    for (const LayoutItemKind& kind : row.kinds) {
        // Rows with fewer kinds than the array holds leave the remaining slots null.
        if (kind.element == nullptr || kind.reader == nullptr)
            continue;
        // The context is made anew for each kind, so index restarts at 0 with every element name.
        LayoutReadContext context{parent, items, list, 0};
        for (pugi::xml_node element = list.child(kind.element); element; element = element.next_sibling(kind.element)) {
            ++seen;
            std::unique_ptr<CGUIItem> item = kind.reader(element, context);
            if (item) {
                ++created;
                // Added at once rather than after the loop, so that the next element can already
                // link to this item.
                items.Add(std::move(item));
            }
            // The index counts elements, not items: if the second of three gives nothing, the
            // third still has index 2.
            ++context.index;
            // This stops after the first element even when its reader made no item.
            if (kind.firstOnly)
                break;
        }
    }
    return PackCounts(seen, created);
}

bool CLayoutLoader::ReadKeyboardDef(pugi::xml_node root, CWnd* parent)
{
    pugi::xml_node element = root.child("KEYBOARDDEF");
    int id = ReadItemId(element);
    pugi::xml_attribute file = element.attribute("file");
    if (id == -1 || !file)
        return false;
    std::span<const uint8_t> definition = GetSkinBinary(pugi::as_wide(file.value()));
    if (!g_keyboardDef.LoadDefinition(definition.data(), definition.size()))
        return false;
    // The identity is set only after the definition was accepted, so a refused file leaves these
    // fields as they were.
    g_keyboardDef.m_nItemId = id;
    g_keyboardDef.m_nItemType = GUITYPE_KEYBOARDDEF;
    g_keyboardDef.m_hItemWnd = nullptr;
    g_keyboardDef.m_pParentWnd = parent;
    pugi::xml_attribute defaults = element.attribute("kbddefaults");
    if (!defaults)
        return true;
    std::span<const uint8_t> codes = GetSkinBinary(pugi::as_wide(defaults.value()));
    // A failure here returns false although the definition and the fields above stay set.
    return g_keyboardDef.LoadDefaults(codes.data(), codes.size());
}

bool CLayoutLoader::ReadAllLists(pugi::xml_node root, CGUIItems& items, CWnd* parent)
{
    for (size_t i = 0; i < g_layoutListReaders.size(); ++i) {
        ReportProgress(static_cast<int>(6 * i));
        // This row has no list name and no reader, so it is handled by its index and kept away
        // from ReadList.
        if (i == LAYOUT_ROW_KEYBOARDDEF)
            (void)ReadKeyboardDef(root, parent);  // an ITEMLIST does not depend on it
        else
            ReadList(g_layoutListReaders[i], root, items, parent);
    }
    ReportProgress(100);
    return true;
}

bool CLayoutLoader::ReadGuiPanel(pugi::xml_node root, CGUIItems& items, CWnd* parent)
{
    // The background is made before the mask, and a failure of either ends the load before a list
    // is read.
    if (!CreatePanelBitmap(root, "BACKGROUND", items, parent) || !CreatePanelBitmap(root, "MASK", items, parent))
        return false;
    return ReadAllLists(root, items, parent);
}

bool LoadLayoutXml(CGUIItems* items, const wchar_t* fileName, CWnd* parent, bool showProgress)
{
    return LoadLayoutFile(AppPath(L"xml\\", fileName).c_str(), parent, items, showProgress);
}

bool LoadLayoutFile(const wchar_t* path, CWnd* parent, CGUIItems* items, bool showProgress)
{
    if (items == nullptr || path == nullptr)
        return false;
    CLayoutLoader loader(path);
    if (showProgress) {
        // Both the global and the registration point to a local object, so both must be undone
        // before this function returns.
        g_pCurrentLayoutLoader = &loader;
        RegisterLoadProgress(&loader);
    }
    bool result = false;
    pugi::xml_document document;
    // The wide-path load reads folders with any characters in their names.
    if (document.load_file(path)) {
        CWnd::CreationHookScope creatingItems;  // one creation hook for all the layout's windows
        loader.ReportFileName(FileNameOf(loader.GetPath()));
        // The first root found decides: if KEYBOARD is present but its definition fails, no list
        // is read and the other roots are not tried.
        if (pugi::xml_node root = document.child("KEYBOARD"))
            result = loader.ReadKeyboardDef(root, parent) && loader.ReadAllLists(root, *items, parent);
        else if (pugi::xml_node panel = document.child("GUIPANEL"))
            result = loader.ReadGuiPanel(panel, *items, parent);
        else if (pugi::xml_node list = document.child("ITEMLIST"))
            result = loader.ReadAllLists(list, *items, parent);
    }
    // The loader must leave the progress registration while it still exists; an early return added
    // above would skip this.
    if (showProgress)
        UnregisterLoadProgress(&loader);
    g_pCurrentLayoutLoader = nullptr;
    return result;
}

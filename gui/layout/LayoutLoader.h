// The layout loader: turns a layout file of the program folder's "xml\" into skin items, creating every window
// item as a child of the given parent window.
//
// A layout file is UTF-8 XML whose root is, looked for in this order:
//   KEYBOARD  its KEYBOARDDEF child must load, then every list is read;
//   GUIPANEL  its BACKGROUND and MASK pictures must load (items -2 and -3), then every list is read;
//   ITEMLIST  every list is read.
// Lists are read in the order of g_layoutListReaders; only the first list element of each name counts. Items are
// appended in reading order, so an item may link only to items of earlier rows or earlier elements of its kind.
// Items already created stay in the list whatever the result.
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "gui/layout/LayoutReaderTable.h"
#include "gui/base/ProgressMessenger.h"
#include "platform/CriticalSection.h"

class CGUIItems;
class CWnd;

// The context of one load. Its progress reports reach no one unless an observer was added.
class CLayoutLoader : public CProgressMessenger {
public:
    explicit CLayoutLoader(std::wstring path) : m_path(std::move(path)) {}

    const std::wstring& GetPath() const { return m_path; }

    // The root kinds; true when the root's requirement was met.
    bool ReadAllLists(pugi::xml_node root, CGUIItems& items, CWnd* parent);
    bool ReadGuiPanel(pugi::xml_node root, CGUIItems& items, CWnd* parent);
    // KEYBOARDDEF under root: a known `name` and a `file` in "bin\" that the keyboard definition accepts; then
    // the optional `kbddefaults` file, whose result becomes the result. The definition is one global object,
    // not an item of the list, and is loaded only once.
    bool ReadKeyboardDef(pugi::xml_node root, CWnd* parent);
    // One row: (elements seen << 16) | items created, each kept to 16 bits; 0 without the list element.
    int ReadList(const LayoutListRow& row, pugi::xml_node root, CGUIItems& items, CWnd* parent);

    // Sent to the observers under the loader's own guard.
    void ReportProgress(int percent) { SendProgress(percent, &m_guard); }
    void ReportFileName(const wchar_t* name) { SendStatus(name, &m_guard); }

private:
    std::wstring m_path;
    CCriticalSection m_guard;
};

// Set only while a file is loaded with loading progress on.
extern CLayoutLoader* g_pCurrentLayoutLoader;

// g_szAppDir + "xml\" + fileName.
bool LoadLayoutXml(CGUIItems* items, const wchar_t* fileName, CWnd* parent, bool showProgress);
// False at once without an item list; false for a file that is missing, not well-formed or has no known root.
bool LoadLayoutFile(const wchar_t* path, CWnd* parent, CGUIItems* items, bool showProgress);

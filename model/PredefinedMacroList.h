#pragma once
#include "gui/base/MacroEvent.h"
#include "platform/CString.h"

#include <map>
#include <vector>

// The built-in macros for common Windows shortcuts, keyed by Windows-action id: set 1 (ids 1..9) holds the basic
// commands, set 2 (ids 10..17) the additional ones. The macro page lists their language keys and inserts the
// chosen macro's events into the macro being edited. Constant once built.
class CPredefinedMacroList {
public:
    CPredefinedMacroList();

    // Replaces out by the events of the built-in macro whose Windows-action name is `name` (ignoring case); any
    // other name leaves out unchanged. Returns 1 in every case.
    int GetEvents(const wchar_t* name, MacroEventList& out) const;
    // The language keys of set 1 (set 2) in ascending action id; the name tables must have been built.
    void GetNames1(std::vector<CString>& names) const { GetNames(m_set1, names); }
    void GetNames2(std::vector<CString>& names) const { GetNames(m_set2, names); }

private:
    using MacroSet = std::map<int, MacroEventList>;
    static void GetNames(const MacroSet& set, std::vector<CString>& names);

    MacroSet m_set1;
    MacroSet m_set2;
};

extern const CPredefinedMacroList g_predefinedMacros;

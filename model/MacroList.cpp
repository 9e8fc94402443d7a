/*
 * Searches the macros by name or id and keeps names unique on adding; a null name is looked up as
 * an empty one.
 */
#include "model/MacroList.h"

#include "gui/base/NoCase.h"

#include <cwchar>

CMacro* CMacroList::FindByName(const wchar_t* name) const
{
    return FindIf([name](const CMacro& m) { return EqualNoCase(m.GetName(), name ? name : L""); });
}

CMacro* CMacroList::FindByExactName(const wchar_t* name) const
{
    return FindIf([name](const CMacro& m) { return wcscmp(m.GetName(), name ? name : L"") == 0; });
}

CMacro* CMacroList::FindById(const ObjectId& id) const
{
    return FindIf([&id](const CMacro& m) { return m.GetId() == id; });
}

CMacro* CMacroList::Add(const wchar_t* name, const MacroEventList& events)
{
    // Testing without letter case means "Fire" is refused once "fire" is there.
    if (FindByName(name))
        return nullptr;
    return Append(std::make_unique<CMacro>(name, events));
}

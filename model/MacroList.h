#pragma once
#include "model/Macro.h"
#include "model/OwnedList.h"

// The configuration's macros in order of addition. Names are unique without regard to letter case.
class CMacroList : public COwnedList<CMacro> {
public:
    CMacro* FindByName(const wchar_t* name) const;       // ignoring case
    CMacro* FindByExactName(const wchar_t* name) const;  // letter case counts
    CMacro* FindById(const ObjectId& id) const;
    // Null when a macro of that name exists; otherwise a new macro with a zero id, appended.
    CMacro* Add(const wchar_t* name, const MacroEventList& events);
};

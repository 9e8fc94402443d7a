#pragma once
#include "model/OwnedList.h"
#include "model/TkApp.h"

// The applications in order of addition. Names are unique without regard to letter case.
class CTkAppList : public COwnedList<CTkApp> {
public:
    CTkApp* FindByName(const wchar_t* name) const;  // ignoring case
    CTkApp* FindById(const ObjectId& id) const;
    // Null when the name is present; otherwise a new entry with a zero id, appended.
    CTkApp* Add(const wchar_t* name);
    // Removes and deletes the entry; null or an entry not in the list changes nothing.
    void Remove(const CTkApp* app) { Delete(app); }
};

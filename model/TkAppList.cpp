/*
 * Keeps names unique by searching before it appends: with "Game.exe" listed, adding "game.EXE"
 * returns null and leaves the list as it was.
 */
#include "model/TkAppList.h"

#include "gui/base/NoCase.h"

CTkApp* CTkAppList::FindByName(const wchar_t* name) const
{
    return FindIf([name](const CTkApp& app) { return EqualNoCase(app.m_name.Str(), name ? name : L""); });
}

CTkApp* CTkAppList::FindById(const ObjectId& id) const
{
    return FindIf([&id](const CTkApp& app) { return app.m_id == id; });
}

CTkApp* CTkAppList::Add(const wchar_t* name)
{
    if (FindByName(name))
        return nullptr;
    return Append(std::make_unique<CTkApp>(name));
}

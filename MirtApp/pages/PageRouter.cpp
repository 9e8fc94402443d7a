/*
 * Copies each page's route tables into three maps, keyed by item id or by message, and later looks
 * a sender or message up there to run the claiming page's handler. Pages are held by pointer and
 * must outlive the router.
 */
#include "MirtApp/pages/PageRouter.h"

#include "gui/base/GUIItem.h"

void CPageRouter::Add(CPage& page)
{
    // The order of the Add calls matters: try_emplace leaves an existing entry alone.
    m_pages.push_back(&page);
    for (const CommandRoute& route : page.Commands())
        m_commands.try_emplace(route.itemId, Claim<CommandRoute>{&page, route});
    for (const DropdownRoute& route : page.Dropdowns())
        m_dropdowns.try_emplace(route.itemId, Claim<DropdownRoute>{&page, route});
    for (const MessageRoute& route : page.Messages())
        m_messages.try_emplace(route.message, Claim<MessageRoute>{&page, route});
}

bool CPageRouter::RouteCommand(CGUIItem& sender) const
{
    auto found = m_commands.find(sender.m_nItemId);
    if (found == m_commands.end())
        return false;
    found->second.route.run(*found->second.page, sender);
    return true;
}

bool CPageRouter::RouteDropdown(UINT message, CGUIItem& sender, int index) const
{
    auto found = m_dropdowns.find(sender.m_nItemId);
    if (found == m_dropdowns.end())
        return false;
    found->second.route.run(*found->second.page, message, sender, index);
    return true;
}

bool CPageRouter::RouteMessage(UINT message, WPARAM wp, LPARAM lp, LRESULT& result) const
{
    auto found = m_messages.find(message);
    if (found == m_messages.end())
        return false;
    // result is written only for a claimed message; otherwise the caller's value stays.
    result = found->second.route.run(*found->second.page, wp, lp);
    return true;
}

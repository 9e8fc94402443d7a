/*
 * Fills the routing tables from what each claimant lists, then finds a claim by item id, or by
 * message and sender, and runs its handler on the owner. The tables hold plain pointers to
 * claimants and pages, so those must outlive the router. Filling comes before routing: an id not
 * yet added counts as unclaimed.
 */
#include "MirtApp/pages/PageRouter.h"

#include "gui/base/GUIItem.h"
#include "gui/widgets/ItemChangedMessage.h"
#include "gui/widgets/SliderMessages.h"
#include "platform/Log.h"

// try_emplace leaves an existing entry alone, so the claimant added first keeps the item. The
// refused route is counted and dropped, while its owner's other routes still go in.
template <class Key, class Route>
void CPageRouter::Take(std::map<Key, Claim<Route>>& table, const Key& key, CItemClaims& owner, const Route& route,
                       const wchar_t* kind)
{
    if (table.try_emplace(key, Claim<Route>{&owner, route}).second)
        return;
    ++m_refused;
    LogMessage(L"Main window: a second claim on the %s of item %d was refused", kind, route.itemId);
}

void CPageRouter::Add(CItemClaims& claims)
{
    m_claimants.push_back(&claims);
    for (const CommandRoute& route : claims.Commands())
        Take(m_commands, route.itemId, claims, route, L"command");
    for (const DropdownRoute& route : claims.Dropdowns())
        Take(m_dropdowns, route.itemId, claims, route, L"drop-down");
    for (const MessageRoute& route : claims.Messages())
        Take(m_messages, std::pair{route.message, route.itemId}, claims, route, L"notification");
}

void CPageRouter::AddPage(CPage& page)
{
    Add(page);
    m_pages.push_back(&page);
}

int CPageRouter::SenderOf(UINT message, WPARAM wp, LPARAM lp)
{
    switch (message) {
    case UM_SLIDER_MOVING:
    case UM_SLIDER_RELEASED:
    case UM_ITEM_CHANGED: return static_cast<int>(lp);
    case UM_TRACK_CLICKED: return static_cast<int>(wp);
    default: return kAnySender;
    }
}

bool CPageRouter::RouteCommand(CGUIItem& sender) const
{
    auto found = m_commands.find(sender.m_nItemId);
    if (found == m_commands.end())
        return false;
    found->second.route.run(*found->second.owner, sender);
    return true;
}

bool CPageRouter::RouteDropdown(UINT message, CGUIItem& sender, int index) const
{
    auto found = m_dropdowns.find(sender.m_nItemId);
    if (found == m_dropdowns.end())
        return false;
    found->second.route.run(*found->second.owner, message, sender, index);
    return true;
}

// A claim on the exact sender wins; the any-sender claim is tried when there is none. result is
// left untouched when the return is false.
bool CPageRouter::RouteMessage(UINT message, WPARAM wp, LPARAM lp, LRESULT& result) const
{
    auto found = m_messages.find({message, SenderOf(message, wp, lp)});
    if (found == m_messages.end())
        found = m_messages.find({message, kAnySender});
    if (found == m_messages.end())
        return false;
    result = found->second.route.run(*found->second.owner, wp, lp);
    return true;
}

#pragma once
// CPageRouter: the main window's one routing table. Built from the routes that the frame and each page list, it
// sends a command or a drop-down notification to the claimant of the sender's item id, and a widget notification
// to the claimant of the message from that sender (or from any sender). Each id (and each message with its
// sender) has one claimant: a second claim is refused and logged.
#include <windows.h>

#include <map>
#include <utility>
#include <vector>

#include "MirtApp/pages/Page.h"

class CPageRouter {
public:
    // The frame's routes; the frame gets no page hooks.
    void Add(CItemClaims& claims);
    // A page's routes; the page's hooks are called in the order the pages were added.
    void AddPage(CPage& page);

    // False when nothing claims the item or message.
    bool RouteCommand(CGUIItem& sender) const;
    bool RouteDropdown(UINT message, CGUIItem& sender, int index) const;
    bool RouteMessage(UINT message, WPARAM wp, LPARAM lp, LRESULT& result) const;

    // The pages in the order they were added.
    const std::vector<CPage*>& Pages() const { return m_pages; }
    // Every claimant, the frame's first: whose items the window binds.
    const std::vector<CItemClaims*>& Claimants() const { return m_claimants; }
    // How many claims were refused as a second claim.
    size_t Refused() const { return m_refused; }

    // The item id a widget notification names its sender by; kAnySender for one that names none.
    static int SenderOf(UINT message, WPARAM wp, LPARAM lp);

private:
    template <class Route>
    struct Claim {
        CItemClaims* owner;
        Route route;
    };
    template <class Key, class Route>
    void Take(std::map<Key, Claim<Route>>& table, const Key& key, CItemClaims& owner, const Route& route,
              const wchar_t* kind);

    std::vector<CItemClaims*> m_claimants;
    std::vector<CPage*> m_pages;
    std::map<int, Claim<CommandRoute>> m_commands;
    std::map<int, Claim<DropdownRoute>> m_dropdowns;
    std::map<std::pair<UINT, int>, Claim<MessageRoute>> m_messages;
    size_t m_refused = 0;
};

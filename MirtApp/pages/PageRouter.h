#pragma once
// CPageRouter: the main window's one routing table. Built from the routes that each page lists, it sends a command
// or a drop-down notification to the page that claims the sender's item id, and a widget notification to the page
// that claims the message. The first page to claim a key keeps it.
#include <windows.h>

#include <map>
#include <vector>

#include "MirtApp/pages/Page.h"

class CPageRouter {
public:
    void Add(CPage& page);

    // False when no page claims the item or message.
    bool RouteCommand(CGUIItem& sender) const;
    bool RouteDropdown(UINT message, CGUIItem& sender, int index) const;
    bool RouteMessage(UINT message, WPARAM wp, LPARAM lp, LRESULT& result) const;

    // The pages in the order they were added.
    const std::vector<CPage*>& Pages() const { return m_pages; }

private:
    template <class Route>
    struct Claim {
        CPage* page;
        Route route;
    };
    std::vector<CPage*> m_pages;
    std::map<int, Claim<CommandRoute>> m_commands;
    std::map<int, Claim<DropdownRoute>> m_dropdowns;
    std::map<UINT, Claim<MessageRoute>> m_messages;
};

#pragma once
// CPage: what one page of the main window does. The window owns the pages and routes to each page the commands and
// drop-down notifications of the items the page claims, and the widget notifications it takes; a page reaches the
// window only through IPageHost, so a test can drive a page with the real window around it.
//
// A page lists its routes as tables of rows made with OnItem / OnDropdown / OnMessage, each naming a member
// function of the page:
//     std::span<const CommandRoute> Commands() const override
//     {
//         static constexpr CommandRoute rows[] = {OnItem<&CMacroPage::OnRecord>(BUTTON_MACRO_RECORD)};
//         return rows;
//     }
#include <windows.h>

#include <span>

#include "MirtApp/MainWindowPages.h"

class CGUIItem;
class IPageHost;

class CPage;

namespace page_detail {
template <class Member>
struct ClassOf;
template <class Page, class Result, class... Args>
struct ClassOf<Result (Page::*)(Args...)> {
    using type = Page;
};
template <auto Handler>
using PageOf = typename ClassOf<decltype(Handler)>::type;
}  // namespace page_detail

// A command (WM_COMMAND) of the item with that id.
struct CommandRoute {
    int itemId;
    void (*run)(CPage& page, CGUIItem& sender);
};
// UM_DROPDOWN_OPENING or UM_DROPDOWN_SELECTED of the drop-down with that id; index is the chosen entry.
struct DropdownRoute {
    int itemId;
    void (*run)(CPage& page, UINT message, CGUIItem& sender, int index);
};
// A widget notification (a UM_ message) sent to the window.
struct MessageRoute {
    UINT message;
    LRESULT (*run)(CPage& page, WPARAM wp, LPARAM lp);
};

template <auto Handler>
constexpr CommandRoute OnItem(int itemId)
{
    return {itemId,
            [](CPage& page, CGUIItem& sender) { (static_cast<page_detail::PageOf<Handler>&>(page).*Handler)(sender); }};
}

template <auto Handler>
constexpr DropdownRoute OnDropdown(int itemId)
{
    return {itemId, [](CPage& page, UINT message, CGUIItem& sender, int index) {
                (static_cast<page_detail::PageOf<Handler>&>(page).*Handler)(message, sender, index);
            }};
}

template <auto Handler>
constexpr MessageRoute OnMessage(UINT message)
{
    return {message, [](CPage& page, WPARAM wp, LPARAM lp) -> LRESULT {
                return (static_cast<page_detail::PageOf<Handler>&>(page).*Handler)(wp, lp);
            }};
}

class CPage {
public:
    explicit CPage(IPageHost& host) : m_host(host) {}
    virtual ~CPage() = default;
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    // The collections whose items the page prepares and fills.
    virtual std::span<const PageCollection> Collections() const = 0;
    bool Fills(PageCollection collection) const
    {
        for (PageCollection own : Collections())
            if (own == collection)
                return true;
        return false;
    }

    // What the window routes to this page.
    virtual std::span<const CommandRoute> Commands() const { return {}; }
    virtual std::span<const DropdownRoute> Dropdowns() const { return {}; }
    virtual std::span<const MessageRoute> Messages() const { return {}; }

    // The window has read the device and made a profile current; the page prepares what it shows. A page is
    // loaded when first shown: when one of Collections() loads later, the page gets this call and Refresh again,
    // so both tolerate items that are not loaded yet and may run more than once for those that are.
    virtual void OnDeviceReady() {}
    // Shows the configuration as it is now (the window's full refresh).
    virtual void Refresh() {}
    // The window switched to that page (any switch, also one a page asked for).
    virtual void OnPageSwitched(PageCollection /*page*/) {}
    // The tab of that page was clicked, after the switch.
    virtual void OnTabShown(PageCollection /*page*/) {}

protected:
    IPageHost& m_host;
};

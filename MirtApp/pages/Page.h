#pragma once
// CPage: what one page of the main window does. The window owns the pages and routes to each page the commands and
// drop-down notifications of the items the page claims, and the widget notifications it takes; a page reaches the
// window only through IPageHost, so a test can drive a page with the real window around it.
//
// The frame and every page are CItemClaims: each lists the items it binds beside the commands and notifications it
// routes, as tables of rows made with OnItem / OnDropdown / OnMessage / OnValue, each naming a member function of
// the claimant:
//     std::span<const CommandRoute> Commands() const override
//     {
//         static constexpr CommandRoute rows[] = {OnItem<&CMacroPage::OnRecord>(BUTTON_MACRO_RECORD)};
//         return rows;
//     }
#include <windows.h>

#include <optional>
#include <span>

#include "MirtApp/MainWindowBindings.h"
#include "MirtApp/MainWindowPages.h"

class CGUIItem;
class IPageHost;
class IMouseProfile;
class CMacro;

class CItemClaims;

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
    void (*run)(CItemClaims& owner, CGUIItem& sender);
};
// UM_DROPDOWN_OPENING or UM_DROPDOWN_SELECTED of the drop-down with that id; index is the chosen entry.
struct DropdownRoute {
    int itemId;
    void (*run)(CItemClaims& owner, UINT message, CGUIItem& sender, int index);
};
// A widget notification (a UM_ message) sent to the window: from the item with that id (the router knows where
// each notification names its sender), or from any sender with kAnySender.
inline constexpr int kAnySender = -1;
struct MessageRoute {
    UINT message;
    int itemId;
    LRESULT (*run)(CItemClaims& owner, WPARAM wp, LPARAM lp);
};

template <auto Handler>
constexpr CommandRoute OnItem(int itemId)
{
    return {itemId, [](CItemClaims& owner, CGUIItem& sender) {
                (static_cast<page_detail::PageOf<Handler>&>(owner).*Handler)(sender);
            }};
}

template <auto Handler>
constexpr DropdownRoute OnDropdown(int itemId)
{
    return {itemId, [](CItemClaims& owner, UINT message, CGUIItem& sender, int index) {
                (static_cast<page_detail::PageOf<Handler>&>(owner).*Handler)(message, sender, index);
            }};
}

template <auto Handler>
constexpr MessageRoute OnMessage(UINT message, int itemId = kAnySender)
{
    return {message, itemId, [](CItemClaims& owner, WPARAM wp, LPARAM lp) -> LRESULT {
                return (static_cast<page_detail::PageOf<Handler>&>(owner).*Handler)(wp, lp);
            }};
}

// A slider notification of that thumb (or a track's click): the value in wParam goes to a member taking an int;
// answers 0.
template <auto Handler>
constexpr MessageRoute OnValue(UINT message, int itemId)
{
    return {message, itemId, [](CItemClaims& owner, WPARAM wp, LPARAM) -> LRESULT {
                (static_cast<page_detail::PageOf<Handler>&>(owner).*Handler)(static_cast<int>(wp));
                return 0;
            }};
}

// What claims items of the main window: the frame and each page.
class CItemClaims {
public:
    virtual ~CItemClaims() = default;

    // The items it looks up once its layouts are loaded (MainWindowBindings.h).
    virtual std::span<const ItemBinding> Bindings() const { return {}; }
    // What the window routes to it.
    virtual std::span<const CommandRoute> Commands() const { return {}; }
    virtual std::span<const DropdownRoute> Dropdowns() const { return {}; }
    virtual std::span<const MessageRoute> Messages() const { return {}; }
};

class CPage : public CItemClaims {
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

    // The window has looked up the items of every loaded layout again (Bindings), after a layout was loaded.
    virtual void OnItemsBound() {}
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

    // While this gives an item id, the page holds the window (a recording): the window takes no command but that
    // item's, no help and no close.
    virtual std::optional<int> HeldOpenItem() const { return std::nullopt; }

    // Hooks: what one page does that the others must hear of, called by the window on every page in the router's
    // order. The current profile's settings are to be shown afresh (a profile switch, restored defaults, a
    // change of its stages).
    virtual void OnProfileShown() {}
    // A macro or profile is about to be removed from the configuration; it is still there.
    virtual void OnMacroRemoving(const CMacro& /*macro*/) {}
    virtual void OnProfileRemoving(const IMouseProfile& /*profile*/) {}

protected:
    IPageHost& m_host;
};

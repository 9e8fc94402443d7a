#include "tests/mirtapp/PopupAnswers.h"

#include <dlgs.h>

#include <functional>
#include <memory>

#include "gui/base/ItemIdTable.h"
#include "gui/widgets/EditItem.h"
#include "gui/widgets/TextItem.h"
#include "tests/mirtapp/MainWindowSupport.h"
#include "tests/support/RealInput.h"

namespace {

// Every shown popup of this thread is asked to close, active or not: a script that gave up must not leave a modal
// loop waiting for input that never comes.
void CloseOwnedPopups()
{
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM) {
            if (::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) != nullptr)
                ::PostMessageW(window, WM_CLOSE, 0, 0);
            return TRUE;
        },
        0);
}

bool PopupLeftOpen()
{
    bool found = false;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            wchar_t className[16] = {};
            ::GetClassNameW(window, className, 16);
            if (::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) != nullptr &&
                std::wstring(className) == L"#32770")
                *reinterpret_cast<bool*>(found) = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// A step that answers the popup find returns (null while it is not up) with answer (false: try again at the next
// tick), and is done once that popup has gone.
CStepScript::Step AnswerOnce(std::function<HWND()> find, std::function<bool(HWND)> answer)
{
    auto answered = std::make_shared<HWND>(nullptr);
    return [find, answer, answered] {
        if (*answered != nullptr)
            return !::IsWindow(*answered) || !::IsWindowVisible(*answered);
        HWND popup = find();
        if (popup != nullptr && answer(popup))
            *answered = popup;
        return false;
    };
}

// The skin popup the window shows, when it has that item; null otherwise.
CGUIPanel* PanelWith(HWND main, int id, EGUIItemType type)
{
    auto* panel = ObjectOf<CGUIPanel>(ShownPopup(main));
    return panel != nullptr && panel->m_items.FindTypedItem(id, type) != nullptr ? panel : nullptr;
}

HWND WindowOf(CGUIPanel* panel)
{
    return panel != nullptr ? panel->GetSafeHwnd() : nullptr;
}

constexpr int EDITCTRL_POPUP_NAMEENTRY = ItemIdOf(L"EDITCTRL_POPUP_NAMEENTRY");
constexpr int BUTTON_POPUP_OK = ItemIdOf(L"BUTTON_POPUP_OK");

}  // namespace

CStepScript::Options PopupScriptOptions()
{
    CStepScript::Options options;
    options.intervalMs = 400;
    options.patienceMs = 25 * 400;
    options.leftOpen = &PopupLeftOpen;
    options.giveUp = &CloseOwnedPopups;
    return options;
}

void ClickAt(HWND window, POINT client, int button)
{
    POINT screen = client;
    ::ClientToScreen(window, &screen);
    // When the pointer already rests there (a popup that opened under it) the click comes without a move, as a
    // user's does: the popup must take it, not a window behind it that was hovered before.
    const std::wstring y = L" " + std::to_wstring(screen.y);
    (void)RunXdotool(L"mousemove " + std::to_wstring(screen.x) + y + L" sleep 0.15 click " + std::to_wstring(button));
}

void TypeInto(HWND window, const std::wstring& text, bool selectAllFirst)
{
    // xdotool returns before the X server has the events: each command gets the time to arrive.
    (void)RunXdotool(L"windowfocus " + std::to_wstring(XWindowOf(window)));
    PumpMessagesFor(300);
    if (selectAllFirst) {
        (void)RunXdotool(L"key ctrl+a");
        PumpMessagesFor(300);
        (void)RunXdotool(L"key BackSpace");
        PumpMessagesFor(300);
    }
    (void)RunXdotool(L"type --delay 40 \"" + text + L"\"");
    PumpMessagesFor(static_cast<DWORD>(400 + 60 * text.size()));
    // Return may open a popup of its own (a warning): the caller's loop must run it, not this step.
    (void)RunXdotool(L"key Return");
}

HWND ShownPopup(HWND owner)
{
    // Dialogs only: the tooltips of the window's items are owned by it too.
    for (HWND window : OtherVisibleWindows(owner)) {
        wchar_t className[16] = {};
        ::GetClassNameW(window, className, 16);
        if (::GetWindow(window, GW_OWNER) == owner && ::IsWindowEnabled(window) && std::wstring(className) == L"#32770")
            return window;
    }
    return nullptr;
}

POINT CentreInParent(HWND item)
{
    RECT rect;
    ::GetWindowRect(item, &rect);
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ScreenToClient(::GetParent(item), &centre);
    return centre;
}

CString TextOf(const CGUIItems& items, int id)
{
    CString text;
    if (auto* item = static_cast<CTextItem*>(items.FindTypedItem(id, GUITYPE_TEXTITEM)))
        item->GetText(text);
    return text;
}

CStepScript::Step TypeName(HWND main, std::wstring name, bool replace)
{
    // The name popup, not the row menu that is still closing.
    return AnswerOnce([main] { return WindowOf(PanelWith(main, EDITCTRL_POPUP_NAMEENTRY, GUITYPE_EDITCTRL)); },
                      [name, replace](HWND popup) {
                          TypeInto(popup, name, replace);
                          return true;
                      });
}

CStepScript::Step Press(HWND main, int buttonId, CString* heading)
{
    return AnswerOnce([main, buttonId] { return WindowOf(PanelWith(main, buttonId, GUITYPE_BUTTON)); },
                      [buttonId, heading](HWND popup) {
                          CGUIItems& items = ObjectOf<CGUIPanel>(popup)->m_items;
                          if (heading != nullptr)
                              *heading = TextOf(items, ItemIdOf(L"TEXT_WARNDLG_HEADING"));
                          ClickAt(popup, CentreInParent(items.FindTypedItem(buttonId, GUITYPE_BUTTON)->m_hItemWnd));
                          return true;
                      });
}

CStepScript::Step EnterName(HWND main, std::wstring name)
{
    return AnswerOnce([main] { return WindowOf(PanelWith(main, EDITCTRL_POPUP_NAMEENTRY, GUITYPE_EDITCTRL)); },
                      [name](HWND popup) {
                          CGUIItems& items = ObjectOf<CGUIPanel>(popup)->m_items;
                          CGUIItem* ok = items.FindTypedItem(BUTTON_POPUP_OK, GUITYPE_BUTTON);
                          if (ok == nullptr)
                              return false;
                          auto* edit =
                              static_cast<CEditItem*>(items.FindTypedItem(EDITCTRL_POPUP_NAMEENTRY, GUITYPE_EDITCTRL));
                          edit->SetWindowText(name.c_str());
                          ClickAt(popup, CentreInParent(ok->m_hItemWnd));
                          return true;
                      });
}

CStepScript::Step ChooseFile(HWND main, std::wstring path)
{
    return AnswerOnce(
        [main] {
            HWND dialog = ShownPopup(main);
            return ObjectOf<CGUIPanel>(dialog) == nullptr ? dialog : nullptr;
        },
        [path](HWND dialog) {
            HWND ok = ::GetDlgItem(dialog, IDOK);
            if (ok == nullptr)
                return false;
            ::SetDlgItemTextW(dialog, cmb13, path.c_str());
            ClickAt(dialog, CentreInParent(ok));
            return true;
        });
}

/*
 * Exercises CWnd against real windows: exceptions in handlers, failed creation, destruction,
 * owners, subclassing and the pre-translate walk, then the routing tables and window class
 * registration. The window classes answer UM_ECHO with a nonzero result where default processing
 * gives 0, so a reply shows whether an object is still bound to its handle. Messages are sent, not
 * posted, to windows of the same thread, so each handler has finished when the next check runs and
 * no message loop is needed. The hook handle and the replaced procedure are globals because the
 * system passes their callbacks no context of the test's own.
 */
#include "platform/MessageTable.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr UINT UM_THROW = WM_USER + 10;
// In the WM_APP range, which the system's control classes leave alone, so a STATIC control answers
// it with 0.
constexpr UINT UM_ECHO = WM_APP + 3;

// A popup whose handlers throw on request and otherwise answer through a message table.
class CThrowingWnd : public CWnd {
public:
    // Has to be set before Create, because OnCreate runs while CreateEx is still working.
    bool throwInCreate = false;
    std::vector<std::string> log;

    bool Create() { return CreateEx(0, nullptr, L"throwing", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0); }

protected:
    int OnCreate(CREATESTRUCTW* cs) override
    {
        if (throwInCreate)
            throw std::runtime_error("creation failed");
        return CWnd::OnCreate(cs);
    }
    void OnTimer(UINT_PTR) override { throw std::logic_error("timer"); }
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        // Defined inside a member function, where the private handlers it names are accessible.
        static constexpr MessageEntry<CThrowingWnd> kMessages[] = {
            {UM_THROW, &CThrowingWnd::OnThrow},
            {UM_ECHO, &CThrowingWnd::OnEcho},
        };
        return RouteUserMessage(this, kMessages, msg, wp, lp, result);
    }
    void OnDestroy() override
    {
        // The entry tells a test that WM_DESTROY reached this object.
        log.push_back("OnDestroy");
        CWnd::OnDestroy();
    }

private:
    // An int is no std::exception, so only a catch-all handler can contain it.
    LRESULT OnThrow(WPARAM, LPARAM) { throw 7; }
    LRESULT OnEcho(WPARAM wp, LPARAM) { return static_cast<LRESULT>(wp) * 2; }
};

TEST(CWndExceptions, ExceptionInAHandlerStaysInsideTheWindowProcedure)
{
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.Create());
    EXPECT_EQ(0, wnd.SendMessage(UM_THROW));  // default processing of a user message gives 0
    EXPECT_EQ(42, wnd.SendMessage(UM_ECHO, 21));
    // WM_TIMER is sent directly, so OnTimer runs and throws without any timer having been set.
    EXPECT_EQ(0, wnd.SendMessage(WM_TIMER, 1));
    EXPECT_EQ(42, wnd.SendMessage(UM_ECHO, 21));  // still bound and answering
}

// Set only while the refusal hook is installed; RefuseWindows hands it on to CallNextHookEx.
HHOOK g_refuseHook = nullptr;

// Refuses every window the thread makes, as a failing display driver would; the window gets no WM_NCDESTROY.
LRESULT CALLBACK RefuseWindows(int code, WPARAM wp, LPARAM lp)
{
    // A nonzero answer to HCBT_CREATEWND makes the system drop the new window and CreateWindowExW
    // return null.
    return code == HCBT_CREATEWND ? 1 : CallNextHookEx(g_refuseHook, code, wp, lp);
}

// However the creation fails, the object is left without a handle and can be created again.
TEST(CWndCreation, AFailedCreationLeavesTheObjectUnbound)
{
    CThrowingWnd thrown;
    thrown.throwInCreate = true;
    EXPECT_FALSE(thrown.Create()) << "an exception in OnCreate fails the creation";
    EXPECT_EQ(nullptr, thrown.m_hWnd);

    CThrowingWnd refused;
    // Limited to this thread, so windows of other threads are still created.
    g_refuseHook = SetWindowsHookExW(WH_CBT, &RefuseWindows, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_refuseHook, nullptr);
    // The result is kept so that the hook can be removed before it is checked; a hook left in
    // place would also refuse the windows made in the loop below.
    const bool created = refused.Create();
    UnhookWindowsHookEx(g_refuseHook);
    EXPECT_FALSE(created);
    EXPECT_EQ(nullptr, refused.m_hWnd);

    thrown.throwInCreate = false;
    // Covers both kinds of failure: one object failed inside OnCreate, the other before its window
    // received any creation message. The echo of 42 proves that each is bound anew.
    for (CThrowingWnd* wnd : {&thrown, &refused}) {
        ASSERT_TRUE(wnd->Create());
        EXPECT_EQ(42, wnd->SendMessage(UM_ECHO, 21));
    }
}

TEST(CWndLifetime, DestructorUnbindsBeforeDestroyingTheWindow)
{
    // WM_DESTROY of a window whose object is being destroyed must not reach the (half-destroyed) object:
    // the destroyed object's OnDestroy would write to freed memory; the window must still go.
    auto wnd = std::make_unique<CThrowingWnd>();
    ASSERT_TRUE(wnd->Create());
    // Copied because the object, and m_hWnd with it, is gone after the reset.
    HWND hwnd = wnd->m_hWnd;
    wnd.reset();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));

    CThrowingWnd destroyed;
    ASSERT_TRUE(destroyed.Create());
    EXPECT_TRUE(destroyed.DestroyWindow());  // destroyed while bound: the object hears of it and is unbound
    EXPECT_EQ((std::vector<std::string>{"OnDestroy"}), destroyed.log);
    EXPECT_EQ(nullptr, destroyed.m_hWnd);
}

TEST(CWndRelations, OwnerFallsBackToTheParentAndForeignWindowsGetTemporaries)
{
    // Locals are destroyed in reverse order, so child goes before its parent.
    CWnd parent, child, owner;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    // WS_CHILD is not passed, yet the lookup by id 5 below finds only real children, so Create has
    // to supply that style.
    ASSERT_TRUE(child.Create(nullptr, L"child", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 5));
    EXPECT_EQ(&parent, child.GetParent());
    EXPECT_EQ(&parent, child.GetOwner());
    // Changes only what GetOwner reports; the window stays a child of parent and is still found
    // there by its id.
    child.SetOwner(&owner);
    EXPECT_EQ(&owner, child.GetOwner());
    EXPECT_EQ(&child, parent.GetDlgItem(5));
    EXPECT_EQ(5, child.GetDlgCtrlID());

    // Made with the plain API, so no CWnd object is bound to it. It is destroyed together with
    // parent.
    HWND foreign = CreateWindowExW(0, L"STATIC", L"foreign", WS_CHILD, 0, 0, 5, 5, parent, nullptr, nullptr, nullptr);
    CWnd* temporary = CWnd::FromHandle(foreign);
    ASSERT_NE(nullptr, temporary);
    // Still null after FromHandle: a temporary does not count as a permanent binding.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(foreign));
    EXPECT_EQ(foreign, temporary->m_hWnd);
    EXPECT_EQ(L"foreign", temporary->GetWindowText().Str());
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(foreign));  // a temporary never destroys its window
}

// Counts the messages it hears of; everything else is the window's own processing.
class CCountingWnd : public CWnd {
public:
    int echoes = 0;

protected:
    bool OnUserMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) override
    {
        if (msg != UM_ECHO)
            return false;
        ++echoes;
        result = 1;
        return true;
    }
};

// The procedure OuterProc replaced, which is the next one in the chain. It must be stored before a
// message reaches OuterProc.
WNDPROC g_outerReplaced = nullptr;
LRESULT CALLBACK OuterProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return CallWindowProcW(g_outerReplaced, wnd, msg, wp, lp);
}

TEST(CWndSubclass, UnbindingRestoresTheProcedureOrStepsAsideBeneathAnother)
{
    HWND plain = CreateWindowExW(0, L"STATIC", L"text", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    auto original = GetWindowLongPtrW(plain, GWLP_WNDPROC);
    {
        // The inner scope ends the object's life while the control lives on, so the checks after
        // it see what unbinding left behind.
        CCountingWnd wnd;
        ASSERT_TRUE(wnd.SubclassWindow(plain));
        EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(plain));
        EXPECT_EQ(1, ::SendMessageW(plain, UM_ECHO, 0, 0));
        EXPECT_EQ(L"text", wnd.GetWindowText().Str());  // the control's own procedure still answers
        EXPECT_EQ(plain, wnd.UnsubclassWindow());
    }
    EXPECT_EQ(original, GetWindowLongPtrW(plain, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(plain));

    // Another procedure subclasses the window after us: unbinding cannot take ours out of the middle of the
    // chain, so it stays there and passes every message on.
    CCountingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(plain));
    g_outerReplaced =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(plain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OuterProc)));
    EXPECT_EQ(1, ::SendMessageW(plain, UM_ECHO, 0, 0));  // through the outer procedure to ours
    EXPECT_EQ(plain, wnd.UnsubclassWindow());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(plain));
    // The message now runs through the outer procedure and ours to the control's own, which
    // answers 0. The count stays at 1 because the unbound object no longer hears of it.
    EXPECT_EQ(0, ::SendMessageW(plain, UM_ECHO, 0, 0));
    EXPECT_EQ(1, wnd.echoes);
    ::SetWindowTextW(plain, L"still a control");
    wchar_t text[32] = {};
    ::GetWindowTextW(plain, text, 32);
    // Setting and reading the text both pass through the whole chain, so this fails if the
    // left-over procedure swallows messages.
    EXPECT_STREQ(L"still a control", text);
    EXPECT_TRUE(::DestroyWindow(plain));
}

TEST(CWndPreTranslate, WalkStopsAtTheTopLevelWindowAndAtTheFirstThatHandles)
{
    struct CFilter : CWnd {
        // Shared by all four windows, so the entries show the order in which they were asked. It
        // must be set before a walk starts.
        std::vector<std::string>* log = nullptr;
        std::string name;
        bool handles = false;
        bool PreTranslateMessage(MSG*) override
        {
            log->push_back(name);
            return handles;
        }
    };
    std::vector<std::string> log;
    CFilter owner, top, middle, leaf;
    // The first element fixes the pair type; the braced ones after it are converted to that type.
    for (auto [w, n] : {std::pair{&owner, "owner"}, {&top, "top"}, {&middle, "middle"}, {&leaf, "leaf"}}) {
        w->log = &log;
        w->name = n;
    }
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    // A popup created with a parent handle is owned by that window, not its child. GetParent still
    // returns the owner for such a popup, so a walk that relied on it alone would carry on to
    // owner.
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 50, 50, owner, nullptr));
    ASSERT_TRUE(middle.Create(nullptr, L"", 0, CRect(0, 0, 40, 40), &top, 1));
    ASSERT_TRUE(leaf.Create(nullptr, L"", 0, CRect(0, 0, 30, 30), &middle, 2));

    // Passed straight to the walk and never queued; its window handle decides where the walk
    // starts.
    MSG msg{leaf.m_hWnd, WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(&msg));
    EXPECT_EQ((std::vector<std::string>{"leaf", "middle", "top"}), log);  // not on to the owner

    log.clear();
    middle.handles = true;
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(&msg));
    // Once middle returns true the walk ends, so top is not asked.
    EXPECT_EQ((std::vector<std::string>{"leaf", "middle"}), log);
}

// A command target routed by tables, as pages route their controls.
struct CTableTarget {
    std::vector<std::string> log;
    void OnApply() { log.push_back("apply"); }
    void OnNameChanged() { log.push_back("name changed"); }
    void OnColumnClick(NMHDR* header, LRESULT* result)
    {
        // Logs the sender's id, which shows that the handler received the header the test passed
        // in.
        log.push_back("column click " + std::to_string(header->idFrom));
        *result = 5;
    }
};

TEST(MessageTable, RoutesByIdAndCodeAndLeavesTheRestUnhandled)
{
    // An entry matches on control id and notification code together. MAKEWPARAM(11, EN_CHANGE)
    // puts the id in the low word and the code 0x0300 in the high word, giving 0x0300000B.
    static constexpr CommandEntry<CTableTarget> kCommands[] = {
        {10, BN_CLICKED, &CTableTarget::OnApply},
        {11, EN_CHANGE, &CTableTarget::OnNameChanged},
    };
    static constexpr NotifyEntry<CTableTarget> kNotifications[] = {
        {12, static_cast<UINT>(LVN_COLUMNCLICK), &CTableTarget::OnColumnClick},
    };
    CTableTarget target;
    EXPECT_TRUE(RouteCommand(&target, kCommands, MAKEWPARAM(10, BN_CLICKED)));
    EXPECT_TRUE(RouteCommand(&target, kCommands, MAKEWPARAM(11, EN_CHANGE)));
    // Here the id is listed but the code is not; in the next line the id itself is missing.
    EXPECT_FALSE(RouteCommand(&target, kCommands, MAKEWPARAM(11, EN_UPDATE)));
    EXPECT_FALSE(RouteCommand(&target, kCommands, MAKEWPARAM(13, BN_CLICKED)));

    NMHDR header{nullptr, 12, static_cast<UINT>(LVN_COLUMNCLICK)};
    LRESULT result = 0;
    EXPECT_TRUE(RouteNotify(&target, kNotifications, reinterpret_cast<LPARAM>(&header), &result));
    EXPECT_EQ(5, result);
    // Same id with another code: no handler may run, so the log below ends with the single column
    // click.
    header.code = static_cast<UINT>(NM_CLICK);
    EXPECT_FALSE(RouteNotify(&target, kNotifications, reinterpret_cast<LPARAM>(&header), &result));
    EXPECT_EQ((std::vector<std::string>{"apply", "name changed", "column click 12"}), target.log);
}

TEST(AfxRegisterWndClass, OneClassPerSetOfArguments)
{
    const wchar_t* plain = AfxRegisterWndClass(CS_DBLCLKS);
    ASSERT_NE(nullptr, plain);
    // Compares the pointers, not the text: equal arguments have to give back the very same name.
    EXPECT_EQ(plain, AfxRegisterWndClass(CS_DBLCLKS));
    const wchar_t* other = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW, LoadCursorW(nullptr, IDC_ARROW));
    ASSERT_NE(nullptr, other);
    EXPECT_STRNE(plain, other);
    // GetClassInfoExW needs cbSize filled in beforehand; the other members start at zero.
    WNDCLASSEXW info{sizeof(info)};
    EXPECT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), other, &info));
    EXPECT_EQ(static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW), info.style);
}

}  // namespace

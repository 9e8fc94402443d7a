#pragma once
// CWnd: a window bound to its C++ object.
//
// Binding. Create/CreateEx (and CDialog's creators) bind the object to its window before the window's first
// message: a CBT hook around the creation subclasses the new window at HCBT_CREATEWND, so WM_NCCREATE and
// WM_CREATE already reach the object (a dialog's object sees WM_CREATE before WM_INITDIALOG). Binding replaces the
// window's procedure; the object is found in a process-wide table by handle, so windows made on any thread work.
// SubclassWindow binds a window that exists already (a control from a dialog template). On WM_NCDESTROY the window is unbound, m_hWnd becomes
// null and PostNcDestroy runs last (an object may delete itself there). A destructor that finds a live window
// unbinds it first, then destroys it, so no message reaches a half-destroyed object.
//
// Dispatch. WindowProc -> OnWndMsg, which unpacks the common messages once and calls the typed On* handlers;
// each handler's default is Default(), the window's own processing of the current message. Messages from
// WM_USER up (WM_APP and registered messages too) go to OnUserMessage. WM_COMMAND, WM_NOTIFY, WM_DRAWITEM,
// WM_MEASUREITEM and WM_CTLCOLOR* are first offered to the sending child's object (OnChildNotify), when that
// child is bound and belongs to this thread; only if the child declines does the parent's handler run.
//
// No C++ exception leaves a window procedure: one that escapes a handler is logged and the message gets the
// window's default processing (WM_CREATE fails with -1).
//
// CWnd* arguments and results (GetParent, FromHandle, ...) are the bound object, or for a window without one a
// temporary wrapper that stays valid while the current message is handled.
#include "platform/CString.h"
#include "platform/DC.h"
#include "platform/Geometry.h"

#include <memory>
#include <span>

class CWnd;
class CWndToolTips;

// The window of an object that may be null.
inline HWND HwndOf(const CWnd* wnd);

// RedrawWindow for a window that is on screen; for one that is not (hidden itself or under a hidden parent), nothing
// and true. Showing a window paints it whole, so its invalid parts would only cost a round trip to the window
// server each, and a page or window set up before it shows asks for many.
inline bool RedrawShownWindow(HWND window, const RECT* rect, HRGN region, UINT flags)
{
    return !::IsWindowVisible(window) || ::RedrawWindow(window, rect, region, flags) != FALSE;
}

class CWnd {
public:
    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The bound object of a window, or null.
    static CWnd* FromHandlePermanent(HWND wnd);
    // The bound object, or a temporary wrapper (see the top of this file); null only for a null handle.
    static CWnd* FromHandle(HWND wnd);
    // Frees the temporary wrappers; the outermost message loop of a thread calls it between messages.
    static void DeleteTempMap();

    // Creation. A null class name is the library's default class (double clicks, arrow cursor, no background).
    // For a child, id is its control id; a popup has none. False when the window could not be made.
    bool CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU idOrMenu, void* param = nullptr);
    bool CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* param = nullptr);
    bool Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                void* param = nullptr);
    bool DestroyWindow();
    // Keeps this thread's creation hook installed for the scope's lifetime. Every creation opens one; code that
    // makes many windows in a row (a layout) opens one around them all, so the hook is set and removed once.
    class CreationHookScope {
    public:
        CreationHookScope();
        CreationHookScope(const CreationHookScope&) = delete;
        CreationHookScope& operator=(const CreationHookScope&) = delete;
        ~CreationHookScope();
    };

    // Binds an existing window of this thread (its messages reach this object from now on); Unsubclass undoes it.
    bool SubclassWindow(HWND wnd);
    bool SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();
    // Takes a window without routing its messages (the destructor still destroys it); Detach gives up either kind.
    void Attach(HWND wnd);
    HWND Detach();

    // Relations. The owner is this object's own field (for notifications), falling back to the parent.
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* SetParent(CWnd* parent) { return FromHandle(::SetParent(m_hWnd, HwndOf(parent))); }
    CWnd* GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }
    void SetOwner(CWnd* owner) { m_hWndOwner = HwndOf(owner); }
    CWnd* GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    CWnd* GetNextDlgTabItem(CWnd* control, bool previous = false) const
    {
        return FromHandle(::GetNextDlgTabItem(m_hWnd, HwndOf(control), previous));
    }
    bool IsChild(const CWnd* wnd) const { return ::IsChild(m_hWnd, HwndOf(wnd)) != FALSE; }

    // State and style.
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
    bool ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    bool ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
    bool ShowWindow(int command) { return ::ShowWindow(m_hWnd, command) != FALSE; }
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }
    bool EnableWindow(bool enable = true) { return ::EnableWindow(m_hWnd, enable) != FALSE; }
    bool IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) != FALSE; }
    bool IsIconic() const { return ::IsIconic(m_hWnd) != FALSE; }
    bool IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
    void SetWindowText(const wchar_t* text) { ::SetWindowTextW(m_hWnd, text); }
    void GetWindowText(CString& text) const;
    CString GetWindowText() const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    void SetFont(HFONT font, bool redraw = true) { SendMessage(WM_SETFONT, WPARAM(font), redraw); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    HICON SetIcon(HICON icon, bool big) { return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big, LPARAM(icon))); }
    HMENU GetSystemMenu(bool revert) const { return ::GetSystemMenu(m_hWnd, revert); }
    int SetWindowRgn(HRGN region, bool redraw) { return ::SetWindowRgn(m_hWnd, region, redraw); }

    // Geometry.
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
    void ClientToScreen(RECT* rect) const { MapWindowPoints(nullptr, rect); }
    void ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }
    void ScreenToClient(RECT* rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2); }
    void MapWindowPoints(CWnd* to, RECT* rect) const
    {
        ::MapWindowPoints(m_hWnd, HwndOf(to), reinterpret_cast<POINT*>(rect), 2);
    }
    void MapWindowPoints(CWnd* to, POINT* points, UINT count) const
    {
        ::MapWindowPoints(m_hWnd, HwndOf(to), points, count);
    }
    bool MoveWindow(int x, int y, int width, int height, bool repaint = true)
    {
        return ::MoveWindow(m_hWnd, x, y, width, height, repaint) != FALSE;
    }
    bool MoveWindow(const RECT* r, bool repaint = true)
    {
        return MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
    }
    bool SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags)
    {
        return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags) != FALSE;
    }
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    // Centres on the owner (a child: on its parent); a window without one on the work area of its monitor.
    void CenterWindow();
    // Where CenterWindow would put the top left corner of this window if it had this size.
    CPoint CenteredPosition(CSize size) const;

    // Painting (RedrawShownWindow: nothing is asked of a window that is not on screen).
    void Invalidate(bool erase = true) { InvalidateRect(nullptr, erase); }
    void InvalidateRect(const RECT* rect, bool erase = true)
    {
        (void)RedrawShownWindow(m_hWnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
    }
    void ValidateRect(const RECT* rect) { ::ValidateRect(m_hWnd, rect); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    bool RedrawWindow(const RECT* rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return RedrawShownWindow(m_hWnd, rect, region, flags);
    }

    // Input.
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    static bool ReleaseCapture() { return ::ReleaseCapture() != FALSE; }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    static CWnd* WindowFromPoint(POINT p) { return FromHandle(::WindowFromPoint(p)); }
    bool SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd) != FALSE; }

    // Scrolling.
    bool GetScrollInfo(int bar, SCROLLINFO* info) const { return ::GetScrollInfo(m_hWnd, bar, info) != FALSE; }
    int SetScrollInfo(int bar, const SCROLLINFO* info, bool redraw = true)
    {
        return ::SetScrollInfo(m_hWnd, bar, info, redraw);
    }
    int SetScrollPos(int bar, int pos, bool redraw = true) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
    bool SetScrollRange(int bar, int minPos, int maxPos, bool redraw = true)
    {
        return ::SetScrollRange(m_hWnd, bar, minPos, maxPos, redraw) != FALSE;
    }

    // Timers and messages.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr)
    {
        return ::SetTimer(m_hWnd, id, elapseMs, proc);
    }
    bool KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id) != FALSE; }
    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::SendMessageW(m_hWnd, msg, wp, lp); }
    bool PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const
    {
        return ::PostMessageW(m_hWnd, msg, wp, lp) != FALSE;
    }

    // Draws the client area, as the window's own paint would, into a DC of its parent's paint whose origin is the
    // window's top-left corner; false when the window does not (it then paints itself).
    virtual bool DrawInto(CDC& /*dc*/) { return false; }
    // Offered every message our loops retrieve for this window or its children before it is dispatched;
    // true when handled (the message is then not dispatched).
    virtual bool PreTranslateMessage(MSG* msg);
    // The walk every loop of ours runs: PreTranslateMessage of the target window's object, then of each parent
    // up to the top-level window, stopping at the first that handles it. Windows of other threads are skipped.
    static bool WalkPreTranslateTree(MSG* msg);

    // Tool tips for this window's children: the child under the pointer shows the text GetToolTipText gives it
    // (see WndToolTips.h). The tooltip control is made when the pointer first comes over the window.
    void EnableToolTips(bool enable = true);
    // The tip text of child, one of this window's children: by default the program's string resource named by
    // the child's control id. Empty (no tip) when there is none.
    virtual CString GetToolTipText(CWnd* child) const;

    // The window's own processing (its class or the control it extends).
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);

protected:
    // Default processing of the message being handled; its result also becomes the result of a void handler.
    // Not for reflected handlers (OnReflect*, CtlColor): they decline by returning false or null.
    LRESULT Default();

    virtual bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    // A notification this window sent to its parent, offered back to it first; true when handled here.
    virtual bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    // Called once when the object is bound to its window (at creation or SubclassWindow).
    virtual void PreSubclassWindow() {}
    // Runs after WM_NCDESTROY, when the object is no longer bound; it may delete the object.
    virtual void PostNcDestroy() {}

    // Reflected notifications of this window (see OnChildNotify); false or null leaves them to the parent.
    virtual bool OnReflectCommand(UINT /*code*/) { return false; }
    virtual bool OnReflectNotify(NMHDR* /*header*/, LRESULT* /*result*/) { return false; }
    virtual bool OnReflectDrawItem(DRAWITEMSTRUCT* /*item*/) { return false; }
    virtual bool OnReflectMeasureItem(MEASUREITEMSTRUCT* /*item*/) { return false; }
    virtual HBRUSH CtlColor(CDC* /*dc*/, UINT /*ctlColor*/) { return nullptr; }

    // Commands and notifications from children and menus; TRUE when handled (see MessageTable.h for tables).
    virtual BOOL OnCommand(WPARAM wp, LPARAM lp);
    virtual BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result);
    // Messages from WM_USER up; true when handled, with result set.
    virtual bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

    // Typed handlers; each default is Default().
    virtual int OnCreate(CREATESTRUCTW* cs);
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnClose();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnActivate(UINT state, CWnd* other, BOOL minimized);
    virtual void OnSysColorChange();
    virtual void OnCancelMode();
    virtual void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    virtual LRESULT OnNcHitTest(CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMButtonDown(UINT flags, CPoint point);
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual void OnMouseHover(UINT flags, CPoint point);
    virtual void OnMouseLeave();
    virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    virtual void OnCaptureChanged(CWnd* wnd);
    virtual void OnContextMenu(CWnd* wnd, CPoint point);
    virtual void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnSetFocus(CWnd* oldWnd);
    virtual void OnKillFocus(CWnd* newWnd);
    virtual UINT OnGetDlgCode();
    virtual void OnSysCommand(UINT id, LPARAM lp);
    virtual void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
    virtual void OnVScroll(UINT code, UINT pos, CWnd* scrollBar);
    virtual HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    virtual void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    virtual void OnMeasureItem(int id, MEASUREITEMSTRUCT* item);
    virtual BOOL OnDeviceChange(UINT event, DWORD_PTR data);
    virtual BOOL OnHelpInfo(HELPINFO* info);
    virtual HCURSOR OnQueryDragIcon();
    virtual void OnInput(UINT code, HRAWINPUT input);

    // Names this object as the one to bind to the next window created on this thread, for the scope's lifetime
    // (inside a CreationHookScope). A creation that fails after the object was bound leaves it unbound: either
    // WM_NCDESTROY came (and PostNcDestroy ran), or, where it never came, the scope lets go of the dead handle.
    class CreationScope {
    public:
        explicit CreationScope(CWnd* wnd);
        CreationScope(const CreationScope&) = delete;
        CreationScope& operator=(const CreationScope&) = delete;
        ~CreationScope();

    private:
        friend class CWnd;
        CWnd* m_object;          // never touched once bound: PostNcDestroy may have deleted it
        CWnd* m_pending;         // the object until it is bound
        HWND m_bound = nullptr;  // the window it was bound to
        CreationScope* m_previous;
    };
    // After a creation call: true when the new window is bound to this object.
    bool BindCreated(HWND wnd) { return wnd && (m_hWnd == wnd || Bind(wnd)); }

private:
    // The window died in its creation without WM_NCDESTROY: the table entry and the handle go.
    void ForgetDeadWindow();
    // The message being handled on this thread; frames nest with SendMessage. Kept on the stack of Route, not
    // in the object, so that an object deleted while handling (PostNcDestroy) is not touched afterwards.
    struct MessageFrame {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
        LRESULT defaultResult;  // what Default() returned, the result of a void handler
        MessageFrame* outer;
    };
    static LRESULT& DefaultResult();
    static thread_local MessageFrame* s_innermostFrame;
    // The innermost of our own creation calls on this thread: the next window created is bound to its object.
    static thread_local CreationScope* s_pendingCreation;

    static LRESULT CALLBACK BoundWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK CbtHook(int code, WPARAM wp, LPARAM lp);
    LRESULT Route(UINT msg, WPARAM wp, LPARAM lp) noexcept;
    bool Bind(HWND wnd);
    bool ModifyLong(int index, DWORD remove, DWORD add, UINT swpFlags);
    void Unbind();
    void FinishNcDestroy();
    bool ReflectToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    bool DispatchMouse(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    bool DispatchInput(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    bool DispatchWindow(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);

    bool m_bound = false;                      // subclassed by us (messages routed here)
    WNDPROC m_replacedProc = nullptr;          // the window's procedure before ours, while bound
    HWND m_hWndOwner = nullptr;                // not owned
    std::unique_ptr<CWndToolTips> m_toolTips;  // while tool tips are enabled
};

// The library's default window class name (registered on first use).
const wchar_t* AfxDefaultWndClass();
// Registers (once per set of arguments) and names a window class with our default window procedure.
const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                   HICON icon = nullptr);

inline HWND HwndOf(const CWnd* wnd)
{
    return wnd ? wnd->m_hWnd : nullptr;
}
inline bool IsWindowOfThisThread(HWND wnd)
{
    return GetWindowThreadProcessId(wnd, nullptr) == GetCurrentThreadId();
}

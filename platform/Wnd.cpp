#include "platform/Wnd.h"

#include "platform/Log.h"
#include "platform/Module.h"
#include "platform/WinThread.h"
#include "platform/WndToolTips.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <utility>

namespace {

// The bound windows of the process: each one's object and the window procedure ours replaced. A table of our own
// rather than window properties: Wine answers every property lookup with a server round trip, and the lookup runs
// for every message. Read from any thread (FromHandlePermanent), written by the window's own thread.
class CBoundWindows {
public:
    struct Entry {
        CWnd* object = nullptr;  // null once unbound while another procedure sits above ours
        WNDPROC replaced = nullptr;
    };

    void Set(HWND wnd, Entry entry)
    {
        std::unique_lock guard(m_lock);
        m_entries[wnd] = entry;
    }
    Entry Find(HWND wnd) const
    {
        std::shared_lock guard(m_lock);
        auto found = m_entries.find(wnd);
        return found == m_entries.end() ? Entry{} : found->second;
    }
    void Remove(HWND wnd)
    {
        std::unique_lock guard(m_lock);
        m_entries.erase(wnd);
    }

private:
    mutable std::shared_mutex m_lock;
    std::unordered_map<HWND, Entry> m_entries;
};

CBoundWindows& BoundWindows()
{
    static CBoundWindows* table = new CBoundWindows;  // never freed: windows may still route while the program ends
    return *table;
}

// The creation hook of this thread and how many scopes use it: nested scopes (a whole layout) share one hook.
thread_local HHOOK t_creationHook = nullptr;
thread_local int t_creationHookUsers = 0;

// Temporary wrappers handed out by FromHandle for windows without an object. They only hold the handle, so one
// found for a handle that was reused by a new window still describes that window correctly.
class CTempWndMap {
public:
    ~CTempWndMap() { Clear(); }
    CWnd* Get(HWND wnd)
    {
        std::unique_ptr<CWnd>& slot = m_map[wnd];
        if (!slot) {
            slot = std::make_unique<CWnd>();
            slot->Attach(wnd);
        }
        return slot.get();
    }
    void Clear()
    {
        for (auto& [wnd, object] : m_map)
            (void)object->Detach();
        m_map.clear();
    }

private:
    std::unordered_map<HWND, std::unique_ptr<CWnd>> m_map;
};

// A plain pointer, made on first use and freed by DeleteTempMap: with this toolchain's emulated thread-local
// storage, a thread_local object with a destructor is destroyed after its storage was freed, which corrupts the
// heap when the thread ends.
thread_local CTempWndMap* t_tempWnds = nullptr;

// Windows the system may create on its own while ours is being made; they must not take our binding.
bool IsSystemHelperWindow(HWND wnd)
{
    wchar_t name[32] = {};
    GetClassNameW(wnd, name, 32);
    return CompareStringOrdinal(name, -1, L"IME", -1, TRUE) == CSTR_EQUAL ||
           CompareStringOrdinal(name, -1, L"MSCTFIME UI", -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

CWnd::CreationHookScope::CreationHookScope()
{
    if (t_creationHookUsers++ > 0)
        return;
    t_creationHook = SetWindowsHookExW(WH_CBT, &CWnd::CbtHook, nullptr, GetCurrentThreadId());
    if (!t_creationHook)
        LogMessage(L"SetWindowsHookExW(WH_CBT) failed: %lu", GetLastError());
}

CWnd::CreationHookScope::~CreationHookScope()
{
    if (--t_creationHookUsers > 0)
        return;
    if (t_creationHook)
        UnhookWindowsHookEx(std::exchange(t_creationHook, nullptr));
}

CWnd::CreationScope::CreationScope(CWnd* wnd)
    : m_object(wnd), m_pending(wnd), m_previous(std::exchange(s_pendingCreation, this))
{
}

CWnd::CreationScope::~CreationScope()
{
    s_pendingCreation = m_previous;
    // An entry still naming the object means no WM_NCDESTROY came, so the object is alive.
    if (m_bound && !::IsWindow(m_bound) && BoundWindows().Find(m_bound).object == m_object)
        m_object->ForgetDeadWindow();
}

LRESULT CALLBACK CWnd::CbtHook(int code, WPARAM wp, LPARAM lp)
{
    CreationScope* scope = s_pendingCreation;
    if (code == HCBT_CREATEWND && scope && scope->m_pending) {
        HWND wnd = reinterpret_cast<HWND>(wp);
        if (!IsSystemHelperWindow(wnd) && std::exchange(scope->m_pending, nullptr)->Bind(wnd))
            scope->m_bound = wnd;
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (!m_hWnd)
        return;
    HWND wnd = m_hWnd;
    Unbind();
    ::DestroyWindow(wnd);
}

CWnd* CWnd::FromHandlePermanent(HWND wnd)
{
    return wnd ? BoundWindows().Find(wnd).object : nullptr;
}

CWnd* CWnd::FromHandle(HWND wnd)
{
    if (!wnd)
        return nullptr;
    if (CWnd* bound = FromHandlePermanent(wnd))
        return bound;
    if (!t_tempWnds)
        t_tempWnds = new CTempWndMap;
    return t_tempWnds->Get(wnd);
}

void CWnd::DeleteTempMap()
{
    delete std::exchange(t_tempWnds, nullptr);
}

bool CWnd::Bind(HWND wnd)
{
    // Entered before the procedure changes: the window's next message already finds its object.
    BoundWindows().Set(wnd, {this, nullptr});
    SetLastError(0);
    auto replaced = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::BoundWndProc)));
    if (!replaced && GetLastError() != 0) {
        LogMessage(L"subclassing window %p failed: %lu", static_cast<void*>(wnd), GetLastError());
        BoundWindows().Remove(wnd);
        return false;
    }
    BoundWindows().Set(wnd, {this, replaced});
    m_replacedProc = replaced;
    m_hWnd = wnd;
    m_bound = true;
    PreSubclassWindow();
    return true;
}

void CWnd::Unbind()
{
    if (m_bound) {
        // Our procedure comes out only from the top of the chain; below another one it stays and passes messages on.
        auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
        if (current == &CWnd::BoundWndProc) {
            SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_replacedProc));
            BoundWindows().Remove(m_hWnd);
        } else {
            BoundWindows().Set(m_hWnd, {nullptr, m_replacedProc});
        }
    }
    m_bound = false;
    m_replacedProc = nullptr;
    m_hWnd = nullptr;
}

void CWnd::ForgetDeadWindow()
{
    BoundWindows().Remove(m_hWnd);
    m_bound = false;
    m_replacedProc = nullptr;
    m_hWnd = nullptr;
}

bool CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, void* param)
{
    if (m_hWnd)
        return false;
    HWND wnd = nullptr;
    {
        CreationHookScope hook;
        CreationScope scope(this);
        wnd = ::CreateWindowExW(exStyle, className ? className : AfxDefaultWndClass(), title, style, x, y, width,
                                height, parent, idOrMenu, AfxGetInstanceHandle(), param);
    }
    if (!wnd) {
        LogMessage(L"CreateWindowExW(%s) failed: %lu", className ? className : L"default", GetLastError());
        return false;
    }
    return BindCreated(wnd);
}

bool CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* param)
{
    HMENU idOrMenu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
    return CreateEx(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, HwndOf(parent), idOrMenu, param);
}

bool CWnd::Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* param)
{
    return CreateEx(0, className, title, style | WS_CHILD, rect, parent, id, param);
}

bool CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return false;
    if (m_bound)
        return ::DestroyWindow(m_hWnd) != FALSE;  // WM_NCDESTROY unbinds
    return ::DestroyWindow(Detach()) != FALSE;
}

bool CWnd::SubclassWindow(HWND wnd)
{
    if (m_hWnd || !wnd || !IsWindowOfThisThread(wnd))
        return false;
    return Bind(wnd);
}

bool CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return SubclassWindow(::GetDlgItem(HwndOf(parent), static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow()
{
    return Detach();
}

void CWnd::Attach(HWND wnd)
{
    m_hWnd = wnd;
    m_bound = false;
}

HWND CWnd::Detach()
{
    HWND wnd = m_hWnd;
    Unbind();
    return wnd;
}

bool CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyLong(GWL_STYLE, remove, add, swpFlags);
}

bool CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyLong(GWL_EXSTYLE, remove, add, swpFlags);
}

bool CWnd::ModifyLong(int index, DWORD remove, DWORD add, UINT swpFlags)
{
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, index));
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return false;
    ::SetWindowLongPtrW(m_hWnd, index, changed);
    if (swpFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void CWnd::GetWindowText(CString& text) const
{
    int length = GetWindowTextLength();
    ::GetWindowTextW(m_hWnd, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
}

CString CWnd::GetWindowText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

void CWnd::CenterWindow()
{
    CRect self;
    GetWindowRect(&self);
    const CPoint topLeft = CenteredPosition(self.Size());
    SetWindowPos(nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CPoint CWnd::CenteredPosition(CSize size) const
{
    HWND around = ::GetWindow(m_hWnd, GW_OWNER);
    if (GetStyle() & WS_CHILD)
        around = ::GetParent(m_hWnd);
    CRect area;
    MONITORINFO monitor{sizeof(monitor)};
    if (around)
        ::GetWindowRect(around, &area);
    else if (::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor))
        area = monitor.rcWork;
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    CPoint topLeft(area.left + (area.Width() - size.cx) / 2, area.top + (area.Height() - size.cy) / 2);
    if (GetStyle() & WS_CHILD)
        ::ScreenToClient(around, &topLeft);
    return topLeft;
}

bool CWnd::PreTranslateMessage(MSG*)
{
    return false;
}

bool CWnd::WalkPreTranslateTree(MSG* msg)
{
    for (HWND wnd = msg->hwnd; wnd && IsWindowOfThisThread(wnd); wnd = ::GetParent(wnd)) {
        CWnd* object = FromHandlePermanent(wnd);
        if (object && object->m_toolTips)
            object->m_toolTips->Relay(*msg);
        if (object && object->PreTranslateMessage(msg))
            return true;
        if (!(::GetWindowLongPtrW(wnd, GWL_STYLE) & WS_CHILD))
            break;  // the top-level window ends the walk
    }
    return false;
}

void CWnd::EnableToolTips(bool enable)
{
    if (!enable)
        m_toolTips.reset();
    else if (!m_toolTips)
        m_toolTips = std::make_unique<CWndToolTips>(*this);
}

CString CWnd::GetToolTipText(CWnd* child) const
{
    CString text;
    int id = child->GetDlgCtrlID();
    if (id > 0 && id <= 0xFFFF)  // string ids are 16 bits; a child without an id has -1
        (void)text.LoadString(static_cast<UINT>(id), AfxGetResourceHandle());
    return text;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    return m_bound ? CallWindowProcW(m_replacedProc, m_hWnd, msg, wp, lp) : 0;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT result = 0;
    if (!OnWndMsg(msg, wp, lp, &result))
        result = DefWindowProc(msg, wp, lp);
    return result;
}

thread_local CWnd::MessageFrame* CWnd::s_innermostFrame = nullptr;
thread_local CWnd::CreationScope* CWnd::s_pendingCreation = nullptr;

LRESULT CWnd::Default()
{
    MessageFrame* frame = s_innermostFrame;
    if (!frame)
        return 0;
    frame->defaultResult = DefWindowProc(frame->msg, frame->wp, frame->lp);
    return frame->defaultResult;
}

LRESULT& CWnd::DefaultResult()
{
    return s_innermostFrame->defaultResult;
}

LRESULT CALLBACK CWnd::BoundWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    CBoundWindows::Entry entry = BoundWindows().Find(wnd);
    if (entry.object) {
        LRESULT result = entry.object->Route(msg, wp, lp);  // may delete the object (PostNcDestroy)
        if (msg == WM_NCDESTROY)
            BoundWindows().Remove(wnd);  // the last message: also when the object stayed beneath another procedure
        return result;
    }
    // Unbound beneath another procedure (or not yet bound): the replaced procedure handles the message.
    LRESULT result =
        entry.replaced ? CallWindowProcW(entry.replaced, wnd, msg, wp, lp) : ::DefWindowProcW(wnd, msg, wp, lp);
    if (msg == WM_NCDESTROY)
        BoundWindows().Remove(wnd);
    return result;
}

LRESULT CWnd::Route(UINT msg, WPARAM wp, LPARAM lp) noexcept
{
    MessageFrame frame{msg, wp, lp, 0, s_innermostFrame};
    s_innermostFrame = &frame;
    LRESULT result = 0;
    try {
        result = WindowProc(msg, wp, lp);
    } catch (...) {
        LogMessage(L"exception in the handler of message 0x%04X; default processing", msg);
        result = msg == WM_CREATE ? -1 : Default();
    }
    s_innermostFrame = frame.outer;
    if (msg == WM_NCDESTROY)
        FinishNcDestroy();
    return result;
}

void CWnd::FinishNcDestroy()
{
    if (m_toolTips)
        (void)m_toolTips->DestroyWindow();  // owned by the top-level window, it would outlive a child
    Unbind();
    CWinThread* thread = CWinThread::GetCurrent();
    if (thread && thread->m_pMainWnd == this) {
        thread->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    PostNcDestroy();  // last: it may delete this object
}

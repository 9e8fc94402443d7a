// CWnd's message unpacking: one line per message, then the typed handler. The switches are the message table.
#include "platform/Wnd.h"

#include <windowsx.h>

namespace {

bool IsCtlColor(UINT msg)
{
    return msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC;
}

CPoint PointOf(LPARAM lp)
{
    return CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
}

}  // namespace

bool CWnd::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (ReflectToChild(msg, wp, lp, result))
        return true;
    if (msg >= WM_USER)
        return OnUserMessage(msg, wp, lp, *result);
    return DispatchWindow(msg, wp, lp, result) || DispatchMouse(msg, wp, lp, result) ||
           DispatchInput(msg, wp, lp, result);
}

// The child a notification comes from, for those that are reflected; null otherwise.
static HWND NotifyingChild(HWND parent, UINT msg, LPARAM lp)
{
    switch (msg) {
    case WM_COMMAND: return reinterpret_cast<HWND>(lp);  // null for menus and accelerators
    case WM_NOTIFY: return reinterpret_cast<NMHDR*>(lp)->hwndFrom;
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        return item->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(parent, static_cast<int>(item->CtlID));
    }
    default: return IsCtlColor(msg) ? reinterpret_cast<HWND>(lp) : nullptr;
    }
}

bool CWnd::ReflectToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (msg != WM_COMMAND && msg != WM_NOTIFY && msg != WM_DRAWITEM && msg != WM_MEASUREITEM && !IsCtlColor(msg))
        return false;
    HWND child = NotifyingChild(m_hWnd, msg, lp);
    if (!child || child == m_hWnd || !IsWindowOfThisThread(child))
        return false;
    CWnd* object = FromHandlePermanent(child);
    return object && object->OnChildNotify(msg, wp, lp, result);
}

bool CWnd::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    switch (msg) {
    case WM_COMMAND: *result = 0; return OnReflectCommand(HIWORD(wp));
    case WM_NOTIFY: return OnReflectNotify(reinterpret_cast<NMHDR*>(lp), result);
    case WM_DRAWITEM: *result = TRUE; return OnReflectDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lp));
    case WM_MEASUREITEM: *result = TRUE; return OnReflectMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
    default: {
        CDCHandle dc(reinterpret_cast<HDC>(wp));
        HBRUSH brush = CtlColor(&dc, msg - WM_CTLCOLORMSGBOX);
        *result = reinterpret_cast<LRESULT>(brush);
        return brush != nullptr;
    }
    }
}

bool CWnd::DispatchWindow(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    LRESULT& r = *result;
    LRESULT& dr = DefaultResult();  // the result of a void handler: what its Default() returned, if called
    switch (msg) {
    case WM_CREATE: r = OnCreate(reinterpret_cast<CREATESTRUCTW*>(lp)); return true;
    case WM_DESTROY:
        OnDestroy();
        r = dr;
        return true;
    case WM_NCDESTROY:
        OnNcDestroy();
        r = dr;
        return true;
    case WM_CLOSE:
        OnClose();
        r = dr;
        return true;
    case WM_PAINT:
        OnPaint();
        r = dr;
        return true;
    case WM_ERASEBKGND: {
        CDCHandle dc(reinterpret_cast<HDC>(wp));
        r = OnEraseBkgnd(&dc);
        return true;
    }
    case WM_TIMER:
        OnTimer(wp);
        r = dr;
        return true;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
        r = dr;
        return true;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wp), static_cast<UINT>(lp));
        r = dr;
        return true;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wp), FromHandle(reinterpret_cast<HWND>(lp)), HIWORD(wp));
        r = dr;
        return true;
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        r = dr;
        return true;
    case WM_CANCELMODE:
        OnCancelMode();
        r = dr;
        return true;
    case WM_NCCALCSIZE:
        OnNcCalcSize(static_cast<BOOL>(wp), reinterpret_cast<NCCALCSIZE_PARAMS*>(lp));
        r = dr;
        return true;
    case WM_NCHITTEST: r = OnNcHitTest(PointOf(lp)); return true;
    case WM_COMMAND:
        if (!OnCommand(wp, lp))
            return false;
        r = 0;
        return true;
    case WM_NOTIFY: return OnNotify(wp, lp, result) != FALSE;
    case WM_DRAWITEM:
        OnDrawItem(static_cast<int>(wp), reinterpret_cast<DRAWITEMSTRUCT*>(lp));
        r = TRUE;
        return true;
    case WM_MEASUREITEM:
        OnMeasureItem(static_cast<int>(wp), reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
        r = TRUE;
        return true;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wp), HIWORD(wp), FromHandle(reinterpret_cast<HWND>(lp)));
        r = dr;
        return true;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wp), HIWORD(wp), FromHandle(reinterpret_cast<HWND>(lp)));
        r = dr;
        return true;
    case WM_DEVICECHANGE: r = OnDeviceChange(static_cast<UINT>(wp), static_cast<DWORD_PTR>(lp)); return true;
    case WM_HELP: r = OnHelpInfo(reinterpret_cast<HELPINFO*>(lp)); return true;
    case WM_QUERYDRAGICON: r = reinterpret_cast<LRESULT>(OnQueryDragIcon()); return true;
    case WM_SYSCOMMAND:
        OnSysCommand(static_cast<UINT>(wp), lp);
        r = dr;
        return true;
    default: break;
    }
    if (!IsCtlColor(msg))
        return false;
    CDCHandle dc(reinterpret_cast<HDC>(wp));
    r = reinterpret_cast<LRESULT>(OnCtlColor(&dc, FromHandle(reinterpret_cast<HWND>(lp)), msg - WM_CTLCOLORMSGBOX));
    return true;
}

bool CWnd::DispatchMouse(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    LRESULT& r = *result;
    LRESULT& dr = DefaultResult();
    UINT flags = GET_KEYSTATE_WPARAM(wp);
    switch (msg) {
    case WM_MOUSEMOVE:
        OnMouseMove(flags, PointOf(lp));
        r = dr;
        return true;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, PointOf(lp));
        r = dr;
        return true;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, PointOf(lp));
        r = dr;
        return true;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, PointOf(lp));
        r = dr;
        return true;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, PointOf(lp));
        r = dr;
        return true;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, PointOf(lp));
        r = dr;
        return true;
    case WM_MBUTTONDOWN:
        OnMButtonDown(flags, PointOf(lp));
        r = dr;
        return true;
    case WM_MOUSEWHEEL: r = OnMouseWheel(flags, GET_WHEEL_DELTA_WPARAM(wp), PointOf(lp)); return true;
    case WM_MOUSEHOVER:
        OnMouseHover(flags, PointOf(lp));
        r = dr;
        return true;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        r = dr;
        return true;
    case WM_SETCURSOR: r = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wp)), LOWORD(lp), HIWORD(lp)); return true;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lp)));
        r = dr;
        return true;
    case WM_CONTEXTMENU:
        OnContextMenu(FromHandle(reinterpret_cast<HWND>(wp)), PointOf(lp));
        r = dr;
        return true;
    default: return false;
    }
}

bool CWnd::DispatchInput(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    LRESULT& r = *result;
    LRESULT& dr = DefaultResult();
    UINT ch = static_cast<UINT>(wp), repeat = LOWORD(lp), flags = HIWORD(lp);
    switch (msg) {
    case WM_KEYDOWN:
        OnKeyDown(ch, repeat, flags);
        r = dr;
        return true;
    case WM_KEYUP:
        OnKeyUp(ch, repeat, flags);
        r = dr;
        return true;
    case WM_CHAR:
        OnChar(ch, repeat, flags);
        r = dr;
        return true;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(reinterpret_cast<HWND>(wp)));
        r = dr;
        return true;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wp)));
        r = dr;
        return true;
    case WM_GETDLGCODE: r = OnGetDlgCode(); return true;
    case WM_INPUT:
        OnInput(GET_RAWINPUT_CODE_WPARAM(wp), reinterpret_cast<HRAWINPUT>(lp));
        r = dr;
        return true;
    default: return false;
    }
}

BOOL CWnd::OnCommand(WPARAM, LPARAM)
{
    return FALSE;
}
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}
bool CWnd::OnUserMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

int CWnd::OnCreate(CREATESTRUCTW*)
{
    return static_cast<int>(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnNcDestroy()
{
    Default();
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnPaint()
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}
void CWnd::OnSysColorChange()
{
    Default();
}
void CWnd::OnCancelMode()
{
    Default();
}
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
    Default();
}
LRESULT CWnd::OnNcHitTest(CPoint)
{
    return Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint)
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnMouseHover(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseLeave()
{
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
UINT CWnd::OnGetDlgCode()
{
    return static_cast<UINT>(Default());
}
void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CWnd*)
{
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CWnd*)
{
    Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnDrawItem(int, DRAWITEMSTRUCT*)
{
    Default();
}
void CWnd::OnMeasureItem(int, MEASUREITEMSTRUCT*)
{
    Default();
}
BOOL CWnd::OnDeviceChange(UINT, DWORD_PTR)
{
    return static_cast<BOOL>(Default());
}
BOOL CWnd::OnHelpInfo(HELPINFO*)
{
    return static_cast<BOOL>(Default());
}
HCURSOR CWnd::OnQueryDragIcon()
{
    return reinterpret_cast<HCURSOR>(Default());
}
void CWnd::OnInput(UINT, HRAWINPUT)
{
    Default();
}

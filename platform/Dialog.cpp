#include "platform/Dialog.h"

#include "platform/Log.h"
#include "platform/MessageLoop.h"
#include "platform/Module.h"
#include "platform/WinApp.h"

namespace {

// As the system does for its own dialog boxes: a window of the owner that holds the mouse (a hovered or dragged
// widget) gives it up, or the dialog's clicks would go to that window behind it.
void ReleaseOwnersCapture(HWND owner)
{
    HWND captured = ::GetCapture();
    if (owner && captured && (captured == owner || ::IsChild(owner, captured)))
        ::ReleaseCapture();
}

}  // namespace

bool CDialog::CreateFromTemplate(HWND owner)
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(m_nIDTemplate), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    auto* dialogTemplate = loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
    if (!dialogTemplate) {
        LogMessage(L"dialog template %u not found", m_nIDTemplate);
        return false;
    }
    if (m_hWnd)
        return false;
    HWND wnd = nullptr;
    {
        // Messages such as WM_INITDIALOG are sent before the create call returns, so both scopes
        // must enclose it.
        CreationHookScope hook;
        CreationScope scope(this);
        wnd = CreateDialogIndirectParamW(module, dialogTemplate, owner, &CDialog::DialogProc, 0);
    }
    if (!wnd) {
        LogMessage(L"dialog %u could not be created: %lu", m_nIDTemplate, GetLastError());
        return false;
    }
    return BindCreated(wnd);
}

bool CDialog::Create(UINT templateId, CWnd* parent)
{
    if (templateId)
        m_nIDTemplate = templateId;
    if (parent)
        m_pParentWnd = parent;
    m_endRequested = false;
    return CreateFromTemplate(HwndOf(m_pParentWnd));
}

HWND CDialog::ModalOwner() const
{
    HWND owner = HwndOf(m_pParentWnd);
    if (!owner)
        owner = HwndOf(AfxGetMainWnd());
    if (!owner)
        return nullptr;
    // The parent may be a child window, but only a top-level window can own a dialog and be
    // disabled as a whole.
    owner = ::GetAncestor(owner, GA_ROOT);
    HWND popup = ::GetLastActivePopup(owner);  // an open modal dialog of that window owns the next one
    return popup ? popup : owner;
}

INT_PTR CDialog::DoModal()
{
    HWND owner = ModalOwner();
    ReleaseOwnersCapture(owner);
    bool disabledOwner = owner && ::IsWindowEnabled(owner);
    if (disabledOwner)
        ::EnableWindow(owner, FALSE);
    m_modalRunning = true;
    m_endRequested = false;
    m_nModalResult = -1;
    if (CreateFromTemplate(owner)) {
        if (!m_endRequested && !IsWindowVisible())
            ShowWindow(SW_SHOWNORMAL);
        RunModalLoop();
    }
    m_modalRunning = false;
    // Re-enable before the dialog goes, so that activation returns to the owner.
    if (disabledOwner)
        ::EnableWindow(owner, TRUE);
    if (m_hWnd) {
        if (owner && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(owner);
        DestroyWindow();
    }
    return m_nModalResult;
}

void CDialog::RunModalLoop()
{
    MSG msg;
    while (!m_endRequested && m_hWnd) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the dialog with -1, but
        // only WM_QUIT is posted again.
        if (got <= 0) {
            // WM_QUIT belongs to the loop outside ours; hand it on.
            if (got == 0)
                PostQuitMessage(static_cast<int>(msg.wParam));
            m_nModalResult = -1;
            return;
        }
        RouteMessage(msg);
    }
}

void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    m_endRequested = true;
    if (m_modalRunning) {
        // The loop tests its flag only between messages, and GetMessageW could otherwise block
        // with the end already requested.
        if (m_hWnd)
            PostMessage(WM_NULL);  // wakes the loop if it is waiting
    } else if (m_hWnd) {
        ShowWindow(SW_HIDE);
    }
}

BOOL CDialog::OnCommand(WPARAM wp, LPARAM)
{
    UINT code = HIWORD(wp);
    // BN_CLICKED is 0, which menu commands carry too. Other notifications are refused, so a
    // control that happens to have the id IDOK cannot close the dialog by, say, a focus change.
    if (code != BN_CLICKED && code != 1)
        return FALSE;  // 1: an accelerator
    switch (LOWORD(wp)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
    }
}

bool CDialog::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (msg == WM_INITDIALOG) {
        *result = OnInitDialog();
        return true;
    }
    if (msg == WM_NCDESTROY && m_modalRunning) {
        m_endRequested = true;  // destroyed from outside: the modal loop must not wait for it
        // Posted to the thread, since the window is going and could no longer receive it.
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    }
    return CWnd::OnWndMsg(msg, wp, lp, result);
}

bool CDialog::PreTranslateMessage(MSG* msg)
{
    bool key = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
    bool mouse = msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST;
    if (!key && !mouse)
        return false;
    // A multi-line edit keeps Esc for itself; the dialog still closes on it.
    bool escape = msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_CANCEL);
    // The ES_MULTILINE bit means something else in other window classes, hence the class name
    // check below. A longer class name is cut to seven characters and cannot match "Edit".
    if (escape && (::GetWindowLongPtrW(msg->hwnd, GWL_STYLE) & ES_MULTILINE) && ::IsChild(m_hWnd, msg->hwnd)) {
        wchar_t className[8] = {};
        ::GetClassNameW(msg->hwnd, className, 8);
        HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
        // A missing Cancel button does not block Esc, but a disabled one does.
        if (CompareStringOrdinal(className, -1, L"Edit", -1, TRUE) == CSTR_EQUAL &&
            (!cancel || ::IsWindowEnabled(cancel))) {
            SendMessage(WM_COMMAND, IDCANCEL, 0);
            return true;
        }
    }
    // True means the message has already been dispatched, so the caller must not dispatch it
    // again.
    return ::IsDialogMessageW(m_hWnd, msg) != FALSE;
}

#pragma once
// CDialog: a dialog made from a DIALOG template of the program's resources.
//
// DoModal disables the owner (the parent's top-level window, or its last active popup, or the thread's main
// window) only if it was enabled, runs its own message loop (so PreTranslateMessage works and modal dialogs
// nest), and when the loop ends re-enables only what it disabled, then destroys the dialog. EndDialog only
// records the result: the handler that called it runs to its end, and the loop ends afterwards. A modeless
// dialog (Create) is hidden by EndDialog, not destroyed. WM_CLOSE arrives as IDCANCEL.
// WM_CREATE reaches the object before WM_INITDIALOG (see Wnd.h).
#include "platform/Wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

    // The dialog's result (EndDialog's), or -1 when it could not be made or WM_QUIT ended the loop.
    virtual INT_PTR DoModal();
    // Modeless; true when the window exists. Zero keeps the template id given to the constructor.
    bool Create(UINT templateId = 0, CWnd* parent = nullptr);
    void EndDialog(int result);
    bool IsModal() const { return m_modalRunning; }

    bool PreTranslateMessage(MSG* msg) override;

protected:
    // TRUE lets the system put the focus on the first control.
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;  // not owned

private:
    static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
    bool CreateFromTemplate(HWND owner);
    HWND ModalOwner() const;
    void RunModalLoop();

    bool m_modalRunning = false;
    bool m_endRequested = false;
    int m_nModalResult = -1;
};

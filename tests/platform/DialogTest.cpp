/*
 * Runs real windows to pin down message order, modal nesting, reflection of notifications to child
 * controls, and key pre-translation. The dialog and its recording controls write to one shared
 * log, so the order of entries shows who saw a message first. Because DoModal blocks, modal tests
 * install their callbacks beforehand: onInit usually posts a message, and the step it triggers
 * runs inside the modal loop. Some path must end the dialog, or DoModal would not return.
 */
#include "TestDialogs.h"
#include "platform/Button.h"
#include "platform/Dialog.h"
#include "platform/Edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Tests post this rather than send it, so the step runs from the message loop once WM_INITDIALOG
// handling is over.
constexpr UINT UM_STEP = WM_USER + 1;

// A dialog that records the messages it cares about and runs a test-given step when UM_STEP arrives.
class CRecordingDialog : public CDialog {
public:
    explicit CRecordingDialog(CWnd* parent = nullptr) : CDialog(IDD_TEST, parent) {}

    std::vector<std::string> log;
    // Must be set before Create or DoModal, since it is called while the window is being made.
    // Either callback may stay empty.
    std::function<void()> onInit;
    std::function<void()> onStep;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        // Logged before the base class acts, so messages that the base handling triggers in turn
        // appear after their cause.
        if (msg == WM_NCCREATE)
            log.push_back("WM_NCCREATE");
        if (msg == WM_CREATE)
            log.push_back("WM_CREATE");
        if (msg == WM_INITDIALOG)
            log.push_back("WM_INITDIALOG");
        return CDialog::WindowProc(msg, wp, lp);
    }
    BOOL OnInitDialog() override
    {
        if (onInit)
            onInit();
        // TRUE lets the system give the focus to the default control.
        return TRUE;
    }
    bool OnUserMessage(UINT msg, WPARAM, LPARAM, LRESULT&) override
    {
        // Returning false reports the message as not handled, which is also the outcome when no
        // step was set.
        if (msg != UM_STEP || !onStep)
            return false;
        onStep();
        return true;
    }
    // A click that a bound child handles itself does not get here, so an entry for such a control
    // means the child declined it.
    BOOL OnCommand(WPARAM wp, LPARAM lp) override
    {
        if (HIWORD(wp) == BN_CLICKED)
            log.push_back("parent WM_COMMAND " + std::to_string(LOWORD(wp)));
        return CDialog::OnCommand(wp, lp);
    }
    void OnDrawItem(int id, DRAWITEMSTRUCT* item) override
    {
        log.push_back("parent WM_DRAWITEM " + std::to_string(id));
        CDialog::OnDrawItem(id, item);
    }
    bool PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN)
            log.push_back("dialog PreTranslateMessage");
        return CDialog::PreTranslateMessage(msg);
    }
};

// A popup standing in for a main window.
struct CMainWindow : CWnd {
    bool Create() { return CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0); }
};

TEST(CDialog, ObjectSeesWmCreateBeforeWmInitDialog)
{
    // The object must be tied to its handle before the first creation message arrives, or
    // WM_NCCREATE would be absent from the log.
    CRecordingDialog dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ((std::vector<std::string>{"WM_NCCREATE", "WM_CREATE", "WM_INITDIALOG"}), dialog.log);
    EXPECT_EQ(&dialog, CWnd::FromHandlePermanent(dialog.m_hWnd));
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}

TEST(CDialog, ModalDialogsNestAndReEnableOnlyWhatTheyDisabled)
{
    CMainWindow main;
    ASSERT_TRUE(main.Create());
    CRecordingDialog outer(&main);
    // The ownership chain is main, outer, inner; each DoModal disables just its direct owner.
    CRecordingDialog inner(&outer);
    std::vector<std::string> steps;

    outer.onInit = [&] { outer.PostMessage(UM_STEP); };
    outer.onStep = [&] {
        steps.push_back(std::string("main enabled while outer runs: ") + (main.IsWindowEnabled() ? "yes" : "no"));
        // Blocks in a nested loop until inner ends, so the lines after it see the state inner left
        // behind.
        INT_PTR innerResult = inner.DoModal();
        steps.push_back("inner returned " + std::to_string(innerResult));
        steps.push_back(std::string("outer enabled again: ") + (outer.IsWindowEnabled() ? "yes" : "no"));
        // Inner gives back only outer. Main was disabled by outer and stays so until outer's own
        // DoModal returns.
        steps.push_back(std::string("main still disabled: ") + (main.IsWindowEnabled() ? "no" : "yes"));
        outer.EndDialog(IDCANCEL);
    };
    inner.onInit = [&] { inner.PostMessage(UM_STEP); };
    inner.onStep = [&] {
        steps.push_back(std::string("outer disabled by inner: ") + (outer.IsWindowEnabled() ? "no" : "yes"));
        // Ends the loop but does not destroy the window at once, so the handler can still use it.
        // IDOK is 1, hence "inner returned 1".
        inner.EndDialog(IDOK);
        steps.push_back(std::string("handler goes on after EndDialog, window alive: ") +
                        (inner.IsWindow() ? "yes" : "no"));
    };

    EXPECT_EQ(IDCANCEL, outer.DoModal());
    EXPECT_EQ((std::vector<std::string>{
                  "main enabled while outer runs: no",
                  "outer disabled by inner: yes",
                  "handler goes on after EndDialog, window alive: yes",
                  "inner returned 1",
                  "outer enabled again: yes",
                  "main still disabled: yes",
              }),
              steps);
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_EQ(nullptr, outer.m_hWnd);
    EXPECT_EQ(nullptr, inner.m_hWnd);
}

TEST(CDialog, OwnerDisabledBeforeStaysDisabled)
{
    CMainWindow main;
    ASSERT_TRUE(main.Create());
    // Disabled before the dialog opens, so DoModal must remember that it was not the one to do it
    // and leave main disabled.
    main.EnableWindow(false);
    CRecordingDialog dialog(&main);
    dialog.onInit = [&] { dialog.PostMessage(WM_CLOSE); };  // arrives as IDCANCEL
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_FALSE(main.IsWindowEnabled());
}

TEST(CDialog, EndDialogDuringInitDialogReturnsWithoutShowing)
{
    CRecordingDialog dialog;
    // Starts true, so the final check fails if the callback never runs.
    bool shown = true;
    dialog.onInit = [&] {
        dialog.EndDialog(42);
        shown = dialog.IsWindowVisible();
    };
    EXPECT_EQ(42, dialog.DoModal());
    EXPECT_FALSE(shown);
}

// An owner-drawn button that handles its own click and drawing, or declines the click.
class CSelfDrawnButton : public CButton {
public:
    explicit CSelfDrawnButton(std::vector<std::string>& log, bool handlesClick)
        : m_log(log), m_handlesClick(handlesClick)
    {
    }
    void DrawItem(DRAWITEMSTRUCT* item) override
    {
        m_log.push_back("child DrawItem " + std::to_string(item->CtlID));
        FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }

protected:
    // True stops the click at the child; false passes it on to the parent's OnCommand.
    bool OnReflectCommand(UINT code) override
    {
        if (code == BN_CLICKED)
            m_log.push_back("child BN_CLICKED");
        return m_handlesClick;
    }

private:
    // Refers to the dialog's log, so the dialog must outlive the button. The tests declare the
    // dialog first, which destroys it last.
    std::vector<std::string>& m_log;
    bool m_handlesClick;
};

TEST(CWndReflection, ChildHandlesItsOwnClickAndDrawingBeforeTheParent)
{
    CRecordingDialog dialog;
    ASSERT_TRUE(dialog.Create());
    CSelfDrawnButton drawn(dialog.log, true);
    CSelfDrawnButton declining(dialog.log, false);
    // Possible only after Create, because the template's controls do not exist earlier.
    ASSERT_TRUE(drawn.SubclassDlgItem(IDC_OWNERDRAW, &dialog));
    ASSERT_TRUE(declining.SubclassDlgItem(IDC_PLAIN, &dialog));
    dialog.log.clear();

    // A hidden control is not painted, so the dialog must be visible before the redraw can produce
    // a DrawItem entry.
    dialog.ShowWindow(SW_SHOWNA);
    drawn.RedrawWindow();
    // The last argument carries the control's handle, as a real click would, which identifies the
    // child to reflect to.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OWNERDRAW, BN_CLICKED), reinterpret_cast<LPARAM>(drawn.m_hWnd));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PLAIN, BN_CLICKED), reinterpret_cast<LPARAM>(declining.m_hWnd));

    // Control 1002 took its drawing and click, so no parent entry follows either. Control 1003
    // declined, so its click appears twice: child first, then parent.
    EXPECT_EQ((std::vector<std::string>{
                  "child DrawItem 1002",
                  "child BN_CLICKED",
                  "child BN_CLICKED",
                  "parent WM_COMMAND 1003",
              }),
              dialog.log);
}

TEST(CWndReflection, ControlMadeWithCreateIsBoundAndReflected)
{
    CRecordingDialog dialog;
    ASSERT_TRUE(dialog.Create());
    CSelfDrawnButton button(dialog.log, true);
    // This control comes from no template; Create alone must bind the object, or drawing would not
    // be reflected to it.
    ASSERT_TRUE(button.Create(L"", BS_OWNERDRAW | WS_VISIBLE, CRect(0, 0, 20, 20), &dialog, 77));
    EXPECT_EQ(&button, CWnd::FromHandlePermanent(button.m_hWnd));
    dialog.log.clear();
    dialog.ShowWindow(SW_SHOWNA);
    button.RedrawWindow();
    EXPECT_EQ((std::vector<std::string>{"child DrawItem 77"}), dialog.log);
}

// An edit control that records the key messages offered to it.
class CRecordingEdit : public CEdit {
public:
    explicit CRecordingEdit(std::vector<std::string>& log) : m_log(log) {}
    bool PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN)
            m_log.push_back("child PreTranslateMessage");
        // False lets the key travel on to the dialog; true would end it here and the second log
        // entry would be missing.
        return false;
    }

private:
    std::vector<std::string>& m_log;
};

TEST(CDialog, KeyPostedToAChildReachesChildThenDialogPreTranslateMessage)
{
    CRecordingDialog dialog;
    CRecordingEdit edit(dialog.log);
    dialog.onInit = [&] {
        EXPECT_TRUE(edit.SubclassDlgItem(IDC_EDIT, &dialog));
        dialog.log.clear();
        // Posted so that it passes through the modal loop, where pre-translation happens; a sent
        // message would skip it. The step is posted after it, so the key is dealt with before the
        // dialog ends.
        edit.PostMessage(WM_KEYDOWN, 'A', 0);
        dialog.PostMessage(UM_STEP);
    };
    dialog.onStep = [&] { dialog.EndDialog(IDOK); };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((std::vector<std::string>{"child PreTranslateMessage", "dialog PreTranslateMessage"}), dialog.log);
}

TEST(CDialog, AModalDialogTakesTheMouseFromTheOwnersWidgets)
{
    // A hovered widget of the main window holds the capture; the dialog that opens over it must get its clicks.
    CMainWindow main;
    ASSERT_TRUE(main.Create());
    CWnd widget;
    ASSERT_TRUE(widget.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &main, 100));
    widget.SetCapture();
    ASSERT_EQ(::GetCapture(), widget.m_hWnd);

    CRecordingDialog dialog(&main);
    // Starts as the widget, so null can only mean that the step ran and found the capture
    // released.
    HWND captureInDialog = widget.m_hWnd;
    dialog.onInit = [&] { dialog.PostMessage(UM_STEP); };
    dialog.onStep = [&] {
        captureInDialog = ::GetCapture();
        dialog.EndDialog(IDOK);
    };
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(captureInDialog, nullptr);
}

}  // namespace

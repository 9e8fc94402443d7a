#pragma once
// CToolTipCtrl: a tooltip control (tooltips_class32) owned by one window, with the tools the widgets use.
#include <windows.h>

#include <commctrl.h>

#include "platform/Wnd.h"

class CToolTipCtrl : public CWnd {
public:
    // A popup owned by parent; the common control classes are initialised on first use.
    bool Create(CWnd* parent, DWORD style = 0);
    void Activate(bool active) { SendMessage(TTM_ACTIVATE, active); }
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
    // A tool over rect of wnd's client area, with the id given; the text is copied by the control. Mouse
    // messages reach the control only through RelayEvent.
    bool AddTool(CWnd* wnd, const wchar_t* text, const RECT& rect, UINT_PTR id);
    // A tool that is the whole of parent's child window child, reported to parent; by default the control asks
    // parent for the text each time it shows the tip (TTN_GETDISPINFO).
    bool AddTool(CWnd* parent, HWND child, const wchar_t* text = LPSTR_TEXTCALLBACKW);
    void DelTool(CWnd* parent, HWND child);
    void UpdateTipText(const wchar_t* text, CWnd* wnd, UINT_PTR id);
    // The text of the tool, as the control holds it.
    CString GetText(CWnd* wnd, UINT_PTR id) const;
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
};

// CMirtWarningDlg: the program's warning and confirmation popup. The layout file names what it says; the caller
// may append a message to the layout's heading (a profile's name, say) or replace the heading as a whole.
// OK ends with IDOK (a confirmation), Cancel with IDCANCEL.
#pragma once

#include "MirtApp/popups/ItemCommandPopup.h"
#include "platform/CString.h"

class CTextItem;

class CMirtWarningDlg : public CItemCommandPopup {
public:
    CMirtWarningDlg(CWnd* parent, const wchar_t* layoutFile, const wchar_t* message = nullptr);
    ~CMirtWarningDlg() override = default;

    // The whole heading, in place of the layout's text; the layout must hold the heading.
    void SetMessage(const wchar_t* text) { m_replacement = text ? text : L""; }

    void BindItems() override;
    CTextItem* GetHeading() const { return m_pHeading; }

protected:
    BOOL OnInitDialog() override;
    // Moving and Alt+F4 do nothing in this popup: only its buttons end it.
    void OnSysCommand(UINT, LPARAM) override {}

private:
    CTextItem* m_pHeading = nullptr;  // in m_items
    const wchar_t* m_message;         // not owned
    CString m_replacement;
};

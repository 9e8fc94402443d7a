/*
 * Asks for a name and writes it into the caller's string, which m_name refers to and which must
 * outlive the popup. The string changes only on OK; the second class also shows its old content in
 * the heading.
 */
#include "MirtApp/popups/MirtNameEntryPopup.h"

#include "MirtApp/popups/EditFirstLine.h"
#include "MirtApp/popups/PopupItemIds.h"
#include "MirtApp/Resource.h"
#include "gui/widgets/EditItem.h"
#include "gui/widgets/TextItem.h"

using namespace popup_ids;

CMirtNameEntryPopup::CMirtNameEntryPopup(const wchar_t* layoutFile, CWnd* parent, CString& name)
    : CItemCommandPopup(IDD_POPUP, layoutFile, parent), m_name(name)
{
}

void CMirtNameEntryPopup::BindItems()
{
    m_pEdit = static_cast<CEditItem*>(m_items.FindTypedItem(EDITCTRL_POPUP_NAMEENTRY, GUITYPE_EDITCTRL));
}

BOOL CMirtNameEntryPopup::OnInitDialog()
{
    CItemCommandPopup::OnInitDialog();
    if (m_pEdit) {
        m_pEdit->SetFocus();
        m_pEdit->SetLimitText(kMaxNameChars);
    }
    // FALSE tells the dialog manager that the focus was set here; TRUE would let it move the focus
    // to its default control.
    return FALSE;
}

void CMirtNameEntryPopup::OnOK()
{
    m_name = m_pEdit ? ReadEditFirstLine(m_pEdit->m_hWnd) : CString();
    EndDialog(IDOK);
}

CSorlaNameEntryPopup::CSorlaNameEntryPopup(const wchar_t* layoutFile, CWnd* parent, CString& name)
    : CMirtNameEntryPopup(layoutFile, parent, name)
{
}

void CSorlaNameEntryPopup::BindItems()
{
    CMirtNameEntryPopup::BindItems();
    m_pHeading = static_cast<CTextItem*>(m_items.FindTypedItem(TEXT_WARNDLG_HEADING, GUITYPE_TEXTITEM));
    // Without a current name the heading stays as the layout gave it. "Rename" with the name
    // "Work" becomes "Rename: Work".
    if (!m_pHeading || m_name.IsEmpty())
        return;
    CString heading;
    m_pHeading->GetText(heading);
    heading += L": ";
    heading += m_name;
    m_pHeading->SetText(heading);
}

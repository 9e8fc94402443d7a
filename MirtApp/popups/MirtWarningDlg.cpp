/*
 * Binds the popup's heading and sets its text: a message given at construction is added to the
 * layout's text, a replacement set before the run takes its place.
 */
#include "MirtApp/popups/MirtWarningDlg.h"

#include "MirtApp/popups/PopupItemIds.h"
#include "gui/layout/EmptyPopupTemplate.h"
#include "gui/widgets/TextItem.h"

using namespace popup_ids;

CMirtWarningDlg::CMirtWarningDlg(CWnd* parent, const wchar_t* layoutFile, const wchar_t* message)
    : CItemCommandPopup(IDD_EMPTY_POPUP, layoutFile, parent), m_message(message)
{
}

void CMirtWarningDlg::BindItems()
{
    m_pHeading = static_cast<CTextItem*>(m_items.FindTypedItem(TEXT_WARNDLG_HEADING, GUITYPE_TEXTITEM));
    if (!m_pHeading || !m_message)
        return;
    // The heading as shown (already translated), with the message run on directly.
    CString heading;
    m_pHeading->GetText(heading);
    // No blank is put in between, so the layout's text must carry its own separator.
    heading += m_message;
    m_pHeading->SetText(heading);
}

BOOL CMirtWarningDlg::OnInitDialog()
{
    // The base runs first; the replacement then overwrites whatever the heading holds.
    BOOL result = CItemCommandPopup::OnInitDialog();
    if (!m_replacement.IsEmpty() && m_pHeading)
        m_pHeading->SetText(m_replacement);
    return result;
}

/*
 * Captures one key with its modifiers into the caller's result. Each report from the key edit
 * updates the result and the indicators at once; OK adds the key's text and Cancel clears the key.
 * PreTranslateMessage notes whether Esc or Enter was pressed last, and OnOK and OnCancel refuse to
 * close while that note stands, so the result must stay valid for as long as the popup is open.
 */
#include "MirtApp/popups/MirtPopupBoxSingleKeyEntry.h"

#include "MirtApp/popups/EditFirstLine.h"
#include "MirtApp/popups/PopupItemIds.h"
#include "MirtApp/Resource.h"
#include "gui/KeyStroke.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/EditItemSingleKeyInputMMO.h"
#include "gui/widgets/ItemChangedMessage.h"
#include "gui/widgets/TextItem.h"

using namespace popup_ids;

CMirtPopupBoxSingleKeyEntry::CMirtPopupBoxSingleKeyEntry(CWnd* parent, SingleKeyEntryResult* result)
    : CItemCommandPopup(IDD_POPUP, L"SingleKeyPopup.xml", parent), m_pResult(result)
{
}

void CMirtPopupBoxSingleKeyEntry::BindItems()
{
    auto button = [this](int id) { return static_cast<CBitmapBtn*>(m_items.FindTypedItem(id, GUITYPE_BUTTON)); };
    auto text = [this](int id) { return static_cast<CTextItem*>(m_items.FindTypedItem(id, GUITYPE_TEXTITEM)); };
    // Both single-key edits share one item type: only the kind that reports its modifiers will do.
    m_pKeyEdit = dynamic_cast<CEditItemSingleKeyInputMMO*>(
        m_items.FindTypedItem(EDITCTRL_POPUP_SINGLEKEYENTRY, GUITYPE_EDITCTRLSK));
    // The order is Shift, Ctrl, Alt, which the index of GetModifierBox and GetModifierLabel
    // depends on.
    m_modifiers = {{
        {KEYFLAG_SHIFT, button(BUTTON_CHKBOX_SLCT_SHIFT), text(TEXT_SLCT_SHIFT)},
        {KEYFLAG_CTRL, button(BUTTON_CHKBOX_SLCT_CTRL), text(TEXT_SLCT_CTRL)},
        {KEYFLAG_ALT, button(BUTTON_CHKBOX_SLCT_ALT), text(TEXT_SLCT_ALT)},
    }};
    m_pOk = button(BUTTON_POPUP_OK);
    for (const ModifierIndicator& indicator : m_modifiers) {
        // Indicators only: a click must not change what they show.
        if (indicator.box)
            indicator.box->SetToggleOnClick(false);
        // All indicators start off, which matches m_lastModifiers starting at 0.
        SetIndicator(indicator, false);
    }
    if (m_pOk)
        m_pOk->EnableWindow(FALSE);
}

void CMirtPopupBoxSingleKeyEntry::SetIndicator(const ModifierIndicator& indicator, bool active)
{
    if (indicator.label) {
        indicator.label->m_disabled = !active;
        indicator.label->SetHover(false);
        indicator.label->RedrawBackground();
    }
    if (indicator.box) {
        indicator.box->m_highlighted = 0;
        indicator.box->SetCheck(active ? 1 : 0);
    }
}

BOOL CMirtPopupBoxSingleKeyEntry::OnInitDialog()
{
    CItemCommandPopup::OnInitDialog();
    if (!m_escOrEnter && m_pKeyEdit)
        m_pKeyEdit->SetFocus();
    // FALSE keeps the focus on the key edit instead of the dialog's default control.
    return FALSE;
}

// The note is taken before the base class sees the message, because dialog handling can turn Esc
// or Enter into a cancel or OK command. A mouse click clears it, so clicking OK after capturing
// Enter still works.
bool CMirtPopupBoxSingleKeyEntry::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN)
        m_escOrEnter = msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN;
    else if (msg->message == WM_LBUTTONDOWN)
        m_escOrEnter = false;
    return CItemCommandPopup::PreTranslateMessage(msg);
}

bool CMirtPopupBoxSingleKeyEntry::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    if (msg != UM_ITEM_CHANGED)
        return CItemCommandPopup::OnUserMessage(msg, wp, lp, result);
    OnKeyCaptured(reinterpret_cast<HWND>(lp));
    result = 0;
    return true;
}

void CMirtPopupBoxSingleKeyEntry::OnKeyCaptured(HWND sender)
{
    if (m_pOk)
        m_pOk->EnableWindow(TRUE);
    if (!m_pKeyEdit || sender != m_pKeyEdit->m_hWnd)
        return;
    // The release of a captured key keeps what was held at its press: modifiers let go a moment before the key
    // (Shift, then A) must not turn Shift+A into A.
    if (m_pKeyEdit->m_captureState == CAPTURE_RELEASED && m_pKeyEdit->m_capturedScan != 0)
        return;
    // A release with no captured key (scan code 0) also gets here, so letting go of a lone
    // modifier updates the indicators and the result.
    uint8_t flags = m_pKeyEdit->m_captureFlags;
    if (flags != m_lastModifiers) {
        m_lastModifiers = flags;
        ShowModifiers(flags);
    }
    m_pResult->scanCode = m_pKeyEdit->m_capturedScan;
    m_pResult->virtualKey = m_pKeyEdit->m_capturedVk;
    m_pResult->modifiers = flags;
}

// Each indicator tests its own bit: with the Shift and Alt bits set, Shift and Alt light up and
// Ctrl goes dark.
void CMirtPopupBoxSingleKeyEntry::ShowModifiers(uint8_t flags)
{
    for (const ModifierIndicator& indicator : m_modifiers)
        SetIndicator(indicator, (flags & indicator.flag) != 0);
}

void CMirtPopupBoxSingleKeyEntry::OnOK()
{
    m_pResult->keyText = m_pKeyEdit ? ReadEditFirstLine(m_pKeyEdit->m_hWnd) : CString();
    // Modifiers alone are enough, even with no key text. With neither, the popup stays open,
    // though keyText has already been written.
    if (!m_escOrEnter && (!m_pResult->keyText.IsEmpty() || m_pResult->modifiers != 0))
        EndDialog(IDOK);
}

void CMirtPopupBoxSingleKeyEntry::OnCancel()
{
    if (m_escOrEnter)
        return;
    // Captured keys go straight into the caller's result, so cancelling has to remove them again.
    m_pResult->ClearKey();
    EndDialog(IDCANCEL);
}

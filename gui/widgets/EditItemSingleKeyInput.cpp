/*
 * Shows the latest key by converting key messages or raw keyboard reports into m_key and replacing
 * the whole text with its name.
 */
#include "gui/widgets/EditItemSingleKeyInput.h"

#include "gui/RawInputRegistrar.h"
#include "gui/widgets/RawKeyboardReport.h"

CEditItemSingleKeyInput::~CEditItemSingleKeyInput()
{
    g_rawInputRegistrar.UnregisterIfHeldBy(m_hWnd);
}

bool CEditItemSingleKeyInput::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP)
        return false;
    // A true result swallows the message and leaves the text as it was.
    if (m_key.FromKeyMessage(msg))
        return true;
    ReplaceText(m_key.name.c_str());
    return false;
}

void CEditItemSingleKeyInput::OnKeyboardReport(const RAWKEYBOARD& report)
{
    // Here true means the opposite of FromKeyMessage's: the report was a key, so its name is
    // shown.
    if (m_key.FromRawInput(&report))
        ReplaceText(m_key.name.c_str());
}

void CEditItemSingleKeyInput::OnInput(UINT, HRAWINPUT input)
{
    if (std::optional<RAWKEYBOARD> report = ReadRawKeyboard(input))
        OnKeyboardReport(*report);
    Default();  // the system's clean-up of the report
}

/*
 * Fills a CHOOSECOLORW once in the constructor and hands it to ShowColorDialog; the chosen colour
 * comes back in the same structure.
 */
#include "platform/ColorDialog.h"

#include "platform/CommonDialogs.h"
#include "platform/Log.h"
#include "platform/Wnd.h"

namespace {

COLORREF g_customColors[16] = {};

}  // namespace

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* owner)
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.hwndOwner = HwndOf(owner);
    m_cc.rgbResult = initial;
    // The dialog writes edited custom colours back here, so the array must outlive it.
    m_cc.lpCustColors = g_customColors;
    m_cc.Flags = flags | CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    if (ShowColorDialog(&m_cc))
        return IDOK;
    if (DWORD error = CommonDialogError())
        LogMessage(L"ChooseColorW failed: %lu", error);
    return IDCANCEL;
}

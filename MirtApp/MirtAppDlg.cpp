#include "MirtApp/MirtAppDlg.h"

#include "MirtApp/Resource.h"

CMirtAppDlg::CMirtAppDlg(IGenDevice** device, IMouseConfig* config, CWnd* parent)
    : CGUIPanel(IDD_MIRTAPP_DIALOG, L"MainPage.xml", parent), m_ppDevice(device), m_pConfig(config)
{
}

BOOL CMirtAppDlg::OnInitDialog()
{
    // The template makes a layered window, which stays invisible until its attributes are set.
    SetLayeredWindowAttributes(m_hWnd, 0, 255, LWA_ALPHA);
    return CGUIPanel::OnInitDialog();
}

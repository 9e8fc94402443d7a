#include "MirtApp/MirtAppDlg.h"

#include "MirtApp/Resource.h"

CMirtAppDlg::CMirtAppDlg(IGenDevice** device, IMouseConfig* config, CWnd* parent)
    : CGUIPanel(IDD_MIRTAPP_DIALOG, L"MainPage.xml", parent), m_ppDevice(device), m_pConfig(config)
{
}

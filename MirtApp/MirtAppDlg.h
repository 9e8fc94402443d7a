// CMirtAppDlg: the configuration program's main window, run modally by the application object. It is given the
// address of the application's device field, so that it always sees the current device object, and the
// configuration.
#pragma once

#include "gui/GUIPanel.h"

class IGenDevice;
class IMouseConfig;

class CMirtAppDlg : public CGUIPanel {
public:
    CMirtAppDlg(IGenDevice** device, IMouseConfig* config, CWnd* parent = nullptr);

    void BindItems() override {}

protected:
    BOOL OnInitDialog() override;

private:
    IGenDevice** m_ppDevice;
    IMouseConfig* m_pConfig;
};

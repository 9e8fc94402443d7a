// The About box, reached from the hidden window's system menu.
#pragma once
#include "SysTray/Resource.h"
#include "platform/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};

// CMirtDPIStagesPopup: the program's sensitivity stages popup, over DPIStagesPopup.xml (dialog template
// IDD_DPISTAGES_POPUP); it binds the layout's items to the popup's.
#pragma once

#include "MirtApp/popups/DpiStagesPopup.h"

class CMirtDPIStagesPopup : public CDPIStagesPopup {
public:
    explicit CMirtDPIStagesPopup(CWnd* parent);
    void BindItems() override;
};

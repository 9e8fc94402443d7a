// CPopupBox: the modal popup form of CGUIPanel, built the same way from its own layout file. Its items are
// bound before the dialog's own initialisation runs.
#pragma once

#include "gui/layout/GUIPanel.h"

class CPopupBox : public CGUIPanel {
public:
    using CGUIPanel::CGUIPanel;
    ~CPopupBox() override = default;

    // Nothing unless a subclass binds items.
    void BindItems() override {}

protected:
    BOOL OnInitDialog() override;
};

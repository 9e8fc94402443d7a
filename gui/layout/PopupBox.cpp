/*
 * Calls the BindItems override first, then returns the base initialisation's result.
 */
#include "gui/layout/PopupBox.h"

BOOL CPopupBox::OnInitDialog()
{
    BindItems();
    return CGUIPanel::OnInitDialog();
}

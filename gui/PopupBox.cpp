/*
 * Binds the dialog's items before handing over to the base class's OnInitDialog.
 */
#include "gui/PopupBox.h"

BOOL CPopupBox::OnInitDialog()
{
    BindItems();
    return CGUIPanel::OnInitDialog();
}

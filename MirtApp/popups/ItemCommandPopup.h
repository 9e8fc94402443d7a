// The command routing the program's popups share: a skin item reports a click as WM_COMMAND with its window in
// lParam, and the popup acts on the item's id. A command without a sender window (IDCANCEL from Esc or WM_CLOSE)
// and an item the popup does not act on go to the dialog's own handling; a window that is not one of the
// popup's items is not handled.
// The OK and Cancel items are BUTTON_POPUP_OK and BUTTON_POPUP_CANCEL.
#pragma once

#include "gui/layout/PopupBox.h"

#include <optional>

class CItemCommandPopup : public CPopupBox {
public:
    using CPopupBox::CPopupBox;

protected:
    // Centred over its owner (the splash, which has none, on its monitor): the layout alone would put it at the
    // screen's top left corner.
    bool OpensCentred() const override { return true; }
    // A popup without an owner is the program's only window (the splash, the no-mouse popup at start-up): its
    // taskbar button carries the program's title and icon.
    BOOL OnInitDialog() override;

    // The result for an item the popup acts on; nothing for the others. By default OK runs OnOK (TRUE) and
    // Cancel OnCancel (FALSE).
    virtual std::optional<BOOL> OnItemCommand(int itemId);

    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
};

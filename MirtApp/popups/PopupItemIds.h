// The item ids the program's popups bind, checked against the item-id table at compile time.
#pragma once

#include "gui/base/ItemIdTable.h"

namespace popup_ids {
// The constant and the string inside ItemIdOf repeat one name, so rename both together. The splash
// ends with IDOK on either of these two buttons.
inline constexpr int BUTTON_POPUP_OK = ItemIdOf(L"BUTTON_POPUP_OK");
inline constexpr int BUTTON_POPUP_CANCEL = ItemIdOf(L"BUTTON_POPUP_CANCEL");
// CMirtWarningDlg looks this up as a text item; an item of another type would not do.
inline constexpr int TEXT_WARNDLG_HEADING = ItemIdOf(L"TEXT_WARNDLG_HEADING");
inline constexpr int EDITCTRL_POPUP_NAMEENTRY = ItemIdOf(L"EDITCTRL_POPUP_NAMEENTRY");
inline constexpr int EDITCTRL_POPUP_SINGLEKEYENTRY = ItemIdOf(L"EDITCTRL_POPUP_SINGLEKEYENTRY");
inline constexpr int BUTTON_CHKBOX_SLCT_SHIFT = ItemIdOf(L"BUTTON_CHKBOX_SLCT_SHIFT");
inline constexpr int BUTTON_CHKBOX_SLCT_CTRL = ItemIdOf(L"BUTTON_CHKBOX_SLCT_CTRL");
inline constexpr int BUTTON_CHKBOX_SLCT_ALT = ItemIdOf(L"BUTTON_CHKBOX_SLCT_ALT");
inline constexpr int TEXT_SLCT_SHIFT = ItemIdOf(L"TEXT_SLCT_SHIFT");
inline constexpr int TEXT_SLCT_CTRL = ItemIdOf(L"TEXT_SLCT_CTRL");
inline constexpr int TEXT_SLCT_ALT = ItemIdOf(L"TEXT_SLCT_ALT");
// First of ten consecutive ids: the splash adds 0 to 9 to it, so its followers must stay adjacent.
inline constexpr int BITMAP_LOADING1 = ItemIdOf(L"BITMAP_LOADING1");
}  // namespace popup_ids

// The id of the empty popup dialog template that the popups without a layout file (the list popups) are made
// from. A program that shows them links EmptyPopupTemplate.rc and names this id in g_nDropdownTemplateId and
// g_nListPanelTemplateId at start-up.
#pragma once

#define IDD_EMPTY_POPUP 5

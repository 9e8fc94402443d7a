// The arithmetic of the report list's cells and its combo popup, apart from any window.
#pragma once

#include "platform/CString.h"
#include "platform/Geometry.h"

// The part of a check-box cell a click hits: the 12 pixels around the cell's centre, full height.
CRect CheckBoxHitRect(const CRect& cell);
// The drop button of a combo cell (cell as adjusted for drawing): the square at its right end, inset by 2.
CRect ComboDropButton(const CRect& cell);
// True when a click at x lies on the combo cell's drop square (the cell as the list view gives it).
bool IsOnComboButton(const CRect& cell, int x);
// The popup of a dropped combo cell under the cell (as adjusted for drawing, in screen coordinates):
// visibleChoices rows of the cell's height less 2, overlapping the cell's bottom line.
CRect ComboPopupRect(const CRect& cell, int visibleChoices);
// The popup's height trimmed to whole list-box rows plus the 4 pixels of its frame.
int ComboPopupTrimmedHeight(int itemHeight, int windowHeight);
// The selection a navigation key of the combo popup moves to, clamped to 0..maximum; -1 for other keys.
// selection is -1 when there is none (it then counts as 0).
int ComboKeyPosition(UINT key, int selection, int page, int maximum);
// The right edge of a progress cell's bar (cell as adjusted for drawing).
int ProgressBarRight(const CRect& cell, int percent);
// The caption of a progress cell: format with the percentage. Only a format with exactly one %d (and any
// number of %%) is used; anything else gives "%d%%", so a layout's text can never read past its arguments.
CString ProgressCaption(const CString& format, int percent);

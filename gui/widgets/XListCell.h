// The records of the report list (CXListCtrl): one XListColumn per column key, one XListCell per cell.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/Bitmap.h"
#include "platform/CString.h"

// The cell control types of LISTCOLUMN elements; only CHECKBOX changes how a column behaves.
enum XListColumnType {
    XLIST_COLUMN_ICON = 0,
    XLIST_COLUMN_STATIC = 1,
    XLIST_COLUMN_EDIT = 2,
    XLIST_COLUMN_COMBO = 3,
    XLIST_COLUMN_CHECKBOX = 4,
    XLIST_COLUMN_FILEDIALOG = 5,
};

// The list-column ids of layout files that the list itself knows.
constexpr int LCITEM_PROFILENAME = 2;
constexpr int LCITEM_PROFILEEXE = 3;
constexpr int LCITEM_AUTOSWITCH = 4;

struct XListColumn {
    int type = -1;                 // -1: no such column
    CBitmap* unchecked = nullptr;  // skin pictures of a check-box column (not owned)
    CBitmap* checked = nullptr;
    CBitmap* mask = nullptr;  // null for none
    bool exclusive = false;   // checking one row's box clears the column in the others
    int index = -1;           // the list-view column index; -1: no such column
    CString tooltip;          // already translated

    bool IsValid() const { return type != -1 && index != -1; }
};

// One cell. Cell 0 of a row also carries the row's fields: enabled, the four colours and the row key.
struct XListCell {
    bool enabled = true;   // cell 0: false makes the row ignore left clicks
    bool bold = false;     // text drawn at weight 700
    bool combo = false;    // drawn as a box with a drop button; a click there drops its choices
    bool dropped = false;  // the combo cell's choices are showing
    const std::vector<CString>* choices = nullptr;  // the combo cell's choices (not owned)
    int visibleChoices = 10;                        // rows of the dropped list
    int defaultChoice = 0;                          // the choice an empty combo cell shows
    COLORREF textColor = RGB(0, 255, 0);
    COLORREF backColor = RGB(0, 0, 0);
    COLORREF selectedTextColor = RGB(0, 255, 0);
    COLORREF selectedBackColor = RGB(0, 0, 0);
    bool progress = false;  // drawn as a progress bar
    int percent = 0;        // 0..100
    CString progressText;   // caption format with one %d (empty: "%d%%")
    bool showProgressText = true;
    int check = -1;   // -1 no check box, 0 clear, 1 checked
    int rowKey = -1;  // cell 0: the row's key
};

// The cells of one row, one per column the list had when the row was inserted; the row's item data points to it.
using XListRow = std::vector<XListCell>;

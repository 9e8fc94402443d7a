/*
 * Computes cell and popup rectangles, key moves and progress captions from the arguments alone;
 * nothing is kept between calls, so the functions can be used in any order.
 */
#include "gui/widgets/XListGeometry.h"

#include <algorithm>

namespace {

// True when format has exactly one conversion, a %d, besides %% escapes.
bool IsSinglePercentFormat(const CString& format)
{
    // A %% pair is consumed together, so "%d%%" counts one conversion, while "%5d" or a lone % at
    // the end is refused.
    int conversions = 0;
    for (int i = 0; i < format.GetLength(); ++i) {
        if (format[i] != L'%')
            continue;
        if (i + 1 >= format.GetLength())
            return false;
        wchar_t next = format[++i];
        if (next == L'%')
            continue;
        if (next != L'd')
            return false;
        ++conversions;
    }
    return conversions == 1;
}

}  // namespace

CRect CheckBoxHitRect(const CRect& cell)
{
    // A cell from 10 to 31 has its centre at 20.5; the casts drop the fraction and give 14 to 26.
    double middle = (cell.left + cell.right) / 2.0;
    return CRect(static_cast<int>(middle - 6), cell.top, static_cast<int>(middle + 6), cell.bottom);
}

CRect ComboDropButton(const CRect& cell)
{
    // With right 100 and height 20 the square runs from 81 to 101, and from 83 to 99 after the
    // inset.
    CRect button(cell.right - cell.Height() + 1, cell.top, cell.right + 1, cell.bottom);
    button.DeflateRect(2, 2);
    return button;
}

bool IsOnComboButton(const CRect& cell, int x)
{
    return x >= cell.right - cell.Height();
}

CRect ComboPopupRect(const CRect& cell, int visibleChoices)
{
    int height = cell.Height();
    int top = cell.top + height - 1;
    // With top 50, height 20 and 5 choices the popup runs from 69 to 159.
    return CRect(cell.left, top, cell.right - 1, top + (height - 2) * visibleChoices);
}

int ComboPopupTrimmedHeight(int itemHeight, int windowHeight)
{
    if (itemHeight <= 0)
        return windowHeight;
    // The division drops a partial row: item height 18 in a window of 100 gives 18 * 5 + 4 = 94.
    return itemHeight * (windowHeight / itemHeight) + 4;
}

int ComboKeyPosition(UINT key, int selection, int page, int maximum)
{
    int current = std::max(selection, 0);
    int position;
    switch (key) {
    // A page move keeps one row in common: from 10 with a page of 5, Page Up goes to 6 and Page
    // Down to 14.
    case VK_PRIOR: position = current - page + 1; break;
    case VK_NEXT: position = current + page - 1; break;
    case VK_END: position = maximum; break;
    case VK_HOME: position = 0; break;
    case VK_UP: position = current - 1; break;
    case VK_DOWN: position = current + 1; break;
    default: return -1;
    }
    // The inner max keeps the upper bound from falling below 0, which clamp requires; a negative
    // maximum then gives 0.
    return std::clamp(position, 0, std::max(maximum, 0));
}

int ProgressBarRight(const CRect& cell, int percent)
{
    // The long long product keeps a wide cell from overflowing. A cell from 0 to 202 at 50 percent
    // gives 2 + 100 = 102.
    return cell.left + 2 + static_cast<int>((cell.right - cell.left - 2) * static_cast<long long>(percent) / 100);
}

CString ProgressCaption(const CString& format, int percent)
{
    CString caption;
    caption.Format(IsSinglePercentFormat(format) ? format.GetString() : L"%d%%", percent);
    return caption;
}

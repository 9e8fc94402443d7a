/*
 * Copies part of a picture through two temporary memory contexts, and creates the bold Arial font.
 */
#include "gui/DrawHelpers.h"

#include "platform/SelectGuard.h"

void CopyBitmapRect(CBitmap& target, CDC* dc, HBITMAP source, int left, int top, int right, int bottom)
{
    if (source == nullptr)
        return;
    const int width = right - left, height = bottom - top;
    // The old picture is given up first, so a failure below does not bring it back.
    target.DeleteObject();
    CDC from, to;
    if (!target.CreateCompatibleBitmap(dc, width, height) || !from.CreateCompatibleDC(dc) || !to.CreateCompatibleDC(dc))
        return;
    // Declared after the contexts, so both guards are destroyed before them.
    CSelectGuard selectFrom(from, source);
    CSelectGuard selectTo(to, target.m_hObject);
    // Equal sizes on both sides mean no scaling: left 10 and right 30 copy columns 10 to 29.
    to.StretchBlt(0, 0, width, height, &from, left, top, width, height, SRCCOPY);
}

bool CreateArialBoldFont(int height, CFont& font)
{
    return font.CreateFont(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Arial");
}

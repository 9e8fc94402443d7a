/*
 * Manages the held image list and forwards drawing and queries to it, checking first that there is
 * one, so an empty object answers with false or -1.
 */
#include "platform/ImageList.h"

#include "platform/Bitmap.h"
#include "platform/DC.h"

bool CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    DeleteImageList();
    m_hImageList = ImageListCreate(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

bool CImageList::DeleteImageList()
{
    // The member is cleared before the list is destroyed, so a repeated call, or the destructor
    // later, finds nothing to destroy again.
    HIMAGELIST list = std::exchange(m_hImageList, nullptr);
    return list && ImageListDestroy(list);
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask)
{
    if (!m_hImageList || !bitmap)
        return -1;
    return ImageListAdd(m_hImageList, *bitmap, mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

bool CImageList::Draw(CDC* dc, int image, POINT point, UINT style) const
{
    return m_hImageList && ImageListDraw(m_hImageList, image, *dc, point.x, point.y, style);
}

bool CImageList::GetIconSize(int& cx, int& cy) const
{
    return m_hImageList && ImageListGetIconSize(m_hImageList, &cx, &cy);
}

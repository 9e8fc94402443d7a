#include "gui/widgets/PicturePart.h"

#include <algorithm>

#include "platform/SelectGuard.h"

void CPicturePart::Set(const CBitmap* picture, const CRect& source)
{
    Reset();
    CSize size = picture != nullptr ? picture->GetSize() : CSize();
    CRect cut(std::clamp(source.left, 0L, size.cx), std::clamp(source.top, 0L, size.cy), 0, 0);
    cut.right = std::clamp(source.right, cut.left, size.cx);
    cut.bottom = std::clamp(source.bottom, cut.top, size.cy);
    if (cut.IsRectEmpty())
        return;
    m_picture = picture;
    m_source = cut;
}

void CPicturePart::SetWhole(const CBitmap* picture)
{
    CSize size = picture != nullptr ? picture->GetSize() : CSize();
    Set(picture, CRect(0, 0, size.cx, size.cy));
}

void CPicturePart::Reset()
{
    m_picture = nullptr;
    m_source = CRect();
}

void CPicturePart::Draw(CDC& target, int x, int y, DWORD rop) const
{
    if (m_picture == nullptr)
        return;
    CDC source;
    if (!source.CreateCompatibleDC(&target))
        return;
    CSelectGuard select(source, m_picture->GetSafeHandle());
    target.BitBlt(x, y, m_source.Width(), m_source.Height(), &source, m_source.left, m_source.top, rop);
}

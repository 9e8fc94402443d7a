// CMemDC2: an off-screen drawing context. Drawing goes into a memory bitmap the size of the rectangle (the
// target's clip box when none is given), in the target's logical coordinates; destruction copies it to the
// target. For a printer the drawing goes straight into the target. Either way the rectangle starts filled with
// the target's background colour.
#pragma once

#include "platform/DC.h"

class CMemDC2 : public CDC {
public:
    explicit CMemDC2(CDC* target, const RECT* rect = nullptr);
    ~CMemDC2() override;

    const CRect& GetRect() const { return m_rect; }

private:
    CDC* m_target;  // not owned
    CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    CRect m_rect;
    bool m_memory;
};

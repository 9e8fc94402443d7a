// CBitmapItem: a part of a skin picture, optionally shaped by a mask. One that takes no input and hosts no other
// item is drawn by its panel (CDrawnItem) and has no window; otherwise it is a window of its own, which is the
// parent of the items that name it with windowid and passes every WM_COMMAND of theirs on to its own parent.
#pragma once

#include "gui/widgets/DrawnItems.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/PicturePart.h"
#include "platform/Bitmap.h"
#include "platform/Wnd.h"

class CBitmapItem : public CWnd, public CDrawnItem {
public:
    CBitmapItem() = default;
    ~CBitmapItem() override = default;

    // Shows the top-left part (rect's size) of the skin picture; nothing for a null picture.
    void SetBitmap(CBitmap* picture, const CRect& rect);
    // The mask (black inside) becomes the window's shape, then SetBitmap.
    void SetBitmapWithMask(CBitmap* mask, CBitmap* picture, const CRect& rect);

    void DrawOn(CDC& dc) const override;
    bool PreTranslateMessage(MSG* msg) override;

    CItemTooltip m_tooltip;
    CPicturePart m_bitmap;

protected:
    void OnPaint() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
};

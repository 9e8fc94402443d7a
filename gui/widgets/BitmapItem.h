// CBitmapItem: a window that shows a part of a skin picture, optionally shaped by a mask. It is the parent of
// the items that name it with windowid, and passes every WM_COMMAND of theirs on to its own parent.
#pragma once

#include "gui/base/GUIItem.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/PicturePart.h"
#include "platform/Bitmap.h"
#include "platform/Wnd.h"

class CBitmapItem : public CWnd, public CGUIItem {
public:
    CBitmapItem() = default;
    ~CBitmapItem() override = default;

    // Shows the top-left part (rect's size) of the skin picture; nothing for a null picture.
    void SetBitmap(CBitmap* picture, const CRect& rect);
    // The mask (black inside) becomes the window's shape, then SetBitmap.
    void SetBitmapWithMask(CBitmap* mask, CBitmap* picture, const CRect& rect);

    bool PreTranslateMessage(MSG* msg) override;

    CItemTooltip m_tooltip;
    CPicturePart m_bitmap;

protected:
    void OnPaint() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
};

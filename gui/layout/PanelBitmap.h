// CPanelBitmap: a panel's background (item id -2) or mask (-3) picture, a copy of the skin picture that the
// panel owns and may delete when its window goes.
#pragma once

#include <memory>

#include "gui/base/GUIItem.h"
#include "platform/Bitmap.h"

class CWnd;

class CPanelBitmap : public CBitmap, public CGUIItem {
public:
    ~CPanelBitmap() override = default;

    // A copy of the whole source picture, made through a DC of parent (the screen's without one); the item
    // fields keep their defaults for the reader to set. Empty for a null source.
    static std::unique_ptr<CPanelBitmap> Build(const CBitmap* source, CWnd* parent);
};

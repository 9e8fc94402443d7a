// CPanelBitmap: a panel's background (item id -2) or mask (-3) picture: the whole skin picture, shared with the
// skin cache. The panel lets go of it when its window goes.
#pragma once

#include <memory>

#include "gui/base/GUIItem.h"
#include "gui/widgets/PicturePart.h"

class CPanelBitmap : public CPicturePart, public CGUIItem {
public:
    ~CPanelBitmap() override = default;

    // The whole source picture; the item fields keep their defaults for the reader to set. Empty for a null
    // source.
    static std::unique_ptr<CPanelBitmap> Build(const CBitmap* source);
};

// CVScrollBarMyMy: the report list's twin of CVScrollBar. It draws also when there is nothing to scroll (the
// thumb then stands at the top), and maps a dragged thumb to a position by its own rule.
#pragma once

#include "gui/widgets/VScrollBar.h"

class CVScrollBarMyMy : public CVScrollBar {
public:
    using CVScrollBar::CVScrollBar;

protected:
    bool DrawsWithoutRange() const override { return true; }
    std::optional<int> TrackPosition(int range) const override;
};

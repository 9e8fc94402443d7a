#include "gui/widgets/FontItem.h"

#include "gui/DrawHelpers.h"

bool CreateDefaultWidgetFont(CFont& font)
{
    return CreateArialBoldFont(14, font);
}

/*
 * Builds mouse and delay events and splices events into lists, clamping positions so that an
 * insert never starts past the end.
 */
#include "gui/base/MacroEvent.h"

#include <algorithm>

MacroEvent MakeMouseEvent(int32_t button, uint8_t edge)
{
    return {MACROEVENT_MOUSE, button, edge};
}

MacroEvent MakeDelayEvent(int32_t milliseconds)
{
    return {MACROEVENT_DELAY, milliseconds, milliseconds};
}

bool InsertMacroEventsAt(MacroEventList& list, size_t n, const MacroEventList& src)
{
    list.insert(list.begin() + static_cast<ptrdiff_t>(std::min(n, list.size())), src.begin(), src.end());
    return true;
}

bool InsertMacroEvent(MacroEventList& list, size_t n, const MacroEvent& e)
{
    list.insert(list.begin() + static_cast<ptrdiff_t>(std::min(n, list.size())), e);
    return true;
}

bool InsertMacroEventsAfter(MacroEventList& list, size_t n, const MacroEventList& src)
{
    // Clamping before the + 1 keeps a huge n from wrapping to 0. An empty list gives 1, which
    // InsertMacroEventsAt clamps back to 0.
    return InsertMacroEventsAt(list, std::min(n, list.size()) + 1, src);
}

void CopyMacroEvents(MacroEventList& dst, const MacroEventList& src)
{
    dst.assign(src.begin(), src.end());
}

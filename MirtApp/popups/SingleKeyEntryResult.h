// What the single-key popup gives back: the key as the key-capture edit shows it and as a key stroke, and the
// caller's own note of the drop-down entry being set.
#pragma once

#include "platform/CString.h"

#include <cstdint>

class CDropdownListItem;

struct SingleKeyEntryResult {
    CString keyText;
    uint16_t scanCode = 0;
    uint16_t virtualKey = 0;
    uint8_t modifiers = 0;                  // KEYFLAG_SHIFT, KEYFLAG_CTRL, KEYFLAG_ALT, KEYFLAG_EXTENDED
    CDropdownListItem* dropdown = nullptr;  // the caller's
    int entryIndex = -1;                    // the caller's

    void ClearKey()
    {
        keyText.Empty();
        scanCode = 0;
        virtualKey = 0;
        modifiers = 0;
    }
};

// The system colours the colour palette draws with, read at start and again when the system's colours change.
// User-interface thread only.
#pragma once

#include <windows.h>

struct PaletteSysColors {
    COLORREF activeCaption = 0;  // the strip under the top row of cells
};

extern PaletteSysColors g_paletteSysColors;

void RefreshPaletteSysColors();

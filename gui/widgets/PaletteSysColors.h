// The system colours and metrics the colour palette draws with, read at start and again when the system's colours
// change (a palette window's WM_SYSCOLORCHANGE). The palette's caption strip takes the active caption colour, its
// raised and sunken frame styles the four 3D colours; the rest is kept for whoever draws a palette in the system's
// look. User-interface thread only.
#pragma once

#include <windows.h>

struct PaletteSysColors {
    COLORREF btnFace = 0;
    COLORREF btnShadow = 0;  // also COLOR_3DSHADOW: the same colour
    COLORREF darkShadow3D = 0;
    COLORREF light3D = 0;
    COLORREF btnHighlight = 0;  // also COLOR_3DHILIGHT: the same colour
    COLORREF btnText = 0;
    COLORREF grayText = 0;
    COLORREF windowFrame = 0;
    COLORREF highlight = 0;
    COLORREF highlightText = 0;
    COLORREF windowText = 0;
    COLORREF activeCaption = 0;  // the strip under the top row of cells
    COLORREF inactiveCaption = 0;
    COLORREF inactiveCaptionText = 0;
    COLORREF background = 0;  // the desktop
    COLORREF hotLight = 0;
    int bitsPerPixel = 0;  // of the screen
    int cxEdge = 0;
    int cyEdge = 0;
    int cxBorder = 0;
    int cxScreen = 0;
    int cyScreen = 0;
    int cxVScroll = 0;
    int cxFrame = 0;
    int cyFrame = 0;
    int cxDlgFrame = 0;
};

extern PaletteSysColors g_paletteSysColors;

void RefreshPaletteSysColors();

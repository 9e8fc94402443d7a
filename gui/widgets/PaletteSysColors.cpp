/*
 * Keeps the system colours in a global that is filled during static initialisation and replaced
 * whole by a refresh.
 */
#include "gui/widgets/PaletteSysColors.h"

namespace {

PaletteSysColors ReadPaletteSysColors()
{
    PaletteSysColors colors;
    colors.activeCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
    return colors;
}

}  // namespace

PaletteSysColors g_paletteSysColors = ReadPaletteSysColors();

void RefreshPaletteSysColors()
{
    g_paletteSysColors = ReadPaletteSysColors();
}

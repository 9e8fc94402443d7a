#include "gui/widgets/PaletteSysColors.h"

namespace {

int ScreenBitsPerPixel()
{
    HDC screen = ::GetDC(nullptr);
    if (screen == nullptr)
        return 0;
    int bits = ::GetDeviceCaps(screen, BITSPIXEL);
    ::ReleaseDC(nullptr, screen);
    return bits;
}

PaletteSysColors ReadPaletteSysColors()
{
    PaletteSysColors colors;
    colors.btnFace = ::GetSysColor(COLOR_BTNFACE);
    colors.btnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    colors.darkShadow3D = ::GetSysColor(COLOR_3DDKSHADOW);
    colors.light3D = ::GetSysColor(COLOR_3DLIGHT);
    colors.btnHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    colors.btnText = ::GetSysColor(COLOR_BTNTEXT);
    colors.grayText = ::GetSysColor(COLOR_GRAYTEXT);
    colors.windowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    colors.highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    colors.highlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    colors.windowText = ::GetSysColor(COLOR_WINDOWTEXT);
    colors.activeCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
    colors.inactiveCaption = ::GetSysColor(COLOR_INACTIVECAPTION);
    colors.inactiveCaptionText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    colors.background = ::GetSysColor(COLOR_BACKGROUND);
    colors.hotLight = ::GetSysColor(COLOR_HOTLIGHT);
    colors.bitsPerPixel = ScreenBitsPerPixel();
    colors.cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    colors.cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    colors.cxBorder = ::GetSystemMetrics(SM_CXBORDER);
    colors.cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    colors.cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    colors.cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    colors.cxFrame = ::GetSystemMetrics(SM_CXFRAME);
    colors.cyFrame = ::GetSystemMetrics(SM_CYFRAME);
    colors.cxDlgFrame = ::GetSystemMetrics(SM_CXDLGFRAME);
    return colors;
}

}  // namespace

PaletteSysColors g_paletteSysColors = ReadPaletteSysColors();

void RefreshPaletteSysColors()
{
    g_paletteSysColors = ReadPaletteSysColors();
}

/*
 * Reaches comctl32.dll through a table of function pointers that is filled on the first call and
 * shared by every wrapper here. Each wrapper tests its own pointer before the call, so one missing
 * function disables that wrapper alone. EnsureCommonControls also keeps a process-wide set of the
 * class flags that were registered, and so skips repeated system calls.
 */
#include "platform/CommonControls.h"

#include <atomic>

#include "platform/Log.h"
#include "platform/SystemLibrary.h"

namespace {

// The functions of the DLL, found when first needed; null where one is missing.
struct CommonControlFunctions {
    // Must stay the first member: members are initialised in declaration order, and each pointer
    // below is looked up through library.
    CSystemLibrary library{L"comctl32.dll"};
    decltype(&::InitCommonControlsEx) initControls = library.Find<decltype(initControls)>("InitCommonControlsEx");
    decltype(&::ImageList_Create) create = library.Find<decltype(create)>("ImageList_Create");
    decltype(&::ImageList_Destroy) destroy = library.Find<decltype(destroy)>("ImageList_Destroy");
    decltype(&::ImageList_Add) add = library.Find<decltype(add)>("ImageList_Add");
    decltype(&::ImageList_GetImageCount) imageCount = library.Find<decltype(imageCount)>("ImageList_GetImageCount");
    decltype(&::ImageList_GetIconSize) iconSize = library.Find<decltype(iconSize)>("ImageList_GetIconSize");
    decltype(&::ImageList_Draw) draw = library.Find<decltype(draw)>("ImageList_Draw");
    decltype(&::ImageList_DrawEx) drawEx = library.Find<decltype(drawEx)>("ImageList_DrawEx");
    decltype(&::InitializeFlatSB) initFlatBars = library.Find<decltype(initFlatBars)>("InitializeFlatSB");
    decltype(&::FlatSB_EnableScrollBar) enableFlatBar = library.Find<decltype(enableFlatBar)>("FlatSB_EnableScrollBar");
};

const CommonControlFunctions& Functions()
{
    // A local static is built once, on the first call, even when several threads arrive together;
    // the others wait for it.
    static const CommonControlFunctions functions;
    return functions;
}

// The ICC_ flags registered so far: later creations of the same controls skip the call.
std::atomic<DWORD> g_registeredClasses{0};

}  // namespace

bool EnsureCommonControls(DWORD classes)
{
    // All requested bits must be present, not just some. With 0x5 registered, a request for 0x4
    // returns here, while 0x6 leaves only 0x4 after the mask and goes on to the system call.
    if ((g_registeredClasses.load() & classes) == classes)
        return true;
    INITCOMMONCONTROLSEX controls{sizeof(controls), classes};
    if (Functions().initControls == nullptr || !Functions().initControls(&controls)) {
        LogMessage(L"comctl32.dll: the classes 0x%lx are not registered", classes);
        return false;
    }
    // Recorded only after success, so a failed request is tried again next time. The atomic OR
    // keeps flags that another thread adds at the same moment.
    g_registeredClasses.fetch_or(classes);
    return true;
}

HIMAGELIST ImageListCreate(int cx, int cy, UINT flags, int initial, int grow)
{
    return Functions().create != nullptr ? Functions().create(cx, cy, flags, initial, grow) : nullptr;
}

bool ImageListDestroy(HIMAGELIST list)
{
    return Functions().destroy != nullptr && Functions().destroy(list);
}

int ImageListAdd(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    // The failure value is -1 because 0 is the index of the first image.
    return Functions().add != nullptr ? Functions().add(list, image, mask) : -1;
}

int ImageListGetImageCount(HIMAGELIST list)
{
    // A result of 0 does not tell an empty list from a missing function.
    return Functions().imageCount != nullptr ? Functions().imageCount(list) : 0;
}

bool ImageListGetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    return Functions().iconSize != nullptr && Functions().iconSize(list, cx, cy);
}

bool ImageListDraw(HIMAGELIST list, int image, HDC dc, int x, int y, UINT style)
{
    return Functions().draw != nullptr && Functions().draw(list, image, dc, x, y, style);
}

bool ImageListDrawEx(HIMAGELIST list, int image, HDC dc, int x, int y, int cx, int cy, COLORREF back, COLORREF fore,
                     UINT style)
{
    return Functions().drawEx != nullptr && Functions().drawEx(list, image, dc, x, y, cx, cy, back, fore, style);
}

bool InitializeFlatScrollBars(HWND window)
{
    return Functions().initFlatBars != nullptr && Functions().initFlatBars(window);
}

bool EnableFlatScrollBar(HWND window, int bar, UINT arrows)
{
    return Functions().enableFlatBar != nullptr && Functions().enableFlatBar(window, bar, arrows);
}

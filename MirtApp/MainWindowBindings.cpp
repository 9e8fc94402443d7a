#include "MirtApp/MainWindowBindings.h"

#include "gui/base/ItemIdTable.h"

#define BIND(collection, name, type)                                                                                   \
    ItemBinding                                                                                                        \
    {                                                                                                                  \
        collection, ItemIdOf(L"" #name), type                                                                          \
    }

const std::array<ItemBinding, 22> kFrameBindings = {
    BIND(COLL_MAIN, BUTTON_ASSIGNBUTTONS, GUITYPE_BUTTON),
    BIND(COLL_MAIN, BUTTON_ADJUSTPERFORMANCE, GUITYPE_BUTTON),
    BIND(COLL_MAIN, BUTTON_MANAGEPROFILES, GUITYPE_BUTTON),
    BIND(COLL_MAIN, BUTTON_MANAGEMACROS, GUITYPE_BUTTON),
    BIND(COLL_MAIN, BUTTON_LIGHTINGMAINTENANCE, GUITYPE_BUTTON),
    BIND(COLL_MAIN, BUTTON_OK, GUITYPE_BUTTON),
    BIND(COLL_MAIN, BUTTON_CANCEL, GUITYPE_BUTTON),
    BIND(COLL_MAIN, BUTTON_APPLY, GUITYPE_BUTTON),
    BIND(COLL_MAIN, TEXT_FIRMWAREVER, GUITYPE_TEXTITEM),
    BIND(COLL_MAIN, TEXT_DRIVERVER, GUITYPE_TEXTITEM),
    BIND(COLL_MAIN, BITMAP_ICON_VESK, GUITYPE_BITMAPITEM),
    BIND(COLL_MAIN, BITMAP_ICON_VESKDRAV, GUITYPE_BITMAPITEM),
    BIND(COLL_MAIN, BITMAP_ICON_NULL, GUITYPE_BITMAPITEM),
    BIND(COLL_MAIN, BATTERY_LEVEL0, GUITYPE_BITMAPITEM),
    BIND(COLL_MAIN, BATTERY_LEVEL1, GUITYPE_BITMAPITEM),
    BIND(COLL_MAIN, BATTERY_LEVEL2, GUITYPE_BITMAPITEM),
    BIND(COLL_MAIN, BATTERY_LEVEL3, GUITYPE_BITMAPITEM),
    BIND(COLL_MAIN, BITMAP_CONNECTION_WIRED, GUITYPE_BITMAPITEM),
    BIND(COLL_MAIN, BITMAP_CONNECTION_WIRELESS, GUITYPE_BITMAPITEM),
    BIND(COLL_MAIN, PROG_PANEL_ITEM_MAINPAGE, GUITYPE_PROGRESSPANELITEM),
    // the assignment pages' view links, which switch pages as the tabs do
    BIND(COLL_ASSIGN_KEYS, TEXT_TOPVIEW_BUTTON, GUITYPE_TEXTITEM),
    BIND(COLL_ASSIGN_BUTTONS, TEXT_THUMBGRIDVIEW_BUTTON, GUITYPE_TEXTITEM),
};

// Resource ids of the configuration program.
#pragma once

#include "gui/layout/EmptyPopupTemplate.h"

#define IDD_MIRTAPP_DIALOG 102   // the main window, a window of the single-instance class
#define IDD_POPUP 131            // the popups that take their size and shape from their layout files
#define IDR_MAINFRAME 134        // the program's icon, also the single-instance class's
#define IDD_DPISTAGES_POPUP 135  // the sensitivity-stages popup, sized and shaped by its layout file
#define IDD_PREVIEW_POPUP 136    // the profile preview popup, sized and shaped by its layout files

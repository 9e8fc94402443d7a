// Item readers of the on-screen keyboard's keys (KBDKEY in KBDKEYLIST) and of the keyboard-layout settings
// (KBLAYOUT in KBLAYOUTLIST); the protocol is that of ItemReaders.h.
//
// A KBDKEYLIST shares one set of pictures among its keys: its BUTTONBITMAPS child holds SBMN, SBMO, SBMD, SBMDS
// and SBMM pictures of the whole keyboard, and each key takes the part under its own rectangle. Without
// BUTTONBITMAPS no key of the list is read. The list's windowid (a BITMAPITEM) becomes the keys' parent; the
// window the layout is loaded into stays their owner.
#pragma once

#include <memory>
#include <optional>

#include <pugixml.hpp>

#include "gui/widgets/SkinRecords.h"

class CGUIItems;
class CKeyboardKeyItem;
class CKeyboardLayoutSetting;
class CWnd;

// The BUTTONBITMAPS child of a KBDKEYLIST, its children named without regard to case; none without it. A missing
// picture leaves its state empty.
std::optional<StateBitmaps> ReadKeyboardPictures(pugi::xml_node list);

std::unique_ptr<CKeyboardKeyItem> CreateKeyboardKeyItem(pugi::xml_node element, CWnd* parent, const CGUIItems* items,
                                                        const StateBitmaps& pictures, CWnd* owner);
std::unique_ptr<CKeyboardLayoutSetting> CreateKeyboardLayoutSetting(pugi::xml_node element, CWnd* parent);

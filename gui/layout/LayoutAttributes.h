// The attributes and child elements that many layout item elements share, read the same way wherever they occur.
//
// Names of elements and attributes match exactly (letter case included). Values are UTF-8; integers are read
// like atoi (white space, a sign, digits; 0 when absent or no number), clamped to the int range. Where the
// current language (g_pLangTable) overrides a value for the item id, the override wins as each reader says.
// Pictures are pointers into the skin cache: shared, never owned, never drawn into.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "gui/base/GUIItem.h"
#include "gui/layout/LayoutRecords.h"
#include "gui/widgets/SkinRecords.h"
#include "gui/widgets/WidgetText.h"
#include "platform/Bitmap.h"
#include "platform/Geometry.h"

class CFontItem;
class CGUIItems;
class CWnd;

// `name` through the item-id table, without regard to case; -1 when absent or unknown.
int ReadItemId(pugi::xml_node element);

// Attribute text as a wide string; empty when absent.
std::wstring ReadText(const char* attribute, pugi::xml_node element);
int ReadInt(const char* attribute, pugi::xml_node element, int whenAbsent = 0);
// True when the value begins with 1, t, T, y or Y; whenAbsent when there is no such attribute.
bool ReadBool(const char* attribute, pugi::xml_node element, bool whenAbsent);

// The RECT child as written: right and bottom are width and height. (0, 0, 0, 0) without a RECT child.
CRect ReadRect(pugi::xml_node element);
// ReadRect, replaced by the current language's rectangle override of the item when there is one.
CRect ReadItemRect(int itemId, pugi::xml_node element);

// `fontid`: the first item of that id in items when it is a FONT item; else null. With languageOverride, a
// language override named "fontid" names the font instead (no remap then); otherwise the id goes through the
// language's font remap.
CFontItem* ReadFontId(int itemId, pugi::xml_node element, const CGUIItems& items, bool languageOverride = true);

// A colour attribute names a colour of the colour table (0xFFFFFFFF when the name is unknown). Returns whether
// the attribute is present; out is left alone when it is not.
bool ReadColor(const char* attribute, pugi::xml_node element, COLORREF& out);

// A child element whose text names a picture in "skins\"; null when the child, its text or the file is missing.
CBitmap* ReadBitmap(const char* child, pugi::xml_node element);
// ReadBitmap, except that a language override of that child's name for the item names the picture instead
// (also when that picture is missing).
CBitmap* ReadItemBitmap(int itemId, const char* child, pugi::xml_node element);

// SBMN, SBMO, SBMD, SBMDS, SBMM and the item rectangle of an element. With itemOverrides the bitmaps take the
// language's overrides for itemId; the rectangle always takes the rectangle override.
StateBitmaps ReadStateBitmaps(int itemId, pugi::xml_node element, bool itemOverrides);
// A BMPINFO child: its own `name` gives the id for the rectangle override; no bitmap overrides. Counts (the
// result has a value) only when its SBMN gives a picture.
std::optional<StateBitmaps> ReadBmpInfo(pugi::xml_node element);

// `tooltip` (a language key) with `ttprefix`; no value when there is no tooltip attribute.
std::optional<TooltipInfo> ReadTooltip(pugi::xml_node element);
// `caps` (or the language's "caps" override): 'U' upper, 'L' lower, anything else unchanged.
CapsMode ReadCaps(int itemId, pugi::xml_node element);
// `justify`: 'C', 'R', else 'L'.
wchar_t ReadJustify(pugi::xml_node element);
// `multiline` (or the language's "multiline" override): true only when its integer is 1.
bool ReadMultiline(int itemId, pugi::xml_node element);
// `ttpos`: 'R', 'T', 'B' (letter case matters), else 'L'.
wchar_t ReadTooltipPosition(pugi::xml_node element);
// `multiplier`: 1 when absent.
int ReadMultiplier(pugi::xml_node element);

// `windowid`: the window of the named item when it is a BITMAPITEM already in items; else the fallback.
CWnd* ReadLinkedItem(pugi::xml_node element, const CGUIItems& items, CWnd* fallback);
// `trackid`: the named item of items when it is of the required type; else null.
CGUIItem* ReadTrackId(pugi::xml_node element, const CGUIItems& items, EGUIItemType required);

// A VSCROLL child; all pictures null and width 0 unless it has a thumb picture.
VScrollSkin ReadVScroll(pugi::xml_node element);
// A FILLINFO child; a value only when its RECT has width + height not 0. fillColorPresent tells whether
// `fillclr` was given.
std::optional<FillInfo> ReadFillInfo(pugi::xml_node element, bool* fillColorPresent = nullptr);
// A TEXTINFO element; a value only with a `name` and a RECT child.
std::optional<TextInfo> ReadTextInfo(pugi::xml_node element, const CGUIItems& items);

// Item readers of the basic skin pieces: each turns one layout element into one item, or gives null (the element
// is skipped, nothing is reported) when its `name` is not in the item-id table or the object cannot be made.
//
// Protocol: id from `name`; the values the window needs; the object; the rectangle and the window as a child of
// parent (a window that cannot be made leaves the item without a window: it is still returned, and the later
// steps skip what needs the window); the remaining attributes; the item part {id, type, window, parent}.
// An absent attribute leaves the widget's own default. items are the items of the same load so far, which
// fontid, windowid and checkboxid name; without them (null) no link is made.
#pragma once

#include <windows.h>

#include <memory>

#include <pugixml.hpp>

#include "gui/base/GUIItem.h"

class CAVIButton;
class CBitmapBtn;
class CBitmapItem;
class CBitmapWindow;
class CFontItem;
class CGUIItems;
class CTextItem;
class CItemTooltip;
class CWnd;

std::unique_ptr<CBitmapBtn> CreateBitmapBtn(pugi::xml_node element, CWnd* parent, const CGUIItems* items);
std::unique_ptr<CAVIButton> CreateAVIButton(pugi::xml_node element, CWnd* parent);
std::unique_ptr<CTextItem> CreateTextItem(pugi::xml_node element, CWnd* parent, const CGUIItems* items);
std::unique_ptr<CBitmapItem> CreateBitmapItem(pugi::xml_node element, CWnd* parent);
std::unique_ptr<CBitmapWindow> CreateBitmapWindow(pugi::xml_node element, CWnd* parent, const CGUIItems* items);
std::unique_ptr<CFontItem> CreateFontItem(pugi::xml_node element, CWnd* parent);

// BACKGROUND or MASK under a GUIPANEL root: the child's text names a picture; the panel bitmap (id -2 for
// BACKGROUND, -3 for MASK) is appended to items. False, appending nothing, without the child or its picture.
bool CreatePanelBitmap(pugi::xml_node root, const char* child, CGUIItems& items, CWnd* parent);

// Steps the item readers share.
// The window style of skin buttons and keys before justify (WS_CHILD is added at creation).
constexpr DWORD BUTTON_STYLE = WS_VISIBLE | BS_MULTILINE | BS_VCENTER | BS_OWNERDRAW;  // 0x10002C0B
// DT_CENTER for 'C', DT_RIGHT for 'R', else DT_LEFT.
UINT JustifyFormat(wchar_t justify);
// BS_CENTER for 'C', BS_RIGHT for 'R', else BS_LEFT.
DWORD JustifyButtonStyle(wchar_t justify);
// The item part {id, type, window, parent} that every reader sets last.
void SetItemPart(CGUIItem& item, int id, EGUIItemType type, HWND window, CWnd* parent);
// `tooltip`: SetItemTooltip with its text when present.
void ApplyTooltip(pugi::xml_node element, CItemTooltip& tooltip, CWnd& item);
// `fontid`: the font is given to the window and kept for drawing; null without items or such a font.
CFontItem* ApplyFont(int id, pugi::xml_node element, const CGUIItems* items, CWnd& window);

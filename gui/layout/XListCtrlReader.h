// The item reader of LISTCTRL (the report list), in LISTLIST. Protocol as in ItemReaders.h; the whole element
// is skipped (and what it had built destroyed) when it has no LISTCOLUMN or any of its columns is unusable.
//
// <LISTCTRL name="LIST_PROFILELIST" bdrwidth="1" fontid="FONT_ARIAL12" fontclr="..." backclr="..." ...>
//   <RECT .../>  <VSCROLL>...</VSCROLL>  <LISTHDR backclr="..." fontclr="..."/>  <BMPINFO name="...">...</BMPINFO>
//   <LISTCOLUMN name="LCITEM_AUTOSWITCH" type="CHECKBOX" width="40" exclusive="0" tooltip="$...">
//     $Title <SBMN>box.bmp</SBMN><SBMD>box_checked.bmp</SBMD><SBMM>box_mask.bmp</SBMM></LISTCOLUMN>
// </LISTCTRL>
//
// The RECT's width is replaced by what the columns, the border and the scroll bar need.
#pragma once

#include <memory>

#include <pugixml.hpp>

class CGUIItems;
class CWnd;
class CXListCtrl;

std::unique_ptr<CXListCtrl> CreateXListCtrl(pugi::xml_node element, CWnd* parent, const CGUIItems* items);

// The LANG element of "Language.xml": one language's text file and its layout overrides.
//
//   <LANG name="LANGUAGE_DEFAULT" file="English.txt">
//     <LANGFONT fontsearch="FONT_ARIAL12" fontreplace="FONT_ARIAL14"/>       font remap, both names known
//     <LANGOVERRIDECOL name="LCITEM_PROFILENAME" width="120"/>                 column override, two attributes
//     <LANGOVERRIDE name="BUTTON_OK" caps="U"/>                                item override, two attributes
//     <LANGOVERRIDE name="BUTTON_OK"><RECT left=".." top=".." right=".." bottom=".."/></LANGOVERRIDE>
//     <LANGOVERRIDE name="BUTTON_OK"><SBMN>ok_fr.bmp</SBMN></LANGOVERRIDE>    picture overrides (no RECT)
//   </LANG>
// LANGFONT elements are read first, then LANGOVERRIDECOL, then LANGOVERRIDE, each in file order; an element of
// another shape adds nothing.
#pragma once

#include <memory>

#include <pugixml.hpp>

class CLangTable;
class CWnd;

// Null when `name` is no item name or the text file (from "lang\", name trimmed) cannot be read; a readable
// file without pairs still makes a table.
std::unique_ptr<CLangTable> CreateLangTable(pugi::xml_node element, CWnd* parent);

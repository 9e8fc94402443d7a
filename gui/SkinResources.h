// The skin resource cache: every picture, bitmap, font, language text file and binary data file of the program
// folder is loaded once and shared by all windows. A missing or broken file is tried once; later requests get
// the same entry, without data. Entries live until FreeSkinResources at exit. Any thread may ask for an entry (a
// thread that asks for one still loading on another waits for it); what an entry holds is not changed after it
// is returned, apart from a picture's shapes, which are added as they are first asked for (on any thread).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"

enum SkinResourceKind {
    SKINRES_PICTURE = 0,   // "skins\", loaded through OLE into a CBitmap
    SKINRES_BITMAP = 1,    // "skins\", LoadImage as a DIB section; the handle stays until the program ends
    SKINRES_FONT = 4,      // "fonts\", added for the program's run, removed at exit
    SKINRES_LANGTEXT = 5,  // "lang\", the whole file
    SKINRES_BINARY = 6,    // "bin\", the whole file
};

// The window shape of one part of a cached picture used as a mask; the region is the entry's.
struct SkinShape {
    RECT part;
    HRGN region;  // null when none could be built
};

struct SkinResource {
    SkinResource() = default;
    SkinResource(const SkinResource&) = delete;
    SkinResource& operator=(const SkinResource&) = delete;
    ~SkinResource();

    bool HasData() const;

    std::wstring name;  // as asked for
    std::wstring path;  // g_szAppDir + folder + name
    int kind = SKINRES_PICTURE;
    int size = 0;  // kinds 5 and 6: the bytes read

    std::unique_ptr<CBitmap> picture;  // kind 0
    HBITMAP bitmap = nullptr;          // kind 1
    int fontCount = 0;                 // kind 4: what AddFontResource reported
    std::vector<uint8_t> bytes;        // kinds 5 and 6: size bytes, then two zero bytes as a guard
    std::vector<SkinShape> shapes;     // kind 0: the shapes built from parts of the picture (GetSkinShape)
};

// The first entry of that kind whose name equals name without regard to case, created and loaded when there is
// none (whether or not loading works). Never null.
SkinResource* GetSkinResource(std::wstring_view name, int kind);
// The size of the first entry of any kind with that name; 0 when there is none.
int GetSkinResourceSize(std::wstring_view name);
// How many entries the cache holds, loaded or not.
size_t SkinResourceCount();

// Layout files give names in UTF-8; white space around them is ignored.
CBitmap* GetSkinPicture(std::string_view utf8Name);
HBITMAP GetSkinBitmap(std::string_view utf8Name);
std::span<const uint8_t> GetSkinLangText(std::string_view utf8Name);  // empty when nothing was read
// The name is used as given.
std::span<const uint8_t> GetSkinBinary(std::wstring_view name);

// The shape of the part of a cached picture used as a mask (every pixel that is not pure white is inside), built
// on the first request for that picture and part and kept with the picture. The region stays the cache's: a window
// is given a copy (SetWindowRgn takes what it is given). Null for a picture that is not the cache's, or a part
// whose shape cannot be built.
HRGN GetSkinShape(const CBitmap* mask, const RECT& part);

// Waits for loads in progress on other threads, then frees every entry.
void FreeSkinResources();

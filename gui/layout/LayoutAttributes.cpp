/*
 * Turns the attributes and children of one layout element into values, rectangles, pictures and
 * small records. The readers of integers, colours, rectangles and pictures are the base, and the
 * readers of button states, scroll bars, fills and texts are put together from them. Where a
 * language may replace a value, g_pLangTable is asked first and the element second. Fonts, windows
 * and tracked items are looked up in the items passed in, so a link target must already be there.
 * Nothing is reported: absent or unusable input ends as a default, a null or no value.
 */
#include "gui/layout/LayoutAttributes.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "gui/GUIItems.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/SkinResources.h"
#include "gui/widgets/BitmapItem.h"
#include "gui/widgets/FontItem.h"

namespace {

// Integers of layout files: atoi's reading, but an overlong number is clamped rather than undefined.
int ParseInt(const char* text)
{
    if (text == nullptr)
        return 0;
    // long is 32 bits on Windows, so long long is needed to see an overlong number before
    // clamping: "99999999999" gives 2147483647, "12px" gives 12.
    long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// left, top, width, height -> a rectangle; the sums cannot overflow.
CRect RectFromSize(long long left, long long top, long long width, long long height)
{
    // The sums are formed in 64 bits and clamped afterwards: left 10 with width 100 gives right
    // 110, while left 2147483647 with width 10 keeps right at 2147483647.
    return CRect(ClampToInt(left), ClampToInt(top), ClampToInt(left + width), ClampToInt(top + height));
}

const wchar_t* FindLanguageOverride(int itemId, std::wstring_view name)
{
    // Null stands both for no current language and for no override, so callers need only one test.
    return g_pLangTable != nullptr ? g_pLangTable->FindOverride(itemId, name) : nullptr;
}

int BitmapWidth(const CBitmap* bitmap)
{
    return bitmap != nullptr ? bitmap->GetSize().cx : 0;
}

}  // namespace

int ReadItemId(pugi::xml_node element)
{
    pugi::xml_attribute name = element.attribute("name");
    return name ? GetItemIdByName(pugi::as_wide(name.value())) : -1;
}

std::wstring ReadText(const char* attribute, pugi::xml_node element)
{
    return pugi::as_wide(element.attribute(attribute).value());
}

int ReadInt(const char* attribute, pugi::xml_node element, int whenAbsent)
{
    pugi::xml_attribute value = element.attribute(attribute);
    // whenAbsent stands in only for a missing attribute; one that is present but empty or not a
    // number gives 0.
    return value ? ParseInt(value.value()) : whenAbsent;
}

bool ReadBool(const char* attribute, pugi::xml_node element, bool whenAbsent)
{
    pugi::xml_attribute value = element.attribute(attribute);
    if (!value)
        return whenAbsent;
    // An empty value has the terminator as its first character and so reads as false, even when
    // whenAbsent is true.
    switch (value.value()[0]) {
    case '1':
    case 't':
    case 'T':
    case 'y':
    case 'Y': return true;
    default: return false;
    }
}

CRect ReadRect(pugi::xml_node element)
{
    pugi::xml_node rect = element.child("RECT");
    if (!rect)
        return CRect();
    return RectFromSize(ReadInt("left", rect), ReadInt("top", rect), ReadInt("right", rect), ReadInt("bottom", rect));
}

CRect ReadItemRect(int itemId, pugi::xml_node element)
{
    // The override replaces the whole rectangle, also for an element without a RECT; its four
    // numbers are left, top, width and height too.
    if (g_pLangTable != nullptr)
        if (const LangRect* rect = g_pLangTable->FindRectOverride(itemId))
            return RectFromSize((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]);
    return ReadRect(element);
}

CFontItem* ReadFontId(int itemId, pugi::xml_node element, const CGUIItems& items, bool languageOverride)
{
    pugi::xml_attribute attribute = element.attribute("fontid");
    int fontId = attribute ? GetItemIdByName(pugi::as_wide(attribute.value())) : -1;
    const wchar_t* replacement = languageOverride ? FindLanguageOverride(itemId, L"fontid") : nullptr;
    if (replacement != nullptr) {
        int replacementId = GetItemIdByName(replacement);
        // An override naming an unknown font leaves the element's own font in force, and without
        // the remap, which belongs to the other branch.
        if (replacementId != -1)
            fontId = replacementId;
    } else {
        fontId = GetLanguageFontId(fontId);
    }
    CGUIItem* font = items.FindTypedItem(fontId, GUITYPE_FONT);
    return font != nullptr ? static_cast<CFontItem*>(font) : nullptr;
}

bool ReadColor(const char* attribute, pugi::xml_node element, COLORREF& out)
{
    pugi::xml_attribute value = element.attribute(attribute);
    if (!value)
        return false;
    // A present attribute overwrites out even when its colour name is unknown; a caller's default
    // survives only when the attribute is absent.
    out = GetColorByName(pugi::as_wide(value.value()));
    return true;
}

CBitmap* ReadBitmap(const char* child, pugi::xml_node element)
{
    pugi::xml_node node = element.child(child);
    if (!node)
        return nullptr;
    std::string_view name = node.text().get();
    // Text of white space alone counts as no name, so the skin cache is not asked for a blank
    // file.
    if (name.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return nullptr;
    return GetSkinPicture(name);
}

CBitmap* ReadItemBitmap(int itemId, const char* child, pugi::xml_node element)
{
    // The override is asked before the child is looked for, so a language can give a picture to an
    // element that has no such child.
    if (const wchar_t* replacement = FindLanguageOverride(itemId, pugi::as_wide(child)))
        return GetSkinPicture(pugi::as_utf8(replacement));
    return ReadBitmap(child, element);
}

StateBitmaps ReadStateBitmaps(int itemId, pugi::xml_node element, bool itemOverrides)
{
    auto read = [&](const char* child) {
        return itemOverrides ? ReadItemBitmap(itemId, child, element) : ReadBitmap(child, element);
    };
    StateBitmaps bitmaps;
    bitmaps.normal = read("SBMN");
    bitmaps.over = read("SBMO");
    bitmaps.down = read("SBMD");
    bitmaps.disabled = read("SBMDS");
    bitmaps.mask = read("SBMM");
    bitmaps.rect = ReadItemRect(itemId, element);
    return bitmaps;
}

std::optional<StateBitmaps> ReadBmpInfo(pugi::xml_node element)
{
    pugi::xml_node info = element.child("BMPINFO");
    if (!info)
        return std::nullopt;
    // The id comes from the BMPINFO itself, not from the element around it, and serves only the
    // rectangle override.
    StateBitmaps bitmaps = ReadStateBitmaps(ReadItemId(info), info, false);
    if (bitmaps.normal == nullptr)
        return std::nullopt;
    return bitmaps;
}

std::optional<TooltipInfo> ReadTooltip(pugi::xml_node element)
{
    // Presence decides, not content: tooltip="" still gives a record, with an empty key.
    if (!element.attribute("tooltip"))
        return std::nullopt;
    return TooltipInfo{ReadText("tooltip", element), ReadText("ttprefix", element)};
}

CapsMode ReadCaps(int itemId, pugi::xml_node element)
{
    std::wstring value;
    // An override wins even when it is empty; the element's own caps is then not consulted and the
    // text stays unchanged.
    if (const wchar_t* replacement = FindLanguageOverride(itemId, L"caps"))
        value = replacement;
    else
        value = ReadText("caps", element);
    if (value.empty())
        return CAPS_NONE;
    // Only the first letter counts, and its case matters: "Upper" gives CAPS_UPPER, "upper" gives
    // CAPS_NONE.
    return value[0] == L'U' ? CAPS_UPPER : value[0] == L'L' ? CAPS_LOWER : CAPS_NONE;
}

wchar_t ReadJustify(pugi::xml_node element)
{
    // pugixml gives an empty string, not null, for a missing attribute, so taking the first
    // character is valid and falls through to L.
    char first = element.attribute("justify").value()[0];
    return first == 'C' ? L'C' : first == 'R' ? L'R' : L'L';
}

bool ReadMultiline(int itemId, pugi::xml_node element)
{
    // The override decides alone: "0" turns off a multiline="1" of the element.
    if (const wchar_t* replacement = FindLanguageOverride(itemId, L"multiline"))
        return ParseInt(pugi::as_utf8(replacement).c_str()) == 1;
    return ReadInt("multiline", element) == 1;
}

wchar_t ReadTooltipPosition(pugi::xml_node element)
{
    char first = element.attribute("ttpos").value()[0];
    return first == 'R' || first == 'T' || first == 'B' ? static_cast<wchar_t>(first) : L'L';
}

int ReadMultiplier(pugi::xml_node element)
{
    return ReadInt("multiplier", element, 1);
}

CWnd* ReadLinkedItem(pugi::xml_node element, const CGUIItems& items, CWnd* fallback)
{
    pugi::xml_attribute link = element.attribute("windowid");
    if (!link)
        return fallback;
    CGUIItem* item = items.FindTypedItem(GetItemIdByName(pugi::as_wide(link.value())), GUITYPE_BITMAPITEM);
    // A bitmap whose window could not be made hosts nothing.
    if (item == nullptr || !item->HasWindow())
        return fallback;
    // The type asked of FindTypedItem is what permits this cast; change both together.
    return static_cast<CBitmapItem*>(item);
}

CGUIItem* ReadTrackId(pugi::xml_node element, const CGUIItems& items, EGUIItemType required)
{
    pugi::xml_attribute link = element.attribute("trackid");
    return link ? items.FindTypedItem(GetItemIdByName(pugi::as_wide(link.value())), required) : nullptr;
}

VScrollSkin ReadVScroll(pugi::xml_node element)
{
    pugi::xml_node scroll = element.child("VSCROLL");
    VScrollSkin skin;
    if (!scroll)
        return skin;
    // The thumb is read first because it decides: without it the skin is returned as constructed,
    // whatever other pictures are named.
    skin.thumb = ReadBitmap("VSBMP_TMB", scroll);
    if (skin.thumb == nullptr)
        return skin;
    skin.top = ReadBitmap("VSBMP_TOP", scroll);
    skin.bottom = ReadBitmap("VSBMP_BOT", scroll);
    skin.arrowUp = ReadBitmap("VSBMP_AUP", scroll);
    skin.arrowDown = ReadBitmap("VSBMP_ADN", scroll);
    skin.track = ReadBitmap("VSBMP_SPN", scroll);
    skin.borderWidth = ReadInt("bdrwidth", scroll);
    int widest = 0;
    // The bar is as wide as its widest picture plus the border: pictures 16 and 18 wide with
    // bdrwidth 2 give 20. A missing picture counts as 0.
    for (const CBitmap* bitmap : {skin.top, skin.bottom, skin.arrowUp, skin.arrowDown, skin.track, skin.thumb})
        widest = std::max(widest, BitmapWidth(bitmap));
    skin.width = ClampToInt(static_cast<long long>(widest) + skin.borderWidth);
    return skin;
}

std::optional<FillInfo> ReadFillInfo(pugi::xml_node element, bool* fillColorPresent)
{
    pugi::xml_node fill = element.child("FILLINFO");
    if (!fill || !fill.child("RECT"))
        return std::nullopt;
    FillInfo info;
    info.rect = ReadRect(fill);
    // Only the sum is tested, so a rectangle 0 wide and 20 high still counts.
    if (static_cast<long long>(info.rect.Width()) + info.rect.Height() == 0)
        return std::nullopt;
    bool present = ReadColor("fillclr", fill, info.fillColor);
    ReadColor("backclr", fill, info.backColor);
    // Written only when a record is returned; on the earlier exits the caller's variable keeps its
    // value.
    if (fillColorPresent != nullptr)
        *fillColorPresent = present;
    return info;
}

std::optional<TextInfo> ReadTextInfo(pugi::xml_node element, const CGUIItems& items)
{
    if (!element.attribute("name") || !element.child("RECT"))
        return std::nullopt;
    TextInfo info;
    info.name = ReadText("name", element);
    info.rect = ReadRect(element);
    ReadColor("fontclr", element, info.fontColor);
    ReadColor("backclr", element, info.backColor);
    // With overrides off the id -1 is not used for a lookup, but the language's font remap still
    // applies.
    info.font = ReadFontId(-1, element, items, false);
    info.textKey = ReadText("textkey", element);
    return info;
}

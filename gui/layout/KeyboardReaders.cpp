/*
 * Builds the keys of the on-screen keyboard and the keyboard-layout settings. ReadKeyboardPictures
 * collects one set of state pictures for a key list, and CreateKeyboardKeyItem receives that set
 * for each key and adds font, caption, tooltip and key definition. Definitions come from the
 * global g_keyboardDef, so it must be filled before the keys are read; a key whose name is not
 * found there is still made, without a definition.
 */
#include "gui/layout/KeyboardReaders.h"

#include <array>
#include <string>

#include "gui/layout/ItemReaders.h"
#include "gui/base/KeyboardDef.h"
#include "gui/KeyboardLayoutSetting.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/base/NoCase.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/KeyboardKeyItem.h"

namespace {

// A key's caption format: like a button's, but a multi-line caption is centred vertically too.
UINT KeyCaptionFormat(wchar_t justify, bool multiline)
{
    // For justify 'C' a multi-line key gets 0x12015 where a button gets 0x12011; the single-line
    // format, 0x12035, is the same for both.
    return DT_EDITCONTROL | DT_MODIFYSTRING | JustifyFormat(justify) |
           (multiline ? DT_WORDBREAK | DT_VCENTER : DT_VCENTER | DT_WORDBREAK | DT_SINGLELINE);
}

// A key at (100, 40, 140, 80) shows just that area of each state picture. With a rectangle moved
// to the origin, every key would show the keyboard's top left corner.
void ApplyKeyPictures(CKeyboardKeyItem& key, const StateBitmaps& pictures, const CRect& rect)
{
    // The key's own rectangle, not {0, 0, w, h}: the pictures show the whole keyboard.
    if (pictures.mask != nullptr)
        key.SetStateBitmapsWithMask(pictures.mask, pictures.normal, pictures.over, pictures.down, pictures.disabled,
                                    rect);
    else
        key.SetStateBitmaps(pictures.normal, pictures.over, pictures.down, pictures.disabled, rect);
}

// kbddefid: the usable key of that exact name; the look-up adds nothing to the definition.
const KeyDefRecord* NamedKey(pugi::xml_node element)
{
    pugi::xml_attribute name = element.attribute("kbddefid");
    if (!name)
        return nullptr;
    // The record stays the property of g_keyboardDef; the key only points to it.
    const KeyDefRecord* record = g_keyboardDef.FindUsableKey(HashKeyName(pugi::as_wide(name.value())));
    return record != nullptr && !record->name.empty() ? record : nullptr;
}

}  // namespace

std::optional<StateBitmaps> ReadKeyboardPictures(pugi::xml_node list)
{
    pugi::xml_node shared = list.child("BUTTONBITMAPS");
    if (!shared)
        return std::nullopt;
    StateBitmaps pictures;
    // The slots point into the local pictures, so filling a slot fills the result directly.
    const std::array<std::pair<const wchar_t*, CBitmap**>, 5> slots{{
        {L"SBMN", &pictures.normal},
        {L"SBMO", &pictures.over},
        {L"SBMD", &pictures.down},
        {L"SBMDS", &pictures.disabled},
        {L"SBMM", &pictures.mask},
    }};
    for (pugi::xml_node child : shared.children()) {
        std::wstring name = pugi::as_wide(child.name());
        // The first picture that loads takes the slot and later children for it are skipped.
        // ReadBitmap gets the child's own spelling, so "sbmn" is found as well as "SBMN".
        for (const auto& [slot, picture] : slots)
            if (*picture == nullptr && EqualNoCase(name, slot))
                *picture = ReadBitmap(child.name(), shared);
    }
    return pictures;
}

std::unique_ptr<CKeyboardKeyItem> CreateKeyboardKeyItem(pugi::xml_node element, CWnd* parent, const CGUIItems* items,
                                                        const StateBitmaps& pictures, CWnd* owner)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    wchar_t justify = ReadJustify(element);
    bool multiline = ReadMultiline(id, element);
    CRect rect = ReadItemRect(id, element);

    auto key = std::make_unique<CKeyboardKeyItem>();
    (void)key->Create(L"", BUTTON_STYLE | JustifyButtonStyle(justify) | WS_CHILD, rect, parent, 0);
    key->m_textFormat = KeyCaptionFormat(justify, multiline);
    key->m_pFont = ApplyFont(id, element, items, *key);
    ApplyKeyPictures(*key, pictures, rect);
    // The raw attribute is used here, so an empty tooltip still counts as present.
    if (pugi::xml_attribute tooltip = element.attribute("tooltip")) {
        // Kept as the key's name, so the layout's name wins over the keyboard layout's.
        key->m_keyName = pugi::as_wide(tooltip.value()).c_str();
        SetItemTooltip(key->m_keyName, key->m_tooltip, *key);
    }
    if (pugi::xml_attribute caption = element.attribute("caption"))
        key->SetCaption(pugi::as_wide(caption.value()).c_str(), ReadCaps(id, element));
    // Stored before SetKeyDefinition, which takes no argument and has to find the record in the
    // member.
    key->m_pKeyDef = NamedKey(element);
    if (key->m_pKeyDef != nullptr)
        key->SetKeyDefinition();
    // info ends with this statement, so the pointer is good only during the call.
    if (std::optional<StateBitmaps> info = ReadBmpInfo(element))
        key->SetInfoBitmaps(&*info);
    key->SetOwner(owner);
    SetItemPart(*key, id, GUITYPE_KBDKEY, key->m_hWnd, parent);
    return key;
}

std::unique_ptr<CKeyboardLayoutSetting> CreateKeyboardLayoutSetting(pugi::xml_node element, CWnd* parent)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    // Only an unknown name stops the setting from being made; both texts are passed on as read.
    auto setting = std::make_unique<CKeyboardLayoutSetting>(CString(ReadText("kbdlayout", element).c_str()),
                                                            CString(ReadText("kbditems", element).c_str()));
    SetItemPart(*setting, id, GUITYPE_KBLAYOUT, nullptr, parent);
    return setting;
}

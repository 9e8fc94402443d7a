/*
 * Turns layout elements into skin widgets. Each reader resolves the element's id before building
 * anything, then translates the remaining attributes into window styles, DrawText formats and
 * pictures, and passes ownership of the finished widget to its caller. Links are looked up among
 * the items read so far, so a font, check box or parent window must stand earlier in the load than
 * the element that names it. Texts and pictures that can do without a window are registered with
 * the panel's drawn items instead. CreatePanelBitmap differs in that it adds its result to the
 * collection itself.
 */
#include "gui/layout/ItemReaders.h"

#include <algorithm>
#include <cwchar>

#include "gui/GUIItems.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/base/NoCase.h"
#include "gui/layout/PanelBitmap.h"
#include "gui/SkinResources.h"
#include "gui/widgets/AVIButton.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/BitmapItem.h"
#include "gui/widgets/BitmapWindow.h"
#include "gui/widgets/DrawnItems.h"
#include "gui/widgets/FontItem.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/TextItem.h"

namespace {

constexpr DWORD TEXT_STYLE = WS_CHILD | WS_VISIBLE | SS_OWNERDRAW;  // 0x5000000D
constexpr DWORD AVI_STYLE = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;   // 0x5000000B
// Windows made with this value all share it, so a look-up by control id cannot tell them apart;
// the layout id is kept in m_nItemId.
constexpr UINT NO_CONTROL_ID = static_cast<UINT>(-1);

// The text of a child element, white space trimmed; empty when there is none.
CString ChildText(const char* child, pugi::xml_node element)
{
    // A missing child gives a null node whose text is an empty string, so no separate check is
    // needed.
    CString text(pugi::as_wide(element.child(child).text().get()));
    text.Trim();
    return text;
}

// The array index follows the child order: 0 normal, 1 over, 2 down, 3 disabled. A state without
// its child element keeps the colour the button already has.
void ReadCaptionColors(pugi::xml_node element, COLORREF (&colors)[4])
{
    const char* children[] = {"SBMN", "SBMO", "SBMD", "SBMDS"};
    for (size_t i = 0; i < std::size(children); ++i)
        if (pugi::xml_node child = element.child(children[i]))
            ReadColor("fontclr", child, colors[i]);
}

// The check box a text is tied to, or null when the named button is an ordinary one. It depends on
// CreateBitmapBtn having set m_isCheckBox, so the button has to be in items already.
CBitmapBtn* CheckBoxNamed(pugi::xml_node element, const CGUIItems* items)
{
    pugi::xml_attribute link = element.attribute("checkboxid");
    if (!link || items == nullptr)
        return nullptr;
    // The static_cast below rests on this type filter: an object of another class tagged
    // GUITYPE_BUTTON would be misread as a CBitmapBtn.
    CGUIItem* item = items->FindTypedItem(GetItemIdByName(pugi::as_wide(link.value())), GUITYPE_BUTTON);
    auto* button = static_cast<CBitmapBtn*>(item);
    return button != nullptr && button->m_isCheckBox ? button : nullptr;
}

// The panel that draws the item instead of giving it a window: the parent, when it draws window-less items.
CDrawnItemHost* DrawingPanel(CWnd* parent)
{
    // A cross-cast: CWnd and CDrawnItemHost are separate bases of CGUIPanel, so only a run-time
    // cast gets from one to the other. A null parent gives null.
    return dynamic_cast<CDrawnItemHost*>(parent);
}

// Whether an element of the layout names the item as its window (windowid) or its track (trackid): such an item
// needs a window of its own.
bool HostsOtherItems(pugi::xml_node element, int id)
{
    // Searches from the document root rather than among the items read so far, because the
    // elements that name this one may come later in the layout.
    pugi::xml_node naming = element.root().find_node([id](pugi::xml_node node) {
        for (const char* link : {"windowid", "trackid"}) {
            pugi::xml_attribute name = node.attribute(link);
            if (name && GetItemIdByName(pugi::as_wide(name.value())) == id)
                return true;
        }
        return false;
    });
    return !naming.empty();
}

}  // namespace

// DT_LEFT is zero, so left justification adds no bit to a format, whereas BS_LEFT in the style
// counterpart is a real bit.
UINT JustifyFormat(wchar_t justify)
{
    return justify == L'C' ? DT_CENTER : justify == L'R' ? DT_RIGHT : DT_LEFT;
}

DWORD JustifyButtonStyle(wchar_t justify)
{
    return justify == L'C' ? BS_CENTER : justify == L'R' ? BS_RIGHT : BS_LEFT;
}

// Copies the handle as it stands at the call, so readers of windowed items call this after Create.
// Fonts and panel bitmaps pass null.
void SetItemPart(CGUIItem& item, int id, EGUIItemType type, HWND window, CWnd* parent)
{
    item.m_nItemId = id;
    item.m_nItemType = type;
    item.m_hItemWnd = window;
    item.m_pParentWnd = parent;
}

void ApplyTooltip(pugi::xml_node element, CItemTooltip& tooltip, CWnd& item)
{
    if (std::optional<TooltipInfo> tip = ReadTooltip(element))
        SetItemTooltip(tip->text.c_str(), tooltip, item);
}

// fontid: the font is given to the window and kept for drawing.
CFontItem* ApplyFont(int id, pugi::xml_node element, const CGUIItems* items, CWnd& window)
{
    if (items == nullptr)
        return nullptr;
    // The widget keeps this pointer in m_pFont without owning it, so the font item has to live as
    // long as the widget draws.
    CFontItem* font = ReadFontId(id, element, *items);
    // No redraw: the window is new and has not been painted; its first paint uses the font.
    if (font != nullptr && window.m_hWnd != nullptr)
        window.SetFont(*font, false);
    // Returned even when there was no window to give it to, so an item without one can still draw
    // with the font.
    return font;
}

std::unique_ptr<CBitmapBtn> CreateBitmapBtn(pugi::xml_node element, CWnd* parent, const CGUIItems* items)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    StateBitmaps bitmaps = ReadStateBitmaps(id, element, true);
    wchar_t justify = ReadJustify(element);
    bool multiline = ReadMultiline(id, element);
    DWORD style = BUTTON_STYLE | JustifyButtonStyle(justify);
    // DrawText honours DT_VCENTER only together with DT_SINGLELINE, so a multi-line caption goes
    // without it. For justify 'C' a single-line caption gets 0x12035 and a multi-line one 0x12011.
    UINT format = DT_EDITCONTROL | DT_MODIFYSTRING | JustifyFormat(justify) |
                  (multiline ? DT_WORDBREAK : DT_VCENTER | DT_WORDBREAK | DT_SINGLELINE);
    // From here on parent may be another item's window; both the creation and the recorded
    // m_pParentWnd must use that one.
    if (items != nullptr)
        parent = ReadLinkedItem(element, *items, parent);

    auto button = std::make_unique<CBitmapBtn>();
    // The caption before the window: a new window is drawn whole anyway, and redrawing it is a server call.
    if (pugi::xml_attribute caption = element.attribute("caption")) {
        CapsMode caps = ReadCaps(id, element);
        ReadCaptionColors(element, button->m_textColors);
        button->SetCaption(pugi::as_wide(caption.value()).c_str(), caps);
    }
    (void)button->Create(L"", style | WS_CHILD, bitmaps.rect, parent, 0);
    button->m_textFormat = format;
    button->m_pFont = ApplyFont(id, element, items, *button);
    // The pictures belong to this button alone, so their rectangle starts at its own corner: a
    // button at (10, 20, 110, 50) gives (0, 0, 100, 30).
    CRect own(0, 0, bitmaps.rect.Width(), bitmaps.rect.Height());
    if (bitmaps.mask != nullptr)
        button->SetStateBitmapsWithMask(bitmaps.mask, bitmaps.normal, bitmaps.over, bitmaps.down, bitmaps.disabled,
                                        own);
    else
        button->SetStateBitmaps(bitmaps.normal, bitmaps.over, bitmaps.down, bitmaps.disabled, own);
    ApplyTooltip(element, button->m_tooltip, *button);
    button->m_isCheckBox = ReadBool("ischeckbox", element, false) ? 1 : 0;
    SetItemPart(*button, id, GUITYPE_BUTTON, button->m_hWnd, parent);
    return button;
}

std::unique_ptr<CAVIButton> CreateAVIButton(pugi::xml_node element, CWnd* parent)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    // ChildText trims, so a VIDEO or SOUND element holding only white space counts as missing and
    // its setter is not called.
    auto button = std::make_unique<CAVIButton>();
    if (CString video = ChildText("VIDEO", element); !video.IsEmpty())
        button->SetVideo(video);
    if (CString sound = ChildText("SOUND", element); !sound.IsEmpty())
        button->SetSound(sound);
    (void)button->Create(L"", AVI_STYLE, ReadItemRect(id, element), parent, 0);
    SetItemPart(*button, id, GUITYPE_AVIBUTTON, button->m_hWnd, parent);
    return button;
}

std::unique_ptr<CTextItem> CreateTextItem(pugi::xml_node element, CWnd* parent, const CGUIItems* items)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    CapsMode caps = ReadCaps(id, element);
    if (items != nullptr)
        parent = ReadLinkedItem(element, *items, parent);
    wchar_t justify = ReadJustify(element);
    bool multiline = ReadMultiline(id, element);
    // A static control without SS_NOTIFY lets the mouse through to what lies beneath it. The same
    // bit decides below whether the text needs a window.
    DWORD style = TEXT_STYLE | (ReadBool("interactive", element, false) ? SS_NOTIFY : 0);

    auto text = std::make_unique<CTextItem>(ReadText("textkey", element).c_str(), caps);
    if (justify != L'L' || multiline)
        text->m_textFormat = JustifyFormat(justify) | (multiline ? DT_WORDBREAK : DT_VCENTER | DT_SINGLELINE);
    // Has to be known before the choice below, since a text tied to a check box must have a
    // window.
    text->m_pCheckBox = CheckBoxNamed(element, items);
    // Asked of the parent after windowid was applied: a text placed in another item's window gets
    // a window of its own unless that parent draws items too.
    CDrawnItemHost* panel = DrawingPanel(parent);
    // Only a text the mouse has nothing to do with can do without a window.
    if (panel != nullptr && !(style & SS_NOTIFY) && text->m_pCheckBox == nullptr && !ReadTooltip(element))
        text->DrawOnPanel(panel->DrawnItems(), parent->m_hWnd, ReadItemRect(id, element));
    else
        (void)text->Create(L"", style, ReadItemRect(id, element), parent, static_cast<UINT>(id));
    text->m_pFont = ApplyFont(id, element, items, *text);
    ApplyTooltip(element, text->m_tooltip, *text);
    ReadColor("fontclr", element, text->m_textColor);
    ReadColor("fontclrhi", element, text->m_hoverColor);
    ReadColor("disbfontclr", element, text->m_disabledColor);
    SetItemPart(*text, id, GUITYPE_TEXTITEM, text->m_hWnd, parent);
    return text;
}

std::unique_ptr<CBitmapItem> CreateBitmapItem(pugi::xml_node element, CWnd* parent)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    CBitmap* picture = ReadBitmap("SBMN", element);
    CBitmap* mask = ReadBitmap("SBMM", element);
    // A bitmap that is not moveable takes no mouse input; only moveable="false" makes it take some.
    DWORD style = WS_CHILD | WS_VISIBLE | (ReadBool("moveable", element, true) ? WS_DISABLED : 0);

    auto bitmap = std::make_unique<CBitmapItem>();
    CRect rect = ReadItemRect(id, element);
    // HostsOtherItems comes last in the test because it walks the whole document; pictures ruled
    // out by the cheaper checks never reach it.
    CDrawnItemHost* panel = DrawingPanel(parent);
    // A picture that takes no input, has no shape and hosts no other item is drawn by its panel.
    if (panel != nullptr && (style & WS_DISABLED) && mask == nullptr && !ReadTooltip(element) &&
        !HostsOtherItems(element, id))
        bitmap->DrawOnPanel(panel->DrawnItems(), parent->m_hWnd, rect);
    else
        (void)bitmap->Create(nullptr, L"", style, rect, parent, NO_CONTROL_ID);
    // The rectangle passed here is the one in parent coordinates, not one moved to (0, 0) as for
    // buttons.
    if (mask != nullptr)
        bitmap->SetBitmapWithMask(mask, picture, rect);
    else
        bitmap->SetBitmap(picture, rect);
    ApplyTooltip(element, bitmap->m_tooltip, *bitmap);
    SetItemPart(*bitmap, id, GUITYPE_BITMAPITEM, bitmap->m_hWnd, parent);
    return bitmap;
}

std::unique_ptr<CBitmapWindow> CreateBitmapWindow(pugi::xml_node element, CWnd* parent, const CGUIItems* items)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    StateBitmaps bitmaps = ReadStateBitmaps(id, element, false);
    CapsMode caps = ReadCaps(id, element);
    bool multiline = ReadMultiline(id, element);

    auto window = std::make_unique<CBitmapWindow>();
    (void)window->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, bitmaps.rect, parent, NO_CONTROL_ID);
    // The order differs from the button setters: disabled comes first and mask last. All five are
    // bitmap pointers, so swapped arguments would still compile.
    window->SetBitmaps(bitmaps.disabled, bitmaps.normal, bitmaps.over, bitmaps.down, bitmaps.mask, bitmaps.rect);
    if (std::optional<TooltipInfo> tip = ReadTooltip(element))
        window->SetTooltip(tip->text.c_str());
    window->m_capsMode = caps;
    window->m_textFormat =
        JustifyFormat(ReadJustify(element)) | (multiline ? DT_WORDBREAK : DT_VCENTER | DT_SINGLELINE);
    window->m_pFont = ApplyFont(id, element, items, *window);
    ReadColor("fontclr", element, window->m_textColor);
    // The attributes are walked one by one because pugixml looks names up by exact case, while
    // assntype may be spelled in any. A child with assntype="3" puts its SBMN picture under 3; a
    // later child with the same number replaces it.
    for (pugi::xml_node child = element.child("BITMAPITEM"); child; child = child.next_sibling("BITMAPITEM"))
        for (pugi::xml_attribute attribute : child.attributes())
            if (EqualNoCase(pugi::as_wide(attribute.name()), L"assntype"))
                window->m_assignmentPictures[ReadInt(attribute.name(), child)] = ReadBitmap("SBMN", child);
    SetItemPart(*window, id, GUITYPE_BITMAPWINDOW, window->m_hWnd, parent);
    return window;
}

std::unique_ptr<CFontItem> CreateFontItem(pugi::xml_node element, CWnd* parent)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    // The zero fill supplies the terminator of the face name: wcsncpy adds none when it cuts a
    // long typeface.
    LOGFONTW logFont{};
    logFont.lfPitchAndFamily = FF_SWISS;
    std::wstring typeface = ReadText("typeface", element);
    // The face name holds 31 characters and the terminator; a longer typeface is cut.
    wcsncpy(logFont.lfFaceName, typeface.c_str(), LF_FACESIZE - 1);
    // Negative values become 0, which leaves the choice to the font mapper. A pitch of -12 thus
    // gives the default height, not a character height of 12; positive values are cell heights.
    logFont.lfHeight = std::max(ReadInt("pitch", element), 0);
    logFont.lfWeight = std::max(ReadInt("boldlevel", element), 0);
    logFont.lfWidth = std::max(ReadInt("width", element), 0);
    // A typeface shipped with the skin is added for the program's run before the font is made.
    CString file(pugi::as_wide(element.text().get()));
    // The result is ignored on purpose: if the file cannot be added, the font is still made and
    // the mapper picks the nearest installed face.
    if (!file.Trim().IsEmpty())
        (void)GetSkinResource(file.GetString(), SKINRES_FONT);

    auto font = std::make_unique<CFontItem>();
    (void)font->CreateFontIndirect(&logFont);
    SetItemPart(*font, id, GUITYPE_FONT, nullptr, parent);
    return font;
}

bool CreatePanelBitmap(pugi::xml_node root, const char* child, CGUIItems& items, CWnd* parent)
{
    CBitmap* picture = ReadBitmap(child, root);
    if (picture == nullptr)
        return false;
    std::unique_ptr<CPanelBitmap> bitmap = CPanelBitmap::Build(picture);
    std::wstring name = pugi::as_wide(child);
    // CGUIPanel::LoadLayout finds its background and mask by these two fixed ids, so they must
    // stay in step with it. Other child names go through the item-id table.
    int id = EqualNoCase(name, L"BACKGROUND") ? GUIITEM_PANEL_BACKGROUND
             : EqualNoCase(name, L"MASK")     ? GUIITEM_PANEL_MASK
                                              : GetItemIdByName(name);
    SetItemPart(*bitmap, id, GUITYPE_PANELBITMAP, nullptr, parent);
    // Ownership moves to the collection here, so the item part has to be filled in before this
    // line.
    items.Add(std::move(bitmap));
    return true;
}

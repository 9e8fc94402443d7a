/*
 * Draws one on-screen key and reports the mouse on it to the key's owner. SetKeyDefinition fills
 * the scan code and extended flag before it asks for the name, because the name lookup reads both,
 * and sets the tooltip last from that name. Painting picks one of three pictures and goes through
 * a memory bitmap only when a caption must be laid over it. The mouse handlers tell the owner
 * first and then let the base button react.
 */
#include "gui/widgets/KeyboardKeyItem.h"

#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/WidgetPictures.h"
#include "platform/SelectGuard.h"

namespace {

constexpr int MAX_KEY_NAME_SCAN = 0x1FF;

}  // namespace

LONG KeyNameParam(int scanCode, bool extended, bool numLock)
{
    // A negative code from the definition would set the high bits of lParam and give a wrong name.
    if (scanCode < 0 || scanCode > MAX_KEY_NAME_SCAN)
        return 0;
    // Code 0x1C gives 0x1C0000. Code 0x11C gives 0x11C0000: its ninth bit already lands on bit 24,
    // so the extended flag changes nothing there.
    LONG lParam = static_cast<LONG>(scanCode) << 16;
    if (extended || numLock)
        lParam |= 1 << 24;
    return lParam;
}

CKeyboardKeyItem::CKeyboardKeyItem()
{
    m_isCheckBox = 1;
    m_toggleOnClick = false;
}

void CKeyboardKeyItem::SetKeyDefinition()
{
    if (m_pKeyDef == nullptr)
        return;
    KeyCode code = g_keyboardDef.GetKeyCode(m_pKeyDef->nameHash);
    m_scanCode = code.code;
    m_virtualKey = static_cast<int>(::MapVirtualKeyExW(static_cast<UINT>(m_scanCode), MAPVK_VSC_TO_VK_EX, nullptr));
    m_extended = (code.flag & 1) != 0;
    SetKeyNameFromLayout();
    SetItemTooltip(m_keyName, m_tooltip, *this);
}

void CKeyboardKeyItem::SetKeyNameFromLayout()
{
    // A name from an earlier call counts too, so a second SetKeyDefinition with another record
    // keeps the first name.
    if (!m_keyName.IsEmpty())
        return;
    bool numLock = m_pKeyDef != nullptr && m_pKeyDef->nameHash == g_hashNumLock;
    LONG lParam = KeyNameParam(m_scanCode, m_extended, numLock);
    if (lParam == 0)
        return;
    wchar_t buffer[256] = {};
    int length = ::GetKeyNameTextW(lParam, buffer, static_cast<int>(std::size(buffer)));
    // A length of 0 means the layout has no name for the key; m_keyName then stays empty.
    if (length > 0)
        m_keyName = CString(buffer, length);
}

void CKeyboardKeyItem::SetInfoBitmaps(const StateBitmaps* record)
{
    if (record != nullptr)
        m_infoBitmaps = *record;
}

const CPicturePart& CKeyboardKeyItem::ChooseKeyPicture(bool disabled) const
{
    // A disabled key ignores the pointer but still shows the pressed picture while checked.
    if (!disabled && m_hover)
        return m_bmpOver;
    return m_checked ? m_bmpDown : m_bmpNormal;
}

void CKeyboardKeyItem::DrawItem(DRAWITEMSTRUCT* item)
{
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    bool disabled = (item->itemState & ODS_DISABLED) != 0;
    CDCHandle target(item->hDC);
    const CPicturePart& picture = ChooseKeyPicture(disabled);
    if (m_caption.IsEmpty()) {
        picture.Draw(target, 0, 0);
        return;
    }
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap canvas;
    if (!memory.CreateCompatibleDC(&target) || !canvas.CreateCompatibleBitmap(&target, client.Width(), client.Height()))
        return;
    // Declared after canvas and memory, so it is destroyed before either of them.
    CSelectGuard selectCanvas(memory, canvas.GetSafeHandle());
    picture.Draw(memory, 0, 0);
    DrawCaption(memory, client, selected, disabled);
    target.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
}

void CKeyboardKeyItem::Notify(UINT message)
{
    ::SendMessageW(HwndOf(GetOwner()), message, 0, static_cast<LPARAM>(m_nItemId));
}

void CKeyboardKeyItem::OnMouseMove(UINT flags, CPoint point)
{
    Notify(UM_KEY_HOVER);
    CBitmapBtn::OnMouseMove(flags, point);
}

void CKeyboardKeyItem::OnLButtonDown(UINT flags, CPoint point)
{
    Notify(UM_KEY_PRESSED);
    CBitmapBtn::OnLButtonDown(flags, point);
}

// CBitmapWindow: a framed picture window. It shows its normal, mouse-over or pressed picture with the content
// rectangle (what the disabled picture's size leaves inside) filled black. It has no mouse handling of its own;
// the caption, its format and the assignment pictures are kept for its owner and not drawn.
#pragma once

#include <map>

#include "gui/base/GUIItem.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/PicturePart.h"
#include "platform/Bitmap.h"
#include "platform/CString.h"
#include "platform/Wnd.h"

class CFontItem;

class CBitmapWindow : public CWnd, public CGUIItem {
public:
    CBitmapWindow() = default;
    ~CBitmapWindow() override = default;

    // Each state shows its whole skin picture. rect is the element's rectangle; the window's own client area
    // decides.
    void SetBitmaps(CBitmap* disabled, CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* mask, const CRect& rect);
    void SetTooltip(const wchar_t* text);

    // The picture painting uses.
    const CPicturePart& ChoosePicture() const;

    bool PreTranslateMessage(MSG* msg) override;

    CPicturePart m_bmpDisabled;
    CPicturePart m_bmpNormal;
    CPicturePart m_bmpOver;
    CPicturePart m_bmpDown;
    CString m_caption;
    int m_capsMode = 0;
    UINT m_textFormat = 0;
    CFontItem* m_pFont = nullptr;  // not owned
    COLORREF m_textColor = 0;
    bool m_pressed = false;
    bool m_hover = false;
    bool m_active = false;
    CRect m_contentRect;
    CItemTooltip m_tooltip;
    std::map<int, CBitmap*> m_assignmentPictures;  // assignment type -> skin picture (not owned)

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnCaptureChanged(CWnd* wnd) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
};

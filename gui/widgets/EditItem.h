// CEditItem: the skinned single-line edit field. The system EDIT sits inside a frame of its own (CGenericPanel)
// that extends m_nBorderWidth beyond it on every side and paints the border; the edit draws in the skin's
// colours, can admit only digits (numeric mode), and tells its owner of every change of its text.
//
// Notification (SendMessage to the owner: the parent given to Create, else the edit's parent):
//   UM_EDIT_CHANGED  wParam 0, lParam the edit's window; on every change of the text, also one made by code.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/base/GUIItem.h"
#include "gui/widgets/GenericPanel.h"
#include "gui/widgets/ItemTooltip.h"
#include "platform/Brush.h"
#include "platform/Edit.h"

class CFontItem;

constexpr UINT UM_EDIT_CHANGED = WM_USER + 200;

class CEditItem : public CEdit, public CGUIItem {
public:
    CEditItem() = default;
    ~CEditItem() override;

    // The frame as a visible child of parent over rect grown by the border width, then the edit (style, id)
    // inside it over exactly rect. The colours, the border width and the font are set before. The result is
    // whether the edit was made.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The frame, then the edit.
    void Show(bool show) override;
    // Numeric mode's filter, then the tooltip relay.
    bool PreTranslateMessage(MSG* msg) override;

    CItemTooltip m_tooltip;
    std::unique_ptr<CGenericPanel> m_pFrame;
    CFontItem* m_pFont = nullptr;  // not owned
    COLORREF m_crText = 0xFFFFFF;
    COLORREF m_crTextHi = 0;         // read from the layout, not drawn
    COLORREF m_crBack = 0;           // the field's and the frame's background
    COLORREF m_crBackHi = 0xFFFFFF;  // read from the layout, not drawn
    COLORREF m_crBorder = 0xFFFFFF;  // the frame's border; the DC pen and brush colour
    COLORREF m_crBackDisabled = 0;
    COLORREF m_crBorderDisabled = 0;
    COLORREF m_crTextDisabled = 0;
    bool m_numeric = false;
    uint32_t m_numMin = 0;
    uint32_t m_numMax = 0xFFFFFFFF;
    int m_nBorderWidth = 1;
    CBrush m_brBack;  // solid m_crBack, made at WM_CREATE

protected:
    int OnCreate(CREATESTRUCTW* cs) override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor) override;
    bool OnReflectCommand(UINT code) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    BOOL OnEraseBkgnd(CDC* dc) override;

    // The whole text becomes text, whatever the caret, the selection or the text limit.
    void ReplaceText(const wchar_t* text);
    // The window the notifications go to.
    HWND NotificationTarget() const;

private:
    // True when numeric mode swallows the message.
    bool FilterNumeric(const MSG& msg) const;
};

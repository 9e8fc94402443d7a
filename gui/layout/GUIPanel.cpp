#include "gui/layout/GUIPanel.h"

#include "gui/layout/LayoutLoader.h"
#include "gui/layout/PanelBitmap.h"
#include "gui/widgets/WidgetPictures.h"
#include "platform/PaintDC.h"

CGUIPanel::CGUIPanel(UINT templateId, const wchar_t* layoutFile, CWnd* parent)
    : CDialog(templateId, parent), m_layoutFile(layoutFile != nullptr ? layoutFile : L"")
{
}

CGUIPanel::CGUIPanel(const CRect& rect, UINT templateId, CWnd* parent) : CDialog(templateId, parent), m_panelRect(rect)
{
}

CGUIPanel::~CGUIPanel()
{
    // The items' windows are children of this one: they go before it does.
    m_items.DeleteAll();
}

void CGUIPanel::LoadLayout()
{
    // A window made again from the same object reads its layout afresh.
    m_items.DeleteAll();
    (void)LoadLayoutXml(&m_items, m_layoutFile.c_str(), this, m_showLoadingProgress);
    m_pBackground = static_cast<CPanelBitmap*>(m_items.FindTypedItem(GUIITEM_PANEL_BACKGROUND, GUITYPE_PANELBITMAP));
    m_pMask = static_cast<CPanelBitmap*>(m_items.FindTypedItem(GUIITEM_PANEL_MASK, GUITYPE_PANELBITMAP));
}

int CGUIPanel::OnCreate(CREATESTRUCTW* cs)
{
    m_hRegion = nullptr;
    if (!m_layoutFile.empty())
        LoadLayout();
    CSize background = m_pBackground != nullptr ? m_pBackground->Size() : CSize();
    if (background.cx > 0 && background.cy > 0) {
        m_panelRect.right = m_panelRect.left + background.cx;
        m_panelRect.bottom = m_panelRect.top + background.cy;
        TakeSize(background);
        if (m_pMask != nullptr)
            m_hRegion = ShapeWindow(m_hWnd, *m_pMask);
    } else if (!m_panelRect.IsRectEmpty()) {
        TakeSize(m_panelRect.Size());
    }
    m_created = true;
    return CDialog::OnCreate(cs);
}

// Each move of a top-level window costs several round trips to the window server, even before it shows.
void CGUIPanel::TakeSize(CSize size)
{
    const CPoint topLeft = OpensCentred() ? CenteredPosition(size) : CPoint(0, 0);
    MoveWindow(topLeft.x, topLeft.y, size.cx, size.cy, true);
}

void CGUIPanel::OnPaint()
{
    CGdiObject update(::CreateRectRgn(0, 0, 0, 0));
    bool hasUpdate = update && ::GetUpdateRgn(m_hWnd, static_cast<HRGN>(update.GetSafeHandle()), FALSE) > NULLREGION;
    CPaintDC dc(this);
    if (!m_created)
        return;
    PaintBackground(dc);
    DrawnItems().Draw(dc);
    if (hasUpdate)
        DrawChildrenInto(dc, static_cast<HRGN>(update.GetSafeHandle()));
}

// Under Wine each window's own paint costs round trips to the window server and, every other one, a copy of the
// whole window to the display: the first paint of the main page spent five times as long in its 19 children's
// paints as in its own. Drawn here, a child only has its update region cleared.
void CGUIPanel::DrawChildrenInto(CDC& dc, HRGN update)
{
    CGdiObject outside(::CreateRectRgn(0, 0, 0, 0));
    if (!outside)
        return;
    auto rest = static_cast<HRGN>(outside.GetSafeHandle());
    // From the bottom of the z-order up, so that a child above another is drawn over it.
    for (HWND child = ::GetWindow(::GetWindow(m_hWnd, GW_CHILD), GW_HWNDLAST); child != nullptr;
         child = ::GetWindow(child, GW_HWNDPREV)) {
        CWnd* object = CWnd::FromHandlePermanent(child);
        if (object == nullptr || !IsWindowOfThisThread(child) || !::IsWindowVisible(child))
            continue;
        CRect rect;
        ::GetWindowRect(child, &rect);
        ScreenToClient(&rect);
        CGdiObject area(::CreateRectRgnIndirect(&rect));
        if (!area || ::CombineRgn(rest, static_cast<HRGN>(area.GetSafeHandle()), update, RGN_DIFF) != NULLREGION)
            continue;  // partly outside this paint: it paints itself
        int saved = dc.SaveDC();
        dc.IntersectClipRect(&rect);
        dc.SetViewportOrg(rect.left, rect.top);
        bool drawn = object->DrawInto(dc);
        dc.RestoreDC(saved);
        if (drawn)
            ::RedrawWindow(child, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_NOERASE | RDW_NOCHILDREN);
    }
}

void CGUIPanel::PaintBackground(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    if (m_pBackground != nullptr && !m_pBackground->IsEmpty())
        m_pBackground->Draw(dc, 0, 0);
    else
        dc.FillSolidRect(&client, PANEL_PLAIN_FILL);
}

BOOL CGUIPanel::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area.
    return TRUE;
}

void CGUIPanel::OnDestroy()
{
    CDialog::OnDestroy();
    if (m_pBackground != nullptr)
        m_pBackground->Reset();
    if (m_pMask != nullptr)
        m_pMask->Reset();
    m_created = false;
}

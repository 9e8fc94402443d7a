#include "gui/widgets/FODropColorPaletteControl.h"

#include "gui/widgets/ColorMessages.h"
#include "gui/widgets/PaletteSysColors.h"
#include "gui/widgets/WidgetText.h"
#include "platform/SelectGuard.h"
#include "platform/Wnd.h"

namespace {

// Column by column, top to bottom: value c * 6 + r is the colour of row r, column c (COLORREF 0x00BBGGRR).
constexpr COLORREF kPaletteColors[CFODropColorPaletteControl::CELLS] = {
    0xFFFFFF, 0xE0E0E0, 0xC0C0C0, 0x808080, 0x404040, 0x000000,  //
    0xC0C0FF, 0x8080FF, 0x0000FF, 0x0000C0, 0x000080, 0x000040,  //
    0xC0E0FF, 0x80E0FF, 0x00C0FF, 0x0080FF, 0x004080, 0x404080,  //
    0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040,  //
    0xC0FFC0, 0x80FF80, 0x00FF00, 0x00C000, 0x008000, 0x004000,  //
    0xFFFFC0, 0xFFFF80, 0xFFFF00, 0xC0C000, 0x808000, 0x404000,  //
    0xFFC0C0, 0xFF8080, 0xFF0000, 0xC00000, 0x800000, 0x400000,  //
    0xFFC0FF, 0xFF80FF, 0xB469FF, 0xC000C0, 0x800080, 0x400040,  //
};

constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(0xFF, 0xFF, 0xFF);

// One edge of a frame: the top and left lines in one colour, the bottom and right lines in the other.
void DrawEdgeRing(CDC& dc, const CRect& ring, COLORREF topLeft, COLORREF bottomRight)
{
    if (ring.Width() <= 0 || ring.Height() <= 0)
        return;
    dc.FillSolidRect(ring.left, ring.top, ring.Width() - 1, 1, topLeft);
    dc.FillSolidRect(ring.left, ring.top, 1, ring.Height() - 1, topLeft);
    dc.FillSolidRect(ring.left, ring.bottom - 1, ring.Width(), 1, bottomRight);
    dc.FillSolidRect(ring.right - 1, ring.top, 1, ring.Height(), bottomRight);
}

// Makes a font of the control's own from the stock GUI font. On failure the font stays empty, and
// Draw selects the stock font instead.
void CopyDefaultGuiFont(CFont& font)
{
    HGDIOBJ stock = ::GetStockObject(DEFAULT_GUI_FONT);
    if (stock == nullptr)
        stock = ::GetStockObject(ANSI_VAR_FONT);
    LOGFONTW logFont{};
    if (stock != nullptr && ::GetObjectW(stock, sizeof(logFont), &logFont) == sizeof(logFont))
        font.CreateFontIndirect(&logFont);
}

}  // namespace

// Cells count along rows while the table runs down columns, so the index is transposed: cell 10 is
// row 1, column 2, entry 2 * 6 + 1 = 13, which is 0x80E0FF. The cell must be 0 to CELLS - 1.
COLORREF CFODropColorPaletteControl::CellColor(int cell)
{
    int row = cell / COLUMNS, column = cell % COLUMNS;
    return kPaletteColors[column * ROWS + row];
}

// Right runs on from the end of a row to the next row, and from cell 47 to cell 0. Up and Down
// keep the column: Up from cell 3 gives row (0 + 5) % 6 = 5, cell 43. Adding ROWS - 1 instead of
// subtracting 1 keeps the operand of % from being negative.
int CFODropColorPaletteControl::MoveCell(int cell, UINT vk)
{
    int row = cell / COLUMNS, column = cell % COLUMNS;
    switch (vk) {
    case VK_LEFT: return cell > 0 ? cell - 1 : 0;
    case VK_RIGHT: return (cell + 1) % CELLS;
    case VK_UP: return ((row + ROWS - 1) % ROWS) * COLUMNS + column;
    case VK_DOWN: return ((row + 1) % ROWS) * COLUMNS + column;
    default: return cell;
    }
}

CFODropColorPaletteControl::CFODropColorPaletteControl(COLORREF frame) : m_crFrame(frame)
{
    CopyDefaultGuiFont(m_font);
}

void CFODropColorPaletteControl::Create(CWnd* owner, COLORREF color, const CRect& rect, bool popupMode)
{
    m_crCurrent = color;
    m_pOwnerWnd = owner;
    m_bPopupMode = popupMode;
    SetCustomCaption(L"$Custom");
    Layout(rect);
}

void CFODropColorPaletteControl::SetCustomCaption(const wchar_t* text)
{
    m_caption = TranslateText(text);
    BreakAtFirstNewlineEscape(m_caption);
    Invalidate();
}

void CFODropColorPaletteControl::ResetColors()
{
    for (int cell = 0; cell < CELLS; ++cell) {
        m_cells[cell].SetColor(CellColor(cell));
        m_cells[cell].m_frameColor = m_crFrame;
    }
}

void CFODropColorPaletteControl::Layout(const CRect& rect)
{
    ResetColors();
    m_rcClient = rect;
    CRect inner = rect;
    inner.DeflateRect(MARGIN, MARGIN);
    int gridBottom = inner.bottom;
    m_rcCustom = CRect();
    if (m_bHasCustom) {
        m_rcCustom = CRect(inner.left, inner.bottom - CUSTOM_HEIGHT, inner.right, inner.bottom);
        gridBottom = inner.bottom - (CUSTOM_HEIGHT - 1);
    }
    m_rcCustomSaved = m_rcCustom;
    LayoutCells(CRect(inner.left, inner.top, inner.right, gridBottom));
}

void CFODropColorPaletteControl::SetHasCustom(bool hasCustom)
{
    m_bHasCustom = hasCustom;
    m_bCustomHot = m_bCustomHot && hasCustom;
    Layout(m_rcClient);
    Invalidate();
}

void CFODropColorPaletteControl::SetFrameStyle(int style)
{
    m_nFrameStyle = style & (FRAME_STYLES - 1);
    Invalidate();
}

// Each edge is computed from the whole span, not by adding up a rounded cell size, so neighbours
// meet without gaps and the remainder is spread. A grid 150 wide has column edges at 0, 18, 37, 56
// and so on, giving widths of 18 or 19.
void CFODropColorPaletteControl::LayoutCells(const CRect& grid)
{
    auto edge = [](int i, int span, int parts, int origin) {
        return static_cast<int>(static_cast<double>(i) * span / parts) + origin;
    };
    for (int cell = 0; cell < CELLS; ++cell) {
        int row = cell / COLUMNS, column = cell % COLUMNS;
        m_cells[cell].m_rect =
            CRect(edge(column, grid.Width(), COLUMNS, grid.left), edge(row, grid.Height(), ROWS, grid.top),
                  edge(column + 1, grid.Width(), COLUMNS, grid.left), edge(row + 1, grid.Height(), ROWS, grid.top));
    }
}

int CFODropColorPaletteControl::CurrentCell() const
{
    for (int cell = 0; cell < CELLS; ++cell)
        if (m_cells[cell].GetColor() == m_crCurrent)
            return cell;
    return -1;
}

void CFODropColorPaletteControl::Draw(CDC& dc)
{
    HGDIOBJ font = m_font.GetSafeHandle() != nullptr ? m_font.GetSafeHandle() : ::GetStockObject(DEFAULT_GUI_FONT);
    CSelectGuard selectFont(dc, font);
    dc.FillSolidRect(&m_rcClient, BLACK);
    if (m_bPopupMode) {
        CRect inner = m_rcClient;
        inner.DeflateRect(MARGIN, MARGIN);
        dc.FillSolidRect(inner.left, m_rcClient.top + 4, inner.Width(), 6, g_paletteSysColors.activeCaption);
    }
    DrawFrame(dc, m_rcClient, m_nFrameStyle);
    for (CFOColorCellObj& cell : m_cells)
        cell.Draw(dc);
    int current = CurrentCell();
    if (current != -1)
        m_cells[current].DrawSelected(dc);
    if (!m_bHasCustom)
        return;
    DrawCustomButton(dc, current == -1);
    if (m_bCustomHot)
        DrawCustomPressed(dc);
}

void CFODropColorPaletteControl::DrawFrame(CDC& dc, const CRect& rect, int style) const
{
    const PaletteSysColors& sys = g_paletteSysColors;
    struct EdgeColors {
        COLORREF topLeft, bottomRight;
    };
    // By edge kind (none, raised, flat, sunken): the outer edge, then the inner one, as the system draws 3D edges.
    const EdgeColors outer[] = {
        {}, {sys.light3D, sys.darkShadow3D}, {m_crFrame, m_crFrame}, {sys.btnShadow, sys.btnHighlight}};
    const EdgeColors inner[] = {
        {}, {sys.btnHighlight, sys.btnShadow}, {m_crFrame, m_crFrame}, {sys.darkShadow3D, sys.light3D}};
    CRect ring = rect;
    for (const EdgeColors* colors : {outer, inner}) {
        int edge = style & 3;
        if (edge != FRAMEEDGE_NONE)
            DrawEdgeRing(dc, ring, colors[edge].topLeft, colors[edge].bottomRight);
        style >>= 2;
        ring.DeflateRect(1, 1);
    }
}

// When selected, the highlighted colour is in no cell and is shown as a swatch at the button's
// right end. With the right edge at 196 the text ends at 169, the part that can be hit at 171, and
// the swatch spans 173 to 195.
void CFODropColorPaletteControl::DrawCustomButton(CDC& dc, bool selected)
{
    // Starts from the full width again, or the button would shrink by 25 pixels with every
    // selected draw.
    m_rcCustom = m_rcCustomSaved;
    const CRect button = m_rcCustom;
    dc.FillSolidRect(&button, BLACK);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(WHITE);
    CRect text(button.left + 2, button.top + 2, button.right - (selected ? 27 : 2), button.bottom - 2);
    dc.DrawText(m_caption, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (!selected)
        return;
    CRect swatch(button.right - 23, button.top + 2, button.right - 1, button.bottom - 2);
    dc.FillSolidRect(&swatch, m_crCurrent);
    DrawSolidFrame(dc, swatch, 1, m_crFrame);
    m_rcCustom.right = button.right - 25;
}

void CFODropColorPaletteControl::DrawCustomPressed(CDC& dc) const
{
    CRect inside = m_rcCustom;
    inside.DeflateRect(1, 1);
    DrawSolidFrame(dc, inside, 2, WHITE);
    CRect around = m_rcCustom;
    around.InflateRect(1, 1);
    DrawSolidFrame(dc, around, 1, BLACK);
}

int CFODropColorPaletteControl::TrackPoint(CPoint point)
{
    for (int cell = 0; cell < CELLS; ++cell) {
        if (m_cells[cell].HitTest(point)) {
            SelectColor(m_cells[cell].GetColor());
            return cell;
        }
    }
    if (m_bHasCustom && m_rcCustom.PtInRect(point)) {
        m_bCustomHot = true;
        InvalidateCustom();
    }
    return -1;
}

void CFODropColorPaletteControl::PickAt(CPoint point)
{
    if (m_bCustomHot) {
        m_bCustomHot = false;
        InvalidateCustom();
    }
    for (const CFOColorCellObj& cell : m_cells) {
        if (cell.HitTest(point)) {
            PostPicked(cell.GetColor(), 0);
            return;
        }
    }
    if (m_bHasCustom && m_rcCustom.PtInRect(point))
        PostCustom();
}

void CFODropColorPaletteControl::OnKeyDown(UINT vk)
{
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        int cell = CurrentCell();
        COLORREF color = m_cells[MoveCell(cell == -1 ? 0 : cell, vk)].GetColor();
        SelectColor(color);
        Post(UM_COLOR_PICKED, color, COLOR_CODE_PREVIEW);
        break;
    }
    case VK_RETURN:
        if (m_bPopupMode)
            PostPicked(m_crCurrent, 0);
        break;
    case VK_ESCAPE:
    case VK_CANCEL:
        if (m_bPopupMode)
            PostCancel(m_crCurrent, 0);
        break;
    case VK_TAB:
        if (::GetKeyState(VK_SHIFT) < 0) {
            if (CWnd* parent = m_pOwnerWnd != nullptr ? m_pOwnerWnd->GetParent() : nullptr)
                if (CWnd* previous = parent->GetTopLevelParent()->GetNextDlgTabItem(parent, true))
                    previous->SetFocus();
        } else if (m_bHasCustom) {
            PostCustom();
        }
        break;
    default: break;
    }
}

// The old cell is looked up before the colour changes, as it can't be found afterwards. Where
// either colour has no cell, the custom button is repainted, because its swatch appears, changes
// or goes.
void CFODropColorPaletteControl::SelectColor(COLORREF color)
{
    int old = CurrentCell();
    m_crCurrent = color;
    int now = CurrentCell();
    for (int cell : {old, now}) {
        if (cell == -1)
            InvalidateCustom();
        else
            InvalidateCell(cell);
    }
}

// Any code but COLOR_CODE_PREVIEW is final and closes the palette.
void CFODropColorPaletteControl::PostPicked(COLORREF color, LPARAM code)
{
    Post(UM_COLOR_PICKED, color, code);
    InvalidateCustom();
    if (code != COLOR_CODE_PREVIEW)
        Close();
}

void CFODropColorPaletteControl::PostCancel(COLORREF color, LPARAM code)
{
    Post(UM_COLOR_CANCEL, color, code);
    InvalidateCustom();
    Close();
}

void CFODropColorPaletteControl::PostCustom()
{
    Post(UM_COLOR_CUSTOM, m_crCurrent, 0);
    Close();
}

void CFODropColorPaletteControl::Post(UINT msg, WPARAM wp, LPARAM lp)
{
    if (m_pOwnerWnd != nullptr && m_pOwnerWnd->m_hWnd != nullptr)
        m_pOwnerWnd->PostMessage(msg, wp, lp);
}

// Only a popup closes. Marked before hiding: the hide deactivates the window, which must not report a second
// choice.
void CFODropColorPaletteControl::Close()
{
    if (!m_bPopupMode)
        return;
    m_bClosed = true;
    if (m_pOwnerWnd != nullptr && m_pOwnerWnd->m_hWnd != nullptr)
        m_pOwnerWnd->ShowWindow(SW_HIDE);
}

// The cell must be a valid index; SelectColor sends -1 to InvalidateCustom instead.
void CFODropColorPaletteControl::InvalidateCell(int cell) const
{
    if (m_pOwnerWnd == nullptr || m_pOwnerWnd->m_hWnd == nullptr)
        return;
    CRect rect = m_cells[cell].m_rect;
    rect.InflateRect(2, 2);
    m_pOwnerWnd->InvalidateRect(&rect, false);
}

void CFODropColorPaletteControl::Invalidate() const
{
    if (m_pOwnerWnd != nullptr && m_pOwnerWnd->m_hWnd != nullptr)
        m_pOwnerWnd->Invalidate(false);
}

void CFODropColorPaletteControl::InvalidateCustom() const
{
    // The saved rectangle includes the swatch, which the narrowed m_rcCustom leaves out.
    if (m_pOwnerWnd != nullptr && m_pOwnerWnd->m_hWnd != nullptr)
        m_pOwnerWnd->InvalidateRect(&m_rcCustomSaved, false);
}

// CFODropColorPaletteControl: the model and painter of the colour palette: 48 fixed colours in 6 rows of 8 and,
// unless it is left out, a "$Custom" button under them that asks for the system colour dialog. It lays the cells
// out, draws them in a frame of one of sixteen styles, follows the mouse and the keys, and posts what the user did
// to its window (ColorMessages.h).
//
// Two modes. In popup mode (the colour button's palette) the palette draws a caption strip under its top row,
// Enter chooses and Esc cancels, and once a final choice, a cancel or the custom button has been posted the
// control is closed: the window hides and nothing it does afterwards (its deactivation) is reported again. A
// palette that is not a popup stays where it is: every click on a cell is a choice, and Enter and Esc do nothing.
#pragma once

#include <array>

#include "gui/widgets/FOColorCellObj.h"
#include "platform/CString.h"
#include "platform/Font.h"

class CWnd;

class CFODropColorPaletteControl {
public:
    static constexpr int ROWS = 6;
    static constexpr int COLUMNS = 8;
    static constexpr int CELLS = ROWS * COLUMNS;
    static constexpr int MARGIN = 4;
    static constexpr int CUSTOM_HEIGHT = 25;

    // A frame style is two edges, the outer one (the frame rectangle's outermost pixels) in bits 0-1 and the one
    // inside it in bits 2-3, each none, raised, flat (the frame colour) or sunken; raised and sunken edges take
    // the system's 3D colours. The palette's own style is a flat outer edge.
    enum FrameEdge {
        FRAMEEDGE_NONE = 0,
        FRAMEEDGE_RAISED = 1,
        FRAMEEDGE_FLAT = 2,
        FRAMEEDGE_SUNKEN = 3
    };
    static constexpr int FrameStyle(FrameEdge outer, FrameEdge inner = FRAMEEDGE_NONE) { return outer | (inner << 2); }
    static constexpr int FRAME_STYLES = 16;
    static constexpr int DEFAULT_FRAME_STYLE = 2;  // FrameStyle(FRAMEEDGE_FLAT)

    // The colour of cell k (row k / 8, column k % 8).
    static COLORREF CellColor(int cell);
    // The cell an arrow key moves to from cell (Left stops at cell 0, the others wrap); other keys stay.
    static int MoveCell(int cell, UINT vk);

    explicit CFODropColorPaletteControl(COLORREF frame);

    // owner: the window that hosts the palette (not owned), which receives the posts.
    void Create(CWnd* owner, COLORREF color, const CRect& rect, bool popupMode);
    // The caption through the language table, its first backslash-n a line break.
    void SetCustomCaption(const wchar_t* text);
    // Lays out the cells and the custom button in rect, which becomes the client rectangle.
    void Layout(const CRect& rect);
    // Without the custom button the cells take its place too; the palette is laid out again.
    void SetHasCustom(bool hasCustom);
    // One of the sixteen styles (others are taken modulo 16).
    void SetFrameStyle(int style);

    void Draw(CDC& dc);
    // A frame of that style around rect: the flat edges in the frame colour.
    void DrawFrame(CDC& dc, const CRect& rect, int style) const;

    // The mouse: a press or a drag highlights the cell under the point (or presses the custom button); the
    // release chooses it. The cell index, or -1.
    int TrackPoint(CPoint point);
    void PickAt(CPoint point);
    // WM_KEYDOWN of the window: arrows move the highlight and preview it, Enter chooses, Esc cancels, Tab asks
    // for the custom colour (Shift+Tab moves the focus back instead).
    void OnKeyDown(UINT vk);

    void PostPicked(COLORREF color, LPARAM code);
    void PostCancel(COLORREF color, LPARAM code);
    void PostCustom();

    // The highlighted cell: the one of the highlighted colour, -1 when that colour is a custom one.
    int CurrentCell() const;
    COLORREF GetCurrentColor() const { return m_crCurrent; }
    bool IsClosed() const { return m_bClosed; }
    bool IsPopupMode() const { return m_bPopupMode; }
    bool HasCustom() const { return m_bHasCustom; }
    int GetFrameStyle() const { return m_nFrameStyle; }
    bool IsCustomHot() const { return m_bCustomHot; }
    const CFOColorCellObj& GetCell(int cell) const { return m_cells[cell]; }
    const CRect& GetCustomRect() const { return m_rcCustom; }
    const CString& GetCaption() const { return m_caption; }

private:
    void ResetColors();
    void LayoutCells(const CRect& grid);
    void SelectColor(COLORREF color);
    void DrawCustomButton(CDC& dc, bool selected);
    void DrawCustomPressed(CDC& dc) const;
    void InvalidateCell(int cell) const;
    void InvalidateCustom() const;
    void Post(UINT msg, WPARAM wp, LPARAM lp);
    void Close();
    void Invalidate() const;

    std::array<CFOColorCellObj, CELLS> m_cells;
    COLORREF m_crFrame;
    CRect m_rcClient;
    CRect m_rcCustom;
    CRect m_rcCustomSaved;
    COLORREF m_crCurrent = 0;
    CWnd* m_pOwnerWnd = nullptr;
    bool m_bPopupMode = false;
    bool m_bCustomHot = false;
    bool m_bClosed = false;
    bool m_bHasCustom = true;
    int m_nFrameStyle = DEFAULT_FRAME_STYLE;
    CFont m_font;
    CString m_caption;
};

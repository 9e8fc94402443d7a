// CVScrollBar: the skinned vertical scroll bar a list draws beside itself in place of the system one. It serves
// another window (the target): it reads the target's vertical scroll information to place its thumb and drives
// the target only by posting WM_VSCROLL (lParam 0, the code in the low word, a position in the high word), as a
// standard scroll bar's notifications would arrive.
//
// Life: construct (width, target), SetBitmaps, then Create; the owner sets m_crBack and m_crLine right after and
// deletes the bar. Line and page steps happen on the button's release; each step arms the end timer, whose expiry
// refreshes the thumb and posts SB_ENDSCROLL. Paging down at the end posts SB_THUMBPOSITION and hands over to the
// jump timer, which sets the target's position and then arms the end timer.
//
// The last scroll position of a target is nMax - nPage + 1 (the standard meaning of SCROLLINFO, which list
// views follow): every range below is that position, so the last row can be reached.
#pragma once

#include <array>
#include <optional>

#include "gui/widgets/PicturePart.h"
#include "gui/widgets/SkinRecords.h"
#include "platform/Static.h"

// The six pictures the bar shows (the skin cache's) and their sizes, in the order top, bottom, arrow up, arrow
// down, span, thumb.
struct VScrollBitmapSet {
    enum Piece {
        TOP,
        BOT,
        AUP,
        ADN,
        SPN,
        TMB,
        PIECES
    };

    explicit VScrollBitmapSet(const VScrollSkin& skin) : skin(skin) {}
    // Takes each picture that is set (once); a missing one leaves an empty part and a zero size.
    void Prepare();
    int Height(Piece piece) const { return sizes[piece].cy; }
    int Width(Piece piece) const { return sizes[piece].cx; }

    VScrollSkin skin;
    bool prepared = false;
    std::array<CPicturePart, PIECES> bitmaps;
    std::array<CSize, PIECES> sizes{};
};

constexpr UINT_PTR VSCROLL_END_TIMER = 0;
constexpr UINT VSCROLL_END_DELAY = 5;
constexpr UINT_PTR VSCROLL_JUMP_TIMER = 1;
constexpr UINT VSCROLL_JUMP_DELAY = 20;
constexpr DWORD VSCROLL_STYLE = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOTIFY;  // 0x50020100

class CVScrollBar : public CStatic {
public:
    CVScrollBar(int width, CWnd* target);
    ~CVScrollBar() override;

    // Before Create: the geometry is computed only at creation and only when the pictures are there.
    void SetBitmaps(const VScrollSkin& skin);
    // False when the window cannot be made, there are no pictures, or the bar is too short for them (its window
    // then exists with its limits at 0).
    bool Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Moves the thumb to the target's scroll position and redraws; the lists call it after they scrolled.
    virtual void UpdateThumb();
    void ClampThumb();
    // Draws the bar to its window through a memory picture; Paint draws into any DC (tests draw into bitmaps).
    void Draw();
    void Paint(CDC& dc);

    void LineUp();
    void LineDown();
    void PageUp();
    void PageDown();

    // The last scroll position of the target (see the top of this file); 0 or less: nothing to scroll.
    static int ScrollRange(const SCROLLINFO& info);
    CRect ThumbRect() const;

    double m_travel = 0;  // pixels the thumb top can move
    int m_halfThumb = 0;
    int m_thumbLimitTop = 0;     // TOP.h + AUP.h
    int m_thumbLimitBottom = 0;  // client height - BOT.h - ADN.h
    CRect m_rcUp;
    CRect m_rcDown;
    int m_thumbTop = 0;
    bool m_upPressed = false;
    bool m_downPressed = false;
    bool m_dragging = false;
    VScrollBitmapSet* m_pSkin = nullptr;  // owned
    CWnd* m_pTarget;                      // not owned
    COLORREF m_crBack = 0;
    COLORREF m_crLine = 0xFFFFFF;
    int m_nBorderWidth = 0;
    int m_nBorderHalfDown = 0;
    int m_nWidth;
    int m_lastTrackPos = 0;
    // Kept per bar, so that two bars stepping at once do not refresh or jump each other.
    bool m_refreshPending = false;
    int m_endJumpTarget = 0;

protected:
    // What the twin for the report list does differently: it draws with nothing to scroll, and turns a thumb
    // top into a position by its own rule. No value: nothing to post.
    virtual bool DrawsWithoutRange() const { return false; }
    virtual std::optional<int> TrackPosition(int range) const;

    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnKillFocus(CWnd* newWnd) override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

private:
    bool ComputeGeometry();
    int PictureHeight(VScrollBitmapSet::Piece piece) const { return m_pSkin ? m_pSkin->Height(piece) : 0; }
    int ThumbOrigin() const;
    bool ReadTargetScroll(SCROLLINFO& info) const;
    void PostScroll(UINT code, int position = 0);
    void Step(UINT code);
    void MarkArrowPress(CPoint point);
    void DrawPiece(CDC& dc, CDC& source, VScrollBitmapSet::Piece piece, int x, int y, int width);
};

/*
 * Paints a scroll bar from picture parts and turns mouse input into scroll messages for a target
 * window. ComputeGeometry fixes the arrow rectangles and thumb limits at creation; UpdateThumb
 * then maps the target's position to a thumb top, and a drag goes the other way through
 * TrackPosition. Scroll messages are posted, so the target reacts later and a short timer rereads
 * its position after a step. Drawing goes through an off-screen bitmap.
 */
#include "gui/widgets/VScrollBar.h"

#include <algorithm>
#include <climits>

#include "gui/widgets/WidgetPictures.h"
#include "platform/ClientDC.h"
#include "platform/PaintDC.h"
#include "platform/SelectGuard.h"

void VScrollBitmapSet::Prepare()
{
    if (prepared)
        return;
    // This order must match the Piece enum, because one index selects the source, the part and the
    // size.
    const CBitmap* sources[PIECES] = {skin.top, skin.bottom, skin.arrowUp, skin.arrowDown, skin.track, skin.thumb};
    for (int piece = 0; piece < PIECES; ++piece) {
        if (sources[piece] == nullptr)
            continue;
        bitmaps[piece].SetWhole(sources[piece]);
        sizes[piece] = bitmaps[piece].Size();
    }
    prepared = true;
}

CVScrollBar::CVScrollBar(int width, CWnd* target) : m_pTarget(target), m_nWidth(width)
{
}

CVScrollBar::~CVScrollBar()
{
    // The window goes first, so that no paint reaches the pictures while they are deleted.
    DestroyWindow();
    delete m_pSkin;
}

void CVScrollBar::SetBitmaps(const VScrollSkin& skin)
{
    delete m_pSkin;
    m_pSkin = new VScrollBitmapSet(skin);
    // Without a window the set stays unprepared and its heights are 0; Create prepares it before
    // computing any geometry.
    if (m_hWnd != nullptr)
        m_pSkin->Prepare();
    if (m_thumbTop == 0)
        m_thumbTop = m_pSkin->prepared ? ThumbOrigin() : 0;
    m_nBorderWidth = skin.borderWidth;
    // A wide pen is centred on its line, so a border of 4 is drawn at x = 2 to lie inside the left
    // edge.
    if (m_nBorderWidth != 0)
        m_nBorderHalfDown = m_nBorderWidth / 2;
}

bool CVScrollBar::Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CStatic::Create(text, style, rect, parent, id) || m_pSkin == nullptr)
        return false;
    m_pSkin->Prepare();
    m_thumbTop = ThumbOrigin();
    return ComputeGeometry();
}

int CVScrollBar::ThumbOrigin() const
{
    return PictureHeight(VScrollBitmapSet::TOP) + PictureHeight(VScrollBitmapSet::AUP);
}

// Returns false, leaving the limits as they were, when the thumb would have no room to move. With
// a height of 200, end pieces of 2, arrows of 16 and a thumb of 30, the limits are 18 and 182 and
// the travel is 134.
bool CVScrollBar::ComputeGeometry()
{
    using P = VScrollBitmapSet;
    CRect client;
    GetClientRect(&client);
    int height = client.Height();
    int lowerTop = height - PictureHeight(P::BOT) - PictureHeight(P::ADN);
    int upperBottom = ThumbOrigin();
    if (lowerTop - upperBottom - PictureHeight(P::TMB) <= 0)
        return false;
    m_thumbLimitTop = upperBottom;
    m_thumbLimitBottom = lowerTop;
    m_rcUp = CRect(0, PictureHeight(P::TOP), m_nWidth, upperBottom);
    m_rcDown = CRect(0, lowerTop, m_nWidth, lowerTop + PictureHeight(P::ADN));
    m_travel = height - PictureHeight(P::TMB) - PictureHeight(P::ADN) - upperBottom - PictureHeight(P::BOT);
    m_halfThumb = PictureHeight(P::TMB) / 2;
    return true;
}

// The upper limit is applied last, so it wins if both cannot be met. With limits 18 and 182 and a
// thumb of 30, the top stays within 18 to 152.
void CVScrollBar::ClampThumb()
{
    int thumb = PictureHeight(VScrollBitmapSet::TMB);
    if (m_thumbTop + thumb > m_thumbLimitBottom)
        m_thumbTop = m_thumbLimitBottom - thumb;
    if (m_thumbTop < m_thumbLimitTop)
        m_thumbTop = m_thumbLimitTop;
}

int CVScrollBar::ScrollRange(const SCROLLINFO& info)
{
    // A page of 0 counts like a page of 1. With nMin 0, nMax 76 and nPage 10 the last position is
    // 76 - 9 = 67. The 64-bit arithmetic keeps extreme values from overflowing before the clamp.
    long long page = std::max<long long>(static_cast<long long>(info.nPage) - 1, 0);
    return static_cast<int>(std::clamp<long long>(info.nMax - page - info.nMin, INT_MIN, INT_MAX));
}

bool CVScrollBar::ReadTargetScroll(SCROLLINFO& info) const
{
    // GetScrollInfo needs the size and mask filled in beforehand; callers use the values only when
    // this returns true.
    info = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL};
    return m_pTarget != nullptr && m_pTarget->m_hWnd != nullptr && m_pTarget->GetScrollInfo(SB_VERT, &info);
}

void CVScrollBar::UpdateThumb()
{
    SCROLLINFO info;
    if (m_hWnd == nullptr || m_pSkin == nullptr || !ReadTargetScroll(info) || info.nMax < info.nPos)
        return;
    int range = ScrollRange(info);
    // Nothing to scroll puts the thumb at the top.
    int offset = range > 0 ? static_cast<int>(m_travel / range * info.nPos) : 0;
    // With a travel of 134 and a range of 67 each position is 2 pixels, so position 30 puts the
    // thumb at 18 + 60 = 78. m_travel is a double, so a range larger than the travel still gives a
    // fraction of a pixel and not 0.
    m_thumbTop = ThumbOrigin() + std::max(offset, 0);
    ClampThumb();
    Draw();
}

CRect CVScrollBar::ThumbRect() const
{
    return CRect(0, m_thumbTop, m_nWidth, m_thumbTop + PictureHeight(VScrollBitmapSet::TMB));
}

void CVScrollBar::Draw()
{
    if (m_hWnd == nullptr || m_pSkin == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CClientDC window(this);
    CDC memory;
    CBitmap picture;
    if (!memory.CreateCompatibleDC(&window) ||
        !picture.CreateCompatibleBitmap(&window, client.Width(), client.Height()))
        return;
    CSelectGuard select(memory, picture.GetSafeHandle());
    Paint(memory);
    window.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
}

void CVScrollBar::Paint(CDC& dc)
{
    using P = VScrollBitmapSet;
    CRect area;
    GetClientRect(&area);
    dc.FillSolidRect(&area, m_crBack);
    SCROLLINFO info;
    bool readable = ReadTargetScroll(info);
    // With nothing to scroll only the background shows (stale pixels would show otherwise).
    if (m_pSkin == nullptr || (!DrawsWithoutRange() && (!readable || ScrollRange(info) <= 0)))
        return;
    if (m_nBorderWidth != 0) {
        CPen pen(PS_SOLID, m_nBorderWidth, m_crLine);
        CSelectGuard selectPen(dc, pen.GetSafeHandle());
        dc.MoveTo(area.left + m_nBorderHalfDown, area.top);
        dc.LineTo(area.left + m_nBorderHalfDown, area.bottom);
        // Moves the pieces drawn below to the right of the border line.
        area.left += m_nBorderWidth;
    }
    CDC source;
    if (!source.CreateCompatibleDC(&dc))
        return;
    int height = area.Height();
    int lowerTop = height - PictureHeight(P::BOT) - PictureHeight(P::ADN);
    DrawPiece(dc, source, P::TOP, area.left, 0, m_nWidth);
    DrawPiece(dc, source, P::AUP, area.left, PictureHeight(P::TOP), m_nWidth);
    // One copy for each pixel row, from below the upper arrow to the bottom edge. The lower arrow,
    // the bottom piece and the thumb must be drawn afterwards, since they cover parts of it.
    if (!m_pSkin->bitmaps[P::SPN].IsEmpty())
        for (int y = ThumbOrigin(); y < height; ++y)
            DrawPiece(dc, source, P::SPN, area.left, y, m_nWidth);
    DrawPiece(dc, source, P::ADN, area.left, lowerTop, m_nWidth);
    DrawPiece(dc, source, P::BOT, area.left, lowerTop + PictureHeight(P::ADN), m_nWidth);
    DrawPiece(dc, source, P::TMB, area.left + (m_nWidth - m_pSkin->Width(P::TMB)) / 2, m_thumbTop,
              m_pSkin->Width(P::TMB));
}

void CVScrollBar::DrawPiece(CDC& dc, CDC& source, VScrollBitmapSet::Piece piece, int x, int y, int width)
{
    const CPicturePart& part = m_pSkin->bitmaps[piece];
    if (part.IsEmpty())
        return;
    CSelectGuard select(source, part.Picture()->GetSafeHandle());
    dc.BitBlt(x, y, width, m_pSkin->Height(piece), &source, part.Source().left, part.Source().top, SRCCOPY);
}

void CVScrollBar::OnPaint()
{
    // Draw uses a DC of its own, but this object must exist: it validates the window, and without
    // that WM_PAINT would keep coming.
    CPaintDC paint(this);
    Draw();
}

void CVScrollBar::PostScroll(UINT code, int position)
{
    if (m_pTarget != nullptr && m_pTarget->m_hWnd != nullptr)
        m_pTarget->PostMessage(WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
}

// The target has not yet handled the posted code here, so the thumb is refreshed when the timer
// expires. Setting a running timer again restarts it, so quick steps can share one refresh.
void CVScrollBar::Step(UINT code)
{
    PostScroll(code);
    m_refreshPending = true;
    SetTimer(VSCROLL_END_TIMER, VSCROLL_END_DELAY);
}

void CVScrollBar::LineUp()
{
    Step(SB_LINEUP);
}
void CVScrollBar::LineDown()
{
    Step(SB_LINEDOWN);
}
void CVScrollBar::PageUp()
{
    Step(SB_PAGEUP);
}

void CVScrollBar::PageDown()
{
    SCROLLINFO info;
    if (!ReadTargetScroll(info))
        return;
    int range = ScrollRange(info);
    // With a range of 67 and a page of 10, position 50 gives 60 and pages normally, while 58 gives
    // 68 and jumps to 67. The cast keeps the sum from being computed as unsigned.
    if (static_cast<long long>(info.nPos) + info.nPage < range) {
        Step(SB_PAGEDOWN);
        return;
    }
    // The last page: jump to the end, then let the jump timer set the position.
    PostScroll(SB_THUMBPOSITION, range);
    m_endJumpTarget = range;
    SetTimer(VSCROLL_JUMP_TIMER, VSCROLL_JUMP_DELAY);
}

void CVScrollBar::OnTimer(UINT_PTR id)
{
    if (id == VSCROLL_END_TIMER) {
        // After a drag no refresh is pending, so the thumb stays where it was dropped and only the
        // end code is posted.
        if (m_refreshPending) {
            m_refreshPending = false;
            UpdateThumb();
        }
        KillTimer(VSCROLL_END_TIMER);
        PostScroll(SB_ENDSCROLL);
    } else if (id == VSCROLL_JUMP_TIMER) {
        // UpdateThumb reads the position back from the target, so it must be set first.
        if (m_pTarget != nullptr && m_pTarget->m_hWnd != nullptr)
            m_pTarget->SetScrollPos(SB_VERT, m_endJumpTarget, true);
        UpdateThumb();
        m_endJumpTarget = 0;
        KillTimer(VSCROLL_JUMP_TIMER);
        SetTimer(VSCROLL_END_TIMER, VSCROLL_END_DELAY);
    }
}

// Remembers which arrow was pressed, because a release steps only if the press was on the same
// arrow.
void CVScrollBar::MarkArrowPress(CPoint point)
{
    if (m_rcDown.PtInRect(point))
        m_downPressed = true;
    if (m_rcUp.PtInRect(point))
        m_upPressed = true;
}

void CVScrollBar::OnLButtonDown(UINT, CPoint point)
{
    if (ThumbRect().PtInRect(point)) {
        m_dragging = true;
        SetCapture();
    }
    MarkArrowPress(point);
    Default();
}

// The second press of a double click arrives here and not in OnLButtonDown; without the mark its
// release would not step.
void CVScrollBar::OnLButtonDblClk(UINT, CPoint point)
{
    MarkArrowPress(point);
}

void CVScrollBar::OnLButtonUp(UINT, CPoint point)
{
    if (m_dragging) {
        if (m_pTarget != nullptr)
            m_pTarget->SetCapture();
        SetTimer(VSCROLL_END_TIMER, VSCROLL_END_DELAY);
    } else {
        bool stepped = false;
        if (m_rcUp.PtInRect(point) && m_upPressed) {
            LineUp();
            stepped = true;
        }
        if (m_rcDown.PtInRect(point) && m_downPressed) {
            LineDown();
            stepped = true;
        }
        CRect client;
        GetClientRect(&client);
        bool onPiece = ThumbRect().PtInRect(point) || m_rcUp.PtInRect(point) || m_rcDown.PtInRect(point);
        // Only a release on the bare track pages, toward the side of the thumb that was clicked.
        if (!stepped && !onPiece && client.PtInRect(point)) {
            if (m_thumbTop >= point.y)
                PageUp();
            else
                PageDown();
        }
    }
    // Cleared wherever the release lands, so an old press cannot count for a later release.
    m_dragging = m_upPressed = m_downPressed = false;
    Default();
}

// The reverse of UpdateThumb: with origin 18, travel 134 and range 67, a thumb top of 78 gives 60
// / 2 = 30. The range must be above 0, which OnMouseMove checks before calling.
std::optional<int> CVScrollBar::TrackPosition(int range) const
{
    if (m_travel <= 0)
        return std::nullopt;
    return static_cast<int>((m_thumbTop - ThumbOrigin()) / (m_travel / range));
}

void CVScrollBar::OnMouseMove(UINT flags, CPoint point)
{
    if (m_dragging) {
        if (!(flags & MK_LBUTTON))
            return;
        // Centres the thumb on the cursor: y = 93 with a half thumb of 15 gives a top of 78.
        m_thumbTop = std::max(static_cast<int>(point.y) - m_halfThumb, 0);
        ClampThumb();
        SCROLLINFO info;
        int range = ReadTargetScroll(info) ? ScrollRange(info) : 0;
        std::optional<int> position = range > 0 ? TrackPosition(range) : std::nullopt;
        // Several pixels can map to one position; only a changed one is posted, though the thumb
        // is redrawn on each move.
        if (position && *position != m_lastTrackPos) {
            m_lastTrackPos = *position;
            PostScroll(SB_THUMBTRACK, *position);
        }
        Draw();
        return;
    }
    CRect client;
    GetClientRect(&client);
    // Holding the capture lets the bar see the move that leaves it, and that move hands the
    // capture to the target.
    if (client.PtInRect(point))
        SetCapture();
    else if (m_pTarget != nullptr)
        m_pTarget->SetCapture();
}

void CVScrollBar::OnKillFocus(CWnd*)
{
    if (m_pTarget == nullptr || m_pTarget->m_hWnd == nullptr)
        return;
    m_pTarget->SetCapture();
    m_pTarget->PostMessage(WM_KILLFOCUS, 0, 0);
}

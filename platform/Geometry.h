/*
 * Adds arithmetic, comparison and rectangle operations to the Win32 coordinate structs. Points and
 * sizes work together: a point plus or minus a size is a moved point, while the difference of two
 * points is a size. Rectangles follow the Win32 convention that right and bottom lie just outside,
 * so a width is simply right minus left. The rectangle methods named as actions change the object
 * in place, whereas the ones returning a size or point hand out copies.
 */
#pragma once
// CPoint, CSize, CRect: the Win32 POINT, SIZE and RECT with the helpers drawing code uses. Each is the Win32
// struct itself (derived, no extra members), so a pointer to one can be passed wherever the API takes the struct.
#include <windows.h>

#include <utility>

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int x, int y) : SIZE{x, y} {}
    CSize(SIZE s) : SIZE(s) {}
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
};

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int px, int py) : POINT{px, py} {}
    CPoint(POINT p) : POINT(p) {}
    // From the packed coordinates of a mouse message (signed, so multi-monitor negatives stay negative).
    explicit CPoint(LPARAM lp) : POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))} {}

    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    CPoint operator+(SIZE s) const { return {x + s.cx, y + s.cy}; }
    CPoint operator-(SIZE s) const { return {x - s.cx, y - s.cy}; }
    CSize operator-(POINT p) const { return {x - p.x, y - p.y}; }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // True as soon as width or height is zero or negative, so {5, 5, 5, 9} is empty although
    // IsRectNull, which wants four zeros, is false for it.
    bool IsRectEmpty() const { return ::IsRectEmpty(this) != FALSE; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(POINT p) const { return ::PtInRect(this, p) != FALSE; }

    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { *this = CRect(); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    // Keeps the size: {10, 20, 30, 50} moved to (0, 0) is offset by -10 and -20 and becomes {0, 0,
    // 20, 30}.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    // PtInRect finds no point inside a rectangle whose edges are reversed, so one built from two
    // arbitrary corners has to pass through here first.
    void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    bool IntersectRect(const RECT& a, const RECT& b) { return ::IntersectRect(this, &a, &b) != FALSE; }
    bool UnionRect(const RECT& a, const RECT& b) { return ::UnionRect(this, &a, &b) != FALSE; }

    bool operator==(const RECT& o) const { return ::EqualRect(this, &o) != FALSE; }
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
};

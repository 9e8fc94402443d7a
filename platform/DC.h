#pragma once
// CDC: a device context with the drawing members our widgets use.
//
// Ownership: a CDC deletes (DeleteDC) the DC it holds when it goes, whether made by CreateCompatibleDC or
// attached; Detach a DC that belongs to someone else (a DRAWITEMSTRUCT's, say) before the CDC goes.
// CPaintDC and CClientDC release theirs the way they got them.
// SelectObject returns the previous object of that kind, for putting back (or use CSelectGuard).
#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/CString.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Pen.h"

#include <utility>

class CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() { DeleteDC(); }

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;  // the same DC; kept for code that asks for the attribute DC

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    void Attach(HDC dc)
    {
        if (dc != m_hDC)
            DeleteDC();
        m_hDC = m_hAttribDC = dc;
    }
    [[nodiscard]] HDC Detach()
    {
        m_hAttribDC = nullptr;
        return std::exchange(m_hDC, nullptr);
    }
    // A memory DC like other (the screen when null).
    bool CreateCompatibleDC(CDC* other)
    {
        Attach(::CreateCompatibleDC(other ? other->m_hDC : nullptr));
        return m_hDC != nullptr;
    }
    bool DeleteDC()
    {
        HDC dc = Detach();
        return dc && ::DeleteDC(dc);
    }
    bool IsPrinting() const { return false; }

    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    HBITMAP SelectObject(CBitmap* bitmap) { return static_cast<HBITMAP>(SelectObject(bitmap->m_hObject)); }
    HFONT SelectObject(CFont* font) { return static_cast<HFONT>(SelectObject(font->m_hObject)); }
    HPEN SelectObject(CPen* pen) { return static_cast<HPEN>(SelectObject(pen->m_hObject)); }
    HBRUSH SelectObject(CBrush* brush) { return static_cast<HBRUSH>(SelectObject(brush->m_hObject)); }
    HGDIOBJ SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    bool RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved) != FALSE; }

    // Blits from src (the source DC's coordinates at xSrc, ySrc).
    bool BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, xSrc, ySrc, rop) != FALSE;
    }
    bool StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                    DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, width, height, src->m_hDC, xSrc, ySrc, srcWidth, srcHeight, rop) != FALSE;
    }
    bool TransparentBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                        COLORREF transparent);
    bool AlphaBlend(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                    BLENDFUNCTION blend);

    // Fills with one colour; the DC's background colour is left as it was.
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int width, int height, COLORREF color)
    {
        CRect rect(x, y, x + width, y + height);
        FillSolidRect(&rect, color);
    }
    void FillRect(const RECT* rect, CBrush* brush) { ::FillRect(m_hDC, rect, *brush); }
    void FrameRect(const RECT* rect, CBrush* brush) { ::FrameRect(m_hDC, rect, *brush); }
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    bool DrawEdge(RECT* rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags) != FALSE; }
    bool Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b) != FALSE; }
    bool Rectangle(const RECT* r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    CPoint MoveTo(int x, int y)
    {
        CPoint old;
        ::MoveToEx(m_hDC, x, y, &old);
        return old;
    }
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    bool LineTo(int x, int y) { return ::LineTo(m_hDC, x, y) != FALSE; }
    bool LineTo(POINT p) { return LineTo(p.x, p.y); }

    // The text's height, as DrawTextW returns it (DT_CALCRECT measures into rect).
    int DrawText(const wchar_t* text, int count, RECT* rect, UINT format)
    {
        return ::DrawTextW(m_hDC, text, count, rect, format);
    }
    int DrawText(const CString& text, RECT* rect, UINT format)
    {
        return DrawText(text.GetString(), text.GetLength(), rect, format);
    }
    bool TextOut(int x, int y, const CString& text)
    {
        return ::TextOutW(m_hDC, x, y, text.GetString(), text.GetLength()) != FALSE;
    }
    CSize GetTextExtent(const CString& text) const
    {
        CSize size;
        ::GetTextExtentPoint32W(m_hDC, text.GetString(), text.GetLength(), &size);
        return size;
    }

    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    COLORREF SetDCPenColor(COLORREF color) { return ::SetDCPenColor(m_hDC, color); }
    COLORREF SetDCBrushColor(COLORREF color) { return ::SetDCBrushColor(m_hDC, color); }

    int GetClipBox(RECT* rect) const { return ::GetClipBox(m_hDC, rect); }
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int IntersectClipRect(const RECT* r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    int SelectClipRgn(HRGN region) { return ::SelectClipRgn(m_hDC, region); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    // Mapping modes.
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    CSize SetWindowExt(int cx, int cy)
    {
        CSize old;
        ::SetWindowExtEx(m_hDC, cx, cy, &old);
        return old;
    }
    CSize SetViewportExt(int cx, int cy)
    {
        CSize old;
        ::SetViewportExtEx(m_hDC, cx, cy, &old);
        return old;
    }
    CPoint SetWindowOrg(int x, int y)
    {
        CPoint old;
        ::SetWindowOrgEx(m_hDC, x, y, &old);
        return old;
    }
    CPoint SetViewportOrg(int x, int y)
    {
        CPoint old;
        ::SetViewportOrgEx(m_hDC, x, y, &old);
        return old;
    }
    CPoint GetWindowOrg() const
    {
        CPoint p;
        ::GetWindowOrgEx(m_hDC, &p);
        return p;
    }
    CPoint GetViewportOrg() const
    {
        CPoint p;
        ::GetViewportOrgEx(m_hDC, &p);
        return p;
    }
    void LPtoDP(POINT* points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    void LPtoDP(RECT* rect) const { LPtoDP(reinterpret_cast<POINT*>(rect), 2); }
    void DPtoLP(POINT* points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    void DPtoLP(RECT* rect) const { DPtoLP(reinterpret_cast<POINT*>(rect), 2); }
};

// CDCHandle: a CDC over a DC that belongs to someone else (a message's or a DRAWITEMSTRUCT's); never deletes it.
class CDCHandle : public CDC {
public:
    explicit CDCHandle(HDC dc) { Attach(dc); }
    ~CDCHandle() override { (void)Detach(); }
};

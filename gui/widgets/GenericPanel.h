// CGenericPanel: the frame that edit fields, report lists and macro displays draw behind themselves: a frame
// picture (with an optional mask) or a plain background, and an optional border. Its owner creates it, sets
// its colours and places its own window in the inner rectangle.
#pragma once

#include "gui/widgets/PicturePart.h"
#include "gui/widgets/SkinRecords.h"
#include "platform/Static.h"

class CGenericPanel : public CStatic {
public:
    explicit CGenericPanel(int borderWidth);
    ~CGenericPanel() override = default;

    // Without a frame: a visible child over rect, the inner rectangle its client area less the border. With a
    // frame (its SBMN the picture, SBMM the mask, its rectangle the frame's), unless rect is both wider and
    // taller than the frame: the window takes the frame's rectangle and the inner rectangle is rect in the
    // frame's client coordinates. The result is whether the window was made.
    bool Create(const CRect& rect, CWnd* parent, const StateBitmaps* frame);

    const CRect& GetInnerRect() const { return m_innerRect; }
    // What OnPaint shows (through an off-screen DC): the frame picture or the background, then the border.
    void Draw(CDC& dc, const CRect& client);

    COLORREF m_backColor = RGB(0, 0, 0);
    COLORREF m_borderColor = RGB(0xFF, 0xFF, 0xFF);

protected:
    void OnPaint() override;

private:
    CPicturePart m_frameBitmap;
    int m_borderWidth;
    int m_halfBorderDown;
    int m_halfBorderUp;
    CRect m_innerRect;
};

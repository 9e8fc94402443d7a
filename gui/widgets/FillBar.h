// CFillBar: the bar of a progress panel, filled from its left edge up to the pixel that the panel's percent gives.
#pragma once

#include "gui/widgets/SkinRecords.h"
#include "platform/Static.h"

class CFillBar : public CStatic {
public:
    CFillBar() = default;
    ~CFillBar() override = default;

    // A child of parent at the fill description's rectangle, taking its two colours. The result is whether the
    // window was made.
    bool Create(const wchar_t* text, DWORD style, CWnd* parent, const FillInfo& fill, UINT id);

    // The fill end follows the percent (0 to 100): left + pixels per percent x percent, cut toward zero.
    void SetPercent(int percent);
    int GetFillEnd() const { return m_fillEnd; }
    float GetPixelsPerPercent() const { return m_pixelsPerPercent; }

    // What OnPaint shows (through an off-screen DC): the background, and the filled part over it.
    void Draw(CDC& dc) const;

    COLORREF m_backColor = RGB(0, 0, 0);
    COLORREF m_fillColor = RGB(0xFF, 0xFF, 0xFF);

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    CRect m_clientRect;
    int m_fillEnd = 0;
    float m_pixelsPerPercent = 0.0f;
};

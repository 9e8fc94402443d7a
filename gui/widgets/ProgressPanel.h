// CProgressPanel: a skinned progress box (texts and a fill bar). Its window belongs to the progress panel's own
// thread (ProgressPanelThread.h): everything that changes it runs there, fed by that thread's messages. Every
// operation holds the panel's lock, so that a look from another thread sees a whole state.
#pragma once

#include <memory>
#include <vector>

#include "gui/widgets/SkinRecords.h"
#include "platform/CString.h"
#include "platform/CriticalSection.h"
#include "platform/Static.h"

class CFillBar;
class CFontItem;

// One text of a progress panel.
struct ProgressTextInfo {
    CString name;  // "PP_HEADING", "PP_PERCENT" and "PP_STATUS" are set by the panel; other texts stay as read
    CString text;  // drawn as stored: no language lookup
    CRect rect;    // panel coordinates
    CFontItem* font = nullptr;  // not owned; null: bold Arial 12
    COLORREF textColor = RGB(0xFF, 0xFF, 0xFF);
    COLORREF backColor = RGB(0, 0, 0);
};

// The colours and border width that a progress panel element gives; painting uses the background only.
struct ProgressPanelColors {
    COLORREF text = RGB(0xFF, 0xFF, 0xFF);
    COLORREF textHi = RGB(0, 0, 0);
    COLORREF back = RGB(0, 0, 0);
    COLORREF backHi = RGB(0xFF, 0xFF, 0xFF);
    COLORREF border = RGB(0xFF, 0xFF, 0xFF);
    int borderWidth = 0;
};

class CProgressPanel : public CStatic {
public:
    static constexpr UINT_PTR BOUNCE_TIMER = 16;
    static constexpr UINT FILLBAR_ID = 0xFFFF;

    CProgressPanel();
    ~CProgressPanel() override;

    // The panel window, then its fill bar at the fill description's rectangle (panel coordinates). The result
    // is the panel window's.
    bool Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, const FillInfo& fill, UINT id);

    // Copies the texts; the last of each special name (letter case ignored) is the one the panel sets.
    void SetTextItems(const std::vector<ProgressTextInfo>& texts);
    // Values above 100, and negative ones, show as 100.
    void SetPercent(int value);
    // Copy the text into the heading (status) text, when the panel has one.
    void SetHeading(const wchar_t* text);
    void SetStatus(const wchar_t* text);
    // An indeterminate progress: the percent runs 0 to 100 and back, one step per interval. Starting again while
    // it runs only restarts the run from 0; stopping leaves the percent where it is.
    void StartBounce(UINT intervalMs);
    void StopBounce();

    int GetPercent() const;
    bool IsBouncing() const { return m_bounceRunning != 0; }
    std::vector<ProgressTextInfo> GetTextItems() const;
    const CFillBar* GetFillBar() const { return m_fillBar.get(); }

    // What OnPaint shows: the background, then each text over its own background, in order.
    void Draw(CDC& dc, const CRect& client);

    ProgressPanelColors m_colors;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;
    // The panel never takes the mouse.
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    void SetSpecialText(int index, const wchar_t* text);
    void DrawText(CDC& dc, const ProgressTextInfo& info) const;

    mutable CCriticalSection m_lock;
    int m_percent = 0;
    std::vector<ProgressTextInfo> m_texts;
    int m_heading = -1;  // indexes into m_texts; -1 when there is no such text
    int m_percentText = -1;
    int m_status = -1;
    std::unique_ptr<CFillBar> m_fillBar;
    UINT m_bounceInterval = 0;
    int m_bounceStep = 1;
    volatile LONG m_bounceRunning = 0;  // changed only by atomic exchange
};

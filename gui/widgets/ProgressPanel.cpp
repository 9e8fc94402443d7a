#include "gui/widgets/ProgressPanel.h"

#include "gui/base/CritSec.h"
#include "gui/DrawHelpers.h"
#include "gui/MemDC2.h"
#include "gui/widgets/FillBar.h"
#include "gui/widgets/FontItem.h"
#include "platform/PaintDC.h"
#include "platform/SelectGuard.h"

namespace {

constexpr int DEFAULT_FONT_HEIGHT = 12;

}  // namespace

CProgressPanel::CProgressPanel()
{
    m_colors.borderWidth = 1;  // replaced by the item's when the thread starts
}

CProgressPanel::~CProgressPanel()
{
    CCritSec lock(m_lock);
    m_fillBar.reset();
}

bool CProgressPanel::Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, const FillInfo& fill,
                            UINT id)
{
    // No parent notification: the parent belongs to another thread, which may be waiting for this one.
    if (!CreateEx(WS_EX_NOPARENTNOTIFY, L"STATIC", text, style | WS_CHILD, rect, parent, id))
        return false;
    // The bar is built unlocked and stored under the lock once complete. If it fails, m_fillBar
    // stays null, SetPercent skips it and the panel works with texts alone.
    auto bar = std::make_unique<CFillBar>();
    if (bar->Create(nullptr, WS_CHILD | WS_VISIBLE, this, fill, FILLBAR_ID)) {
        CCritSec lock(m_lock);
        m_fillBar = std::move(bar);
    }
    return true;
}

void CProgressPanel::SetTextItems(const std::vector<ProgressTextInfo>& texts)
{
    CCritSec lock(m_lock);
    m_texts.insert(m_texts.end(), texts.begin(), texts.end());
    // New texts are appended and the whole list is scanned again, so a later text of the same name
    // takes over the index.
    for (int i = 0; i < static_cast<int>(m_texts.size()); ++i) {
        const CString& name = m_texts[i].name;
        if (name.CompareNoCase(L"PP_HEADING") == 0)
            m_heading = i;
        else if (name.CompareNoCase(L"PP_PERCENT") == 0)
            m_percentText = i;
        else if (name.CompareNoCase(L"PP_STATUS") == 0)
            m_status = i;
    }
}

void CProgressPanel::SetPercent(int value)
{
    CCritSec lock(m_lock);
    MoveBar(value);
    if (m_percentText != -1)
        m_texts[m_percentText].text.Format(L"%d%%", m_percent);
}

void CProgressPanel::ClearPercent()
{
    CCritSec lock(m_lock);
    MoveBar(0);
    if (m_percentText != -1)
        m_texts[m_percentText].text.Empty();
}

void CProgressPanel::MoveBar(int value)
{
    m_percent = static_cast<unsigned>(value) <= 100u ? value : 100;
    if (m_fillBar)
        m_fillBar->SetPercent(m_percent);
    if (m_hWnd != nullptr)
        Invalidate(true);
}

void CProgressPanel::SetHeading(const wchar_t* text)
{
    CCritSec lock(m_lock);
    SetSpecialText(m_heading, text);
}

void CProgressPanel::SetStatus(const wchar_t* text)
{
    CCritSec lock(m_lock);
    SetSpecialText(m_status, text);
}

void CProgressPanel::SetSpecialText(int index, const wchar_t* text)
{
    if (index == -1)
        return;
    m_texts[index].text = text;
    if (m_hWnd != nullptr)
        Invalidate(true);
}

void CProgressPanel::StartBounce(UINT intervalMs)
{
    CCritSec lock(m_lock);
    ClearPercent();
    // Upward from 0 also when a running bounce restarts: going down from 0 would jump to 100.
    m_bounceStep = 1;
    if (InterlockedExchange(&m_bounceRunning, 1) == 0) {
        m_bounceInterval = intervalMs;
        SetTimer(BOUNCE_TIMER, m_bounceInterval);
    }
}

void CProgressPanel::StopBounce()
{
    CCritSec lock(m_lock);
    if (InterlockedExchange(&m_bounceRunning, 0) != 0)
        KillTimer(BOUNCE_TIMER);
}

void CProgressPanel::OnTimer(UINT_PTR id)
{
    if (id != BOUNCE_TIMER)
        return;
    CCritSec lock(m_lock);
    MoveBar(m_percent + m_bounceStep);
    if (m_percent >= 100 || m_percent == 0)
        m_bounceStep = -m_bounceStep;
}

void CProgressPanel::OnShowWindow(BOOL show, UINT status)
{
    // A percentage belongs to the work it was reported for: each showing starts without one.
    if (show)
        ClearPercent();
    CWnd::OnShowWindow(show, status);
}

int CProgressPanel::GetPercent() const
{
    CCritSec lock(m_lock);
    return m_percent;
}

std::vector<ProgressTextInfo> CProgressPanel::GetTextItems() const
{
    CCritSec lock(m_lock);
    return m_texts;
}

void CProgressPanel::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    Draw(paint, client);
}

void CProgressPanel::Draw(CDC& dc, const CRect& client)
{
    CCritSec lock(m_lock);
    dc.FillSolidRect(&client, m_colors.back);
    for (const ProgressTextInfo& info : m_texts) {
        dc.FillSolidRect(&info.rect, info.backColor);
        DrawText(dc, info);
    }
}

void CProgressPanel::DrawText(CDC& dc, const ProgressTextInfo& info) const
{
    CMemDC2 memory(&dc, &info.rect);
    memory.FillSolidRect(&info.rect, info.backColor);
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(info.textColor);
    // Declared before the select guard, so it is destroyed after it: a font must not be deleted
    // while it is still selected into a DC.
    CFont fallback;
    HGDIOBJ font = info.font != nullptr ? info.font->GetSafeHandle() : nullptr;
    if (font == nullptr && CreateArialBoldFont(DEFAULT_FONT_HEIGHT, fallback))
        font = fallback.GetSafeHandle();
    // The last resort is a stock font, for when neither the item's font nor the Arial one has a
    // handle.
    CSelectGuard select(memory, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    CRect rect = info.rect;
    memory.DrawText(info.text, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

BOOL CProgressPanel::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, since Draw fills the whole client area itself; erasing
    // first would only add flicker.
    return TRUE;
}

// Left empty without calling the base class, so a click has no effect here.
void CProgressPanel::OnLButtonDown(UINT, CPoint)
{
}

void CProgressPanel::OnLButtonUp(UINT, CPoint)
{
}

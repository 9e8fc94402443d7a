#include "gui/widgets/DPIStageWindow.h"

#include <algorithm>
#include <string>

#include "gui/base/NoCase.h"
#include "gui/SkinResources.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/BufferedPaint.h"
#include "gui/widgets/FontItem.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/WidgetPictures.h"
#include "gui/widgets/WidgetText.h"
#include "platform/SelectGuard.h"

namespace {

// SS_NOTIFY: a static control without it lets clicks through to its parent, and the tile selects on a click.
constexpr DWORD TILE_STYLE = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
// Replaces the own picture of each value window while the tile is selected.
constexpr const char* SELECTED_VALUE_PICTURE = "stageSelected.bmp";
// The order must match the TextArea enum, since CreateFromXml uses the index of a name here as the
// index into m_textAreas.
constexpr const wchar_t* kAreaNames[] = {L"HEADING", L"X", L"Y", L"DPI", L"DPIX", L"DPIY"};

// The picture from its top-left corner, cut to the window.
void DrawPictureIn(CDC& dc, const CPicturePart& picture, const CRect& window)
{
    CPicturePart cut;
    const CRect& source = picture.Source();
    cut.Set(picture.Picture(), CRect(source.TopLeft(), CSize(std::min<int>(source.Width(), window.Width()),
                                                             std::min<int>(source.Height(), window.Height()))));
    cut.Draw(dc, window.left, window.top);
}

}  // namespace

bool CDPIStageWindow::CreateFromXml(CWnd* parent, const std::vector<DpiStageTextRecord>& texts,
                                    const std::vector<DpiStagePictureRecord>& pictures, const CRect& rect)
{
    // Everything before the window, which is then drawn whole once, without a redraw request of its own.
    for (const DpiStagePictureRecord& record : pictures)
        TakePicture(record);
    for (const DpiStageTextRecord& record : texts)
        for (int area = 0; area < AREA_COUNT; ++area)
            if (EqualNoCase(record.name, kAreaNames[area]))
                m_textAreas[area] = {CString(record.textKey), record.rect};
    // Needs the loop above to have filled the heading area; without a HEADING record the text is
    // still the empty default.
    SetHeading(m_textAreas[AREA_HEADING].text);
    return Create(L"", TILE_STYLE, rect, parent, static_cast<UINT>(m_nItemId));
}

void CDPIStageWindow::TakePicture(const DpiStagePictureRecord& record)
{
    struct Target {
        const wchar_t* name;
        CPicturePart* picture;
        CRect* rect;
    };
    // Both frame pictures share m_frameRect, so the later of their records decides the rectangle
    // for both, and with it the size that OnPaint draws.
    const Target targets[] = {
        {L"DPIFRAME", &m_bmpFrame, &m_frameRect}, {L"DPIFRAMESELECTED", &m_bmpFrameSelected, &m_frameRect},
        {L"DPIWIN", &m_bmpWin, &m_winRect},       {L"DPIWINX", &m_bmpWinX, &m_winXRect},
        {L"DPIWINY", &m_bmpWinY, &m_winYRect},
    };
    for (const Target& target : targets) {
        if (!EqualNoCase(record.name, target.name))
            continue;
        *target.rect = record.rect;
        // The record's rectangle says where the picture lies in the tile; in the picture itself
        // the part starts at (0, 0) and only takes over the size.
        target.picture->Set(record.picture, CRect(0, 0, record.rect.Width(), record.rect.Height()));
        return;
    }
}

void CDPIStageWindow::SetHeading(const wchar_t* text)
{
    m_heading = TranslateText(text);
    BreakAndApplyCaps(m_heading, m_capsMode);
    if (m_hWnd != nullptr)
        Invalidate();
}

void CDPIStageWindow::SetTooltip(const wchar_t* text)
{
    SetItemTooltip(text, m_tooltip, *this);
}

const CPicturePart& CDPIStageWindow::FramePicture() const
{
    // Without a selected frame picture the normal frame stays, unlike the value windows, whose own
    // picture is not used as a fallback.
    return m_selected && !m_bmpFrameSelected.IsEmpty() ? m_bmpFrameSelected : m_bmpFrame;
}

CPicturePart CDPIStageWindow::ValuePicture(const CPicturePart& own) const
{
    if (!m_selected)
        return own;
    // A missing selected picture leaves the value window without one.
    CPicturePart selected;
    // Looked up at each call rather than kept in a member, which is why the method returns a part
    // by value and not a reference.
    selected.SetWhole(GetSkinPicture(SELECTED_VALUE_PICTURE));
    return selected;
}

CRect CDPIStageWindow::ValueField(const CRect& window)
{
    // A window of (0, 0)-(60, 20) gives the field (3, 2)-(57, 18).
    return CRect(window.left + 3, window.top + 2, window.right - 3, window.bottom - 2);
}

bool CDPIStageWindow::PreTranslateMessage(MSG* msg)
{
    RelayTooltipMessage(m_tooltip, *this, msg);
    return CStatic::PreTranslateMessage(msg);
}

void CDPIStageWindow::OnPaint()
{
    // An inactive tile validates its update region and draws nothing.
    CSize size = m_active ? m_frameRect.Size() : CSize(-1, -1);
    PaintBuffered(
        *this, [this](CDC& dc) { Draw(dc); }, size);
}

void CDPIStageWindow::Draw(CDC& dc)
{
    FramePicture().Draw(dc, 0, 0);
    CWidgetFontSelection selectFont(dc, m_pFont);
    // Set once for the whole paint: the texts of DrawArea and DrawValue also have to leave the
    // pictures beneath them visible.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(DEFAULT_CAPTION_COLOR);
    CRect heading = m_textAreas[AREA_HEADING].rect;
    dc.DrawText(m_heading, &heading, m_textFormat | DT_CENTER);
    // The flag chooses between two layouts that share only the frame and heading; the areas and
    // value windows of the other layout are not drawn.
    if (!m_separateXY) {
        DrawArea(dc, AREA_DPI, m_textFormat);
        DrawValue(dc, m_bmpWin, m_winRect, m_valueTexts[0], m_dpi, false);
        return;
    }
    DrawArea(dc, AREA_DPIX, m_textFormat);
    DrawArea(dc, AREA_DPIY, m_textFormat);
    DrawArea(dc, AREA_X, m_textFormat | DT_CENTER);
    DrawArea(dc, AREA_Y, m_textFormat | DT_CENTER);
    DrawValue(dc, m_bmpWinX, m_winXRect, m_valueTexts[1], m_dpiX, true);
    DrawValue(dc, m_bmpWinY, m_winYRect, m_valueTexts[2], m_dpiY, true);
}

void CDPIStageWindow::DrawArea(CDC& dc, TextArea area, UINT format)
{
    CRect rect = m_textAreas[area].rect;
    // These texts are translated at each paint, whereas the heading is translated once, in
    // SetHeading.
    dc.DrawText(TranslateText(m_textAreas[area].text), &rect, format);
}

void CDPIStageWindow::DrawValue(CDC& dc, const CPicturePart& own, const CRect& window, CString& text, int value,
                                bool blackField)
{
    DrawPictureIn(dc, ValuePicture(own), window);
    CRect field = ValueField(window);
    // Painted after the window picture and before the number, so the X and Y values stand on black
    // while the single DPI value stands on the picture.
    if (blackField)
        dc.FillSolidRect(&field, RGB(0, 0, 0));
    // text refers to an entry of m_valueTexts, which therefore holds the number last painted.
    text = CString(std::to_wstring(value));
    dc.DrawText(text, &field, m_textFormat | DT_CENTER);
}

BOOL CDPIStageWindow::OnEraseBkgnd(CDC* dc)
{
    // Only an unselected tile is blackened, within the frame's rectangle. TRUE is returned in both
    // cases, so Windows does no erasing of its own.
    if (!m_selected)
        dc->FillSolidRect(&m_frameRect, RGB(0, 0, 0));
    return TRUE;
}

void CDPIStageWindow::OnLButtonUp(UINT flags, CPoint point)
{
    CStatic::OnLButtonUp(flags, point);
    if (!m_enabled || m_selected)
        return;
    // Set before the message, because SendMessage returns only when the parent has handled it, and
    // the parent should find this tile selected. The tile is used again afterwards, so the handler
    // must not destroy it.
    m_selected = true;
    ::SendMessageW(::GetParent(m_hWnd), UM_STAGE_SELECTED, static_cast<WPARAM>(m_stage), m_nItemId);
    SetFocus();
    Invalidate();
}

void CDPIStageWindow::OnKillFocus(CWnd* newWnd)
{
    CStatic::OnKillFocus(newWnd);
    // Losing the focus leaves m_selected alone; the tile is merely painted again.
    Invalidate();
}

// CDPIStageWindow: one tile of the sensitivity-stages popup. It shows a stage's heading and one value (DPI) or
// two (DPI X and DPI Y), drawn from named pictures and text areas of its layout element, and selects itself when
// clicked, telling its parent with UM_STAGE_SELECTED. The popup sets the values and flags and redraws it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gui/base/GUIItem.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/PicturePart.h"
#include "platform/Bitmap.h"
#include "platform/CString.h"
#include "platform/Static.h"

class CFontItem;

// Sent to the parent. wParam: the tile's stage number (from 1); lParam: the tile's item id. An enabled tile that
// was not selected was clicked.
constexpr UINT UM_STAGE_SELECTED = WM_USER + 500;

// A BMPINFO record of the layout element: a picture by name (the part of its rectangle's size is used).
struct DpiStagePictureRecord {
    std::wstring name;
    CBitmap* picture = nullptr;  // BMPDATA; the skin cache's
    CBitmap* mask = nullptr;     // BMPMASK; read, not used by the tile
    CRect rect;                  // in the tile
};

// A TEXTAREA record: a text (language key) and where it is drawn.
struct DpiStageTextRecord {
    std::wstring name;
    std::wstring textKey;
    CRect rect;  // in the tile
};

class CDPIStageWindow : public CStatic, public CGUIItem {
public:
    explicit CDPIStageWindow(int stage) : m_stage(stage) {}
    ~CDPIStageWindow() override = default;

    enum TextArea {
        AREA_HEADING,
        AREA_X,
        AREA_Y,
        AREA_DPI,
        AREA_DPIX,
        AREA_DPIY,
        AREA_COUNT
    };
    struct TextAreaField {
        CString text;
        CRect rect;
    };

    // The tile at rect of parent, with m_nItemId as control id; takes the records it knows by name (letter case
    // ignored, later ones win), then the heading from the HEADING area.
    bool CreateFromXml(CWnd* parent, const std::vector<DpiStageTextRecord>& texts,
                       const std::vector<DpiStagePictureRecord>& pictures, const CRect& rect);
    // Translated, in the caps mode, the first backslash-n a line break; redraws.
    void SetHeading(const wchar_t* text);
    void SetTooltip(const wchar_t* text);

    // What painting chooses: the frame and the value window pictures for the current flags.
    const CPicturePart& FramePicture() const;
    CPicturePart ValuePicture(const CPicturePart& own) const;
    // A value window's field for its number: 3 pixels in at the sides, 2 at top and bottom.
    static CRect ValueField(const CRect& window);
    // The tile as painting shows it when active, into a bitmap of m_frameRect's size.
    void Draw(CDC& dc);

    bool PreTranslateMessage(MSG* msg) override;

    CPicturePart m_bmpFrame;
    CPicturePart m_bmpFrameSelected;
    CRect m_frameRect;
    CPicturePart m_bmpWin;
    CRect m_winRect;
    CPicturePart m_bmpWinX;
    CRect m_winXRect;
    CPicturePart m_bmpWinY;
    CRect m_winYRect;
    CString m_heading;
    std::array<TextAreaField, AREA_COUNT> m_textAreas;
    std::array<CString, 3> m_valueTexts{L"0", L"0", L"0"};
    bool m_enabled = true;
    bool m_selected = false;
    bool m_active = false;
    HWND m_previousFocus = nullptr;  // kept
    CFontItem* m_pFont = nullptr;    // not owned
    COLORREF m_textColor = 0;        // kept; painting uses the near-white caption colour
    UINT m_textFormat = DT_SINGLELINE | DT_VCENTER;
    int m_capsMode = 0;
    int m_stage;
    int m_dpi = 0;
    int m_dpiX = 0;
    int m_dpiY = 0;
    bool m_separateXY = false;
    CItemTooltip m_tooltip;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnKillFocus(CWnd* newWnd) override;

private:
    void TakePicture(const DpiStagePictureRecord& record);
    void DrawArea(CDC& dc, TextArea area, UINT format);
    void DrawValue(CDC& dc, const CPicturePart& own, const CRect& window, CString& text, int value, bool blackField);
};

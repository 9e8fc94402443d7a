// CMacroDisplayItem: the skinned list that shows a macro as one row per event (a key or mouse button going down
// or up, a pause), inside a frame panel with an optional skinned scroll bar. Item type MACRODISPLAY.
//
// An editable display records live keyboard and mouse input (raw input, while ToggleRecording has it on),
// inserts, deletes and edits events through the owner's context menus, and edits pauses in place. A read-only
// display previews a macro: its events appear one after another, with the recorded pauses waited.
//
// The display keeps its own copy of the events; each edit is reported to the owner (MacroMessages.h), which
// copies GetEvents(). Recording reports nothing: the owner reads the events when it stops recording. Texts are
// made from the events when drawn. User-interface thread only.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "gui/base/GUIItem.h"
#include "gui/KeyStroke.h"
#include "gui/base/MacroEvent.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/MacroEventText.h"
#include "gui/widgets/MacroRecorder.h"
#include "gui/widgets/PicturePart.h"
#include "gui/widgets/SkinRecords.h"
#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/ListCtrl.h"

class CFont;
class CGenericPanel;
class CListPanelItem;
class CVScrollBar;

constexpr DWORD MACRODISPLAY_STYLE =
    WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS | LVS_NOCOLUMNHEADER;  // 0x50004205

// The columns a display can have (list-column ids) and their kinds.
constexpr int MACROCOLUMN_ICON = 5;
constexpr int MACROCOLUMN_DESCRIPTION = 6;
constexpr int MACROCOLUMN_TYPE_ICON = 0;
constexpr int MACROCOLUMN_TYPE_STATIC = 1;

// The event icons, in the order SetEventIcons takes them.
enum MacroIcon {
    MACROICON_KEYDOWN,
    MACROICON_KEYUP,
    MACROICON_PAUSE,
    MACROICON_PAUSE_HI,
    MACROICON_MOUSE,
    MACROICON_MOUSE_HI,
    MACROICON_COUNT
};

class CMacroDisplayItem : public CListCtrl, public CGUIItem {
public:
    static constexpr UINT_PTR PREVIEW_TIMER = 32;
    static constexpr int DEFAULT_ROW_HEIGHT = 19;
    static constexpr int PAUSE_EDIT_DIGITS = 7;

    CMacroDisplayItem(int max, bool readOnly);
    ~CMacroDisplayItem() override;

    // The frame panel over rect (with the frame pictures, or plain), the list inside it (control id id) and,
    // with a scroll bar (owned from here on; its pictures set), the bar at the list's right. The font, border
    // width and margin must be set before. False when the list could not be made.
    bool Create(CWnd* parent, const CRect& rect, UINT id, std::unique_ptr<CVScrollBar> scrollBar,
                const StateBitmaps* frame);
    // The whole skin pictures shown as event icons (null: none), in MacroIcon order.
    void SetEventIcons(const std::array<CBitmap*, MACROICON_COUNT>& icons);
    // The column's index, or -1: refused for a known key, a third column, or a key or type of -1.
    int AddColumn(int key, int type, int format, int width);
    // A language key, shown translated with each backslash-n as a blank.
    void SetTooltip(const wchar_t* text);
    // The frame colour and the background also go to the frame panel and the scroll bar.
    void SetFrameColour(COLORREF colour);
    void SetBackColour(COLORREF colour);
    // The frame panel, the scroll bar and the list together.
    void Show(bool bShow) override;

    // Rebuilds the rows from events; refused (false) while recording. True when there is a row.
    bool SetEvents(const MacroEventList& events);
    void ClearEvents();
    // A read-only display stays idle (false). Starting registers keyboard and mouse raw input for the list (and
    // stays idle when that fails); stopping unregisters it. The events stay. Returns whether it records now.
    bool ToggleRecording();
    // Read-only displays: shows a copy of events one after another, waiting each pause, then clears the rows and
    // tells the owner. StopPreview ends a preview early and leaves the rows.
    void PlayPreview(const MacroEventList& events);
    void StopPreview();
    // Replaces the event and its row at index (not for a read-only display); true when the new row was made.
    bool ReplaceEvent(int index, const MacroEvent& event);
    int GetSelectedIndex() const;
    void ClearSelection();

    const MacroEventList& GetEvents() const { return m_events; }
    bool IsRecording() const { return m_bRecording; }
    bool IsReadOnly() const { return m_bReadOnly; }
    bool IsPreviewing() const { return m_previewCursor < m_preview.size(); }
    int GetRowHeight() const { return m_nRowHeight; }
    CVScrollBar* GetScrollBar() const { return m_pScrollBar.get(); }
    CGenericPanel* GetFramePanel() const { return m_pPanel.get(); }

    // What a raw report does while recording (WM_INPUT reads the report and passes it here).
    void HandleRawInput(const RAWINPUT& input);
    // A chosen context-menu entry, by its text: "$InsertDelay", "$Delete" or "$Edit" (letter case ignored).
    void RunMenuCommand(const CString& text);
    // Draws one cell of a row (the custom draw of the list calls it for every cell).
    void DrawCell(CDC& dc, int row, int column, CRect cell);

    // Set by the owner.
    CListPanelItem* m_pKeyMenu = nullptr;  // not owned; the context menus by the clicked row's kind
    CListPanelItem* m_pPauseMenu = nullptr;
    CListPanelItem* m_pMouseMenu = nullptr;
    MacroDelayMode m_delayMode;
    CWnd* m_pCaptureWnd = nullptr;  // not owned; a press on it (the stop button) and its release are not recorded

    // Set by the layout reader.
    CFont* m_pFont = nullptr;  // not owned; the row texts are drawn in a bold copy
    COLORREF m_crText = RGB(0xFF, 0xFF, 0xFF);
    COLORREF m_crTextHi = RGB(0, 0, 0);
    COLORREF m_crBack = RGB(0, 0, 0);
    COLORREF m_crBackHi = RGB(0xFF, 0xFF, 0xFF);
    COLORREF m_crBorder = RGB(0xFF, 0xFF, 0xFF);
    int m_nBorderWidth = 1;
    int m_nLeftMargin = 0;
    int m_nMax;  // kept; it limits nothing

protected:
    bool OnReflectNotify(NMHDR* header, LRESULT* result) override;
    bool PreTranslateMessage(MSG* msg) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* wnd) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnInput(UINT code, HRAWINPUT input) override;
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) override;

private:
    struct Column {
        int type;
        int index;
        int format;
    };

    bool AddRow(const MacroEvent& event, int position, bool redraw);
    void DeleteRow(int row);
    void ClearRows();
    void SelectRow(int row);
    void RecordEvent(const MacroEvent& event);
    // The pointer's press is on the capture window: the window holds the capture, or the pointer is over it.
    bool PressGoesToCaptureWindow() const;
    void PreviewStep();
    void Notify(UINT msg) const;
    void UpdateThumb() const;
    const Column* ColumnAt(int index) const;
    MacroRowKind RowKind(int row) const;
    CListPanelItem* MenuFor(MacroRowKind kind) const;
    void InsertPause();
    void DeleteSelected();
    void EditSelected();
    LRESULT CustomDraw(NMLVCUSTOMDRAW* draw);
    void DrawDescription(CDC& dc, int row, const Column& column, const CRect& cell, bool selected);
    bool BeginPauseEdit();
    void EndPauseEdit(const NMLVDISPINFOW* info);
    void MakeBoldFont();

    std::map<int, Column> m_columns;  // by column key
    std::array<CPicturePart, MACROICON_COUNT> m_icons;
    CItemTooltip m_tooltip;
    CFont m_boldFont;
    int m_nRowHeight = DEFAULT_ROW_HEIGHT;
    std::unique_ptr<CGenericPanel> m_pPanel;
    std::unique_ptr<CVScrollBar> m_pScrollBar;
    KeyStroke m_keyRecord;
    CMacroRecorder m_recorder;
    MacroEventList m_events;
    MacroEventList m_preview;  // a copy: the caller's list may change while the preview runs
    size_t m_previewCursor = 0;
    bool m_bMouseInside = false;
    bool m_bRecording = false;
    const bool m_bReadOnly;
    bool m_bLabelEdit = false;
};

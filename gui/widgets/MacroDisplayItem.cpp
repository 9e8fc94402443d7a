/*
 * Shows a macro as a list with one row per event and, when editable, lets the user record, insert,
 * edit and delete events. The vector m_events is the content and the list control mirrors it row
 * for row, so rows and events are added and removed together. Events come from SetEvents, from raw
 * input (OnInput, HandleRawInput, RecordEvent) or, in a read-only display, from a timed preview.
 * Create has to come first, as filling needs the window; edits are reported to the owner by
 * messages, and custom drawing paints the cells from m_events.
 */
#include "gui/widgets/MacroDisplayItem.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "gui/widgets/GenericPanel.h"
#include "gui/RawInputRegistrar.h"
#include "gui/base/RawMouseButtonMap.h"
#include "gui/widgets/FontItem.h"
#include "gui/widgets/HoverCapture.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/MacroMessages.h"
#include "gui/widgets/VScrollBar.h"
#include "gui/widgets/WidgetPictures.h"
#include "platform/Log.h"
#include "platform/SelectGuard.h"

namespace {

constexpr int ICON_WIDTH = 28;
constexpr int ICON_HEIGHT = 18;
constexpr int MAX_COLUMNS = 2;
constexpr int WHEEL_NOTCH = 120;
constexpr int PAUSE_EDIT_WIDTH = 80;

UINT AlignmentOf(int format)
{
    return format == LVCFMT_CENTER ? DT_CENTER : format == LVCFMT_RIGHT ? DT_RIGHT : DT_LEFT;
}

// Key icons have no highlighted variant, so a selected key row shows its selection only in the
// description cell.
MacroIcon IconOf(MacroRowKind kind, bool selected)
{
    switch (kind) {
    case MACROROW_KEYUP: return MACROICON_KEYUP;
    case MACROROW_PAUSE: return selected ? MACROICON_PAUSE_HI : MACROICON_PAUSE;
    case MACROROW_MOUSE: return selected ? MACROICON_MOUSE_HI : MACROICON_MOUSE;
    default: return MACROICON_KEYDOWN;
    }
}

}  // namespace

CMacroDisplayItem::CMacroDisplayItem(int max, bool readOnly) : m_nMax(max), m_bReadOnly(readOnly)
{
    FillRawMouseButtonMap();
}

CMacroDisplayItem::~CMacroDisplayItem()
{
    if (m_bRecording)
        g_rawInputRegistrar.Unregister();
    // The list goes while every member is still there, then the bar and the frame around it.
    DestroyWindow();
    m_pScrollBar.reset();
    m_pPanel.reset();
}

// The border width and the font are read here, so they have to be set before the call. The frame
// comes first because its inner rectangle places the rest: with an inner rectangle from 0 to 200
// and a bar 16 wide, the list covers 0 to 184 and the bar 184 to 200. On false the passed bar is
// destroyed.
bool CMacroDisplayItem::Create(CWnd* parent, const CRect& rect, UINT id, std::unique_ptr<CVScrollBar> scrollBar,
                               const StateBitmaps* frame)
{
    m_pPanel = std::make_unique<CGenericPanel>(m_nBorderWidth);
    m_pPanel->m_backColor = m_crBack;
    m_pPanel->m_borderColor = m_crBorder;
    if (!m_pPanel->Create(rect, parent, frame))
        return false;
    CRect inner = m_pPanel->GetInnerRect();
    int barWidth = scrollBar ? scrollBar->m_nWidth : 0;
    CRect listRect(inner.left, inner.top, inner.right - barWidth, inner.bottom);
    if (!CListCtrl::Create(MACRODISPLAY_STYLE, listRect, m_pPanel.get(), id))
        return false;
    // Notifications go to the page, not to the frame the list sits in.
    SetOwner(parent);
    // The image list fixes the minimum row height.
    (void)CreateOwnedImageList(ICON_WIDTH, ICON_HEIGHT, ILC_COLOR32, LVSIL_SMALL);
    SetTextColor(m_crText);
    SetBkColor(m_crBack);
    MakeBoldFont();
    if (m_pFont != nullptr && m_pFont->GetSafeHandle() != nullptr)
        SetFont(*m_pFont, false);
    if (scrollBar) {
        m_pScrollBar = std::move(scrollBar);
        (void)m_pScrollBar->Create(nullptr, VSCROLL_STYLE, CRect(listRect.right, inner.top, inner.right, inner.bottom),
                                   m_pPanel.get(), 0xFFFF);
        m_pScrollBar->m_crBack = m_crBack;
        m_pScrollBar->m_crLine = m_crBorder;
    }
    return true;
}

// The bold copy is what DrawDescription draws with. m_nRowHeight is the number of pixels OnVScroll
// moves per row: a font height of 14 gives 18, while zero or a negative lfHeight takes the
// default.
void CMacroDisplayItem::MakeBoldFont()
{
    LOGFONTW logFont{};
    if (m_pFont != nullptr && m_pFont->GetLogFont(&logFont)) {
        m_nRowHeight = logFont.lfHeight > 0 ? logFont.lfHeight + 4 : DEFAULT_ROW_HEIGHT;
        logFont.lfWeight = FW_BOLD;
        m_boldFont.CreateFontIndirect(&logFont);
    } else {
        m_nRowHeight = DEFAULT_ROW_HEIGHT;
        CreateDefaultWidgetFont(m_boldFont);
    }
}

void CMacroDisplayItem::SetEventIcons(const std::array<CBitmap*, MACROICON_COUNT>& icons)
{
    for (size_t i = 0; i < icons.size(); ++i) {
        m_icons[i].SetWhole(icons[i]);
    }
}

// Gives the new column's list index, or -1 when it is refused; a key can be used once. Indexes
// follow the order of the calls, so the first column added is column 0, which DrawCell treats
// specially.
int CMacroDisplayItem::AddColumn(int key, int type, int format, int width)
{
    if (key == -1 || type == -1 || m_columns.count(key) != 0 || m_columns.size() >= MAX_COLUMNS)
        return -1;
    int index = InsertColumn(static_cast<int>(m_columns.size()), L"", format, width);
    if (index < 0)
        return -1;
    m_columns[key] = Column{type, index, format};
    return index;
}

void CMacroDisplayItem::SetTooltip(const wchar_t* text)
{
    SetItemTooltip(text, m_tooltip, *this);
}

void CMacroDisplayItem::SetFrameColour(COLORREF colour)
{
    m_crBorder = colour;
    if (m_pPanel)
        m_pPanel->m_borderColor = colour;
    if (m_pScrollBar)
        m_pScrollBar->m_crLine = colour;
}

void CMacroDisplayItem::SetBackColour(COLORREF colour)
{
    m_crBack = colour;
    if (m_pPanel)
        m_pPanel->m_backColor = colour;
    if (m_pScrollBar)
        m_pScrollBar->m_crBack = colour;
    if (m_hWnd != nullptr)
        SetBkColor(colour);
}

void CMacroDisplayItem::Show(bool bShow)
{
    int command = bShow ? SW_SHOW : SW_HIDE;
    for (CWnd* window :
         {static_cast<CWnd*>(m_pPanel.get()), static_cast<CWnd*>(m_pScrollBar.get()), static_cast<CWnd*>(this)})
        if (window != nullptr && window->m_hWnd != nullptr)
            window->ShowWindow(command);
}

// Rows and events change together: a row that cannot be made leaves the events as they were.
bool CMacroDisplayItem::AddRow(const MacroEvent& event, int position, bool redraw)
{
    MacroRowKind kind = KindOfMacroEvent(event);
    if (kind == MACROROW_NONE || m_hWnd == nullptr)
        return false;
    // A position outside the rows means the end: with 3 rows, both -1 and 7 become 3.
    int count = GetItemCount();
    if (position < 0 || position > count)
        position = count;
    CString text = MacroEventText(event);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = position;
    item.pszText = const_cast<wchar_t*>(text.GetString());
    item.lParam = kind;
    int row = InsertItem(&item);
    if (row < 0)
        return false;
    // The index is the one the list reports for the new row, not the one asked for, so that row n
    // and event n stay together.
    m_events.insert(m_events.begin() + row, event);
    EnsureVisible(row, false);
    UpdateThumb();
    SelectRow(row);
    if (redraw)
        Invalidate(true);
    return true;
}

void CMacroDisplayItem::DeleteRow(int row)
{
    // The event goes only when the list has deleted its row, so a row that does not exist changes
    // neither side.
    if (DeleteItem(row))
        m_events.erase(m_events.begin() + row);
}

void CMacroDisplayItem::ClearRows()
{
    m_events.clear();
    if (m_hWnd != nullptr)
        DeleteAllItems();
    UpdateThumb();
}

void CMacroDisplayItem::SelectRow(int row)
{
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The result tells whether any row is shown: an empty list clears the display and still gives
// false. The argument must not be m_events itself, which ClearRows empties before the loop reads
// it. Unlike an edit, this does not notify the owner.
bool CMacroDisplayItem::SetEvents(const MacroEventList& events)
{
    if (m_bRecording || m_hWnd == nullptr)
        return false;
    ClearRows();
    for (const MacroEvent& event : events)
        AddRow(event, -1, false);
    Invalidate(true);
    return GetItemCount() > 0;
}

void CMacroDisplayItem::ClearEvents()
{
    ClearRows();
}

// The row is deleted and made anew, so the new event may be of another kind. The argument must not
// refer into m_events, because DeleteRow erases the element before AddRow reads it.
bool CMacroDisplayItem::ReplaceEvent(int index, const MacroEvent& event)
{
    if (m_bReadOnly || index < 0 || index >= static_cast<int>(m_events.size()))
        return false;
    DeleteRow(index);
    bool inserted = AddRow(event, index, true);
    Notify(UM_MACRO_CHANGED);
    return inserted;
}

int CMacroDisplayItem::GetSelectedIndex() const
{
    return GetNextItem(-1, LVNI_SELECTED);
}

void CMacroDisplayItem::ClearSelection()
{
    // -1 names every row.
    SetItemState(GetSelectedIndex(), 0, LVIS_SELECTED | LVIS_FOCUSED);
}

// The result is the new state: true only when recording has begun. Recorded rows are appended to
// those already shown. The recorder starts and m_bRecording is set only after the registration
// succeeded, so a failure leaves the display not recording.
bool CMacroDisplayItem::ToggleRecording()
{
    if (m_bReadOnly)
        return false;
    if (m_bRecording) {
        g_rawInputRegistrar.Unregister();
        if (m_pScrollBar)
            m_pScrollBar->ShowWindow(SW_SHOW);
        // From here on RecordEvent drops a report that still arrives.
        m_bRecording = false;
        return false;
    }
    // Whoever listened before gives up the input: one registration is in force at a time.
    g_rawInputRegistrar.Unregister();
    g_rawInputRegistrar.AddUsage(RAWINPUT_USAGE_KEYBOARD);
    g_rawInputRegistrar.AddUsage(RAWINPUT_USAGE_MOUSE);
    if (!g_rawInputRegistrar.Register(m_hWnd)) {
        LogMessage(L"macro recording: raw input could not be registered");
        g_rawInputRegistrar.Unregister();
        return false;
    }
    m_recorder.Start();
    if (m_pScrollBar)
        m_pScrollBar->ShowWindow(SW_HIDE);
    m_bRecording = true;
    return true;
}

void CMacroDisplayItem::OnInput(UINT, HRAWINPUT input)
{
    UINT size = 0;
    const UINT header = sizeof(RAWINPUTHEADER);
    // A report that cannot be read is dropped.
    if (!m_bReadOnly && ::GetRawInputData(input, RID_INPUT, nullptr, &size, header) == 0 && size >= header) {
        // RAWINPUT elements give the buffer the structure's alignment, and the extra one covers
        // the remainder of the division: a report one byte shorter than RAWINPUT gives 0 + 1
        // elements, so front() is a whole structure.
        std::vector<RAWINPUT> buffer(size / sizeof(RAWINPUT) + 1);
        if (::GetRawInputData(input, RID_INPUT, buffer.data(), &size, header) != static_cast<UINT>(-1))
            HandleRawInput(buffer.front());
    }
    // WM_INPUT has to reach the default handler, which does the system's cleanup for the report.
    Default();
}

void CMacroDisplayItem::HandleRawInput(const RAWINPUT& input)
{
    if (m_bReadOnly)
        return;
    if (input.header.dwType == RIM_TYPEMOUSE) {
        // A press on the capture window (the stop button) is the click that ends the recording: it is kept out,
        // and with it its release.
        std::optional<MacroEvent> click = CMacroRecorder::MouseEvent(input.data.mouse);
        // The order of the tests counts: PassButton comes last, so it is not told of a press on
        // the capture window.
        if (click && !(CMacroRecorder::IsPress(*click) && PressGoesToCaptureWindow()) && m_recorder.PassButton(*click))
            RecordEvent(*click);
    } else if (input.header.dwType == RIM_TYPEKEYBOARD) {
        // PreTranslateMessage fills the same m_keyRecord from key messages, so the record is
        // turned into an event right after it is filled here.
        if (m_recorder.PassKey(input.data.keyboard) && m_keyRecord.FromRawInput(&input.data.keyboard))
            RecordEvent(m_keyRecord.ToMacroEvent());
    }
    UpdateThumb();
}

bool CMacroDisplayItem::PressGoesToCaptureWindow() const
{
    HWND capture = m_pCaptureWnd != nullptr ? m_pCaptureWnd->m_hWnd : nullptr;
    // Without a capture window no press is kept out; going on with null would match GetCapture's
    // null when there is no capture.
    if (capture == nullptr)
        return false;
    // The report may come before or after the window has taken the capture for the press: the pointer decides too.
    POINT cursor{};
    return ::GetCapture() == capture || (::GetCursorPos(&cursor) && ::WindowFromPoint(cursor) == capture);
}

void CMacroDisplayItem::RecordEvent(const MacroEvent& event)
{
    if (!m_bRecording)
        return;
    // The pause row goes in before the event's own, so the rows read in order of time. The time is
    // that of handling the report.
    if (std::optional<MacroEvent> pause = m_recorder.PauseBefore(::GetTickCount(), m_events.empty(), m_delayMode))
        AddRow(*pause, -1, true);
    AddRow(event, -1, true);
}

// The events are copied because the timer steps through them after this call has returned. The old
// timer is stopped first, so that it does not drive the new preview. A list without delays ends
// within this call, its rows cleared and the owner notified before it returns.
void CMacroDisplayItem::PlayPreview(const MacroEventList& events)
{
    if (!m_bReadOnly || m_hWnd == nullptr)
        return;
    KillTimer(PREVIEW_TIMER);
    ClearRows();
    m_preview = events;
    m_previewCursor = 0;
    PreviewStep();
}

void CMacroDisplayItem::StopPreview()
{
    KillTimer(PREVIEW_TIMER);
    // With the cursor at the end, a later PreviewStep adds no further rows. The rows already shown
    // stay, and the owner is not notified here.
    m_previewCursor = m_preview.size();
}

// Adds rows up to the next delay, then waits for the timer to call it again; delays get no row.
// For key down, delay 50, key up, the first step adds the key down, sets the timer to 50 ms and
// leaves the cursor at 2; the next adds the key up, reaches the end, clears the rows and notifies
// the owner.
void CMacroDisplayItem::PreviewStep()
{
    while (m_previewCursor < m_preview.size()) {
        const MacroEvent& event = m_preview[m_previewCursor++];
        if (event.type == MACROEVENT_DELAY) {
            SetTimer(PREVIEW_TIMER, static_cast<UINT>(std::max(event.value1, 0)));
            Invalidate(true);
            return;
        }
        AddRow(event, -1, false);
    }
    KillTimer(PREVIEW_TIMER);
    ClearRows();
    // The timer is stopped and the rows are cleared by now, so the owner may call PlayPreview from
    // its handler; only a repaint follows.
    Notify(UM_MACRO_PREVIEW_DONE);
    Invalidate(true);
}

void CMacroDisplayItem::OnTimer(UINT_PTR id)
{
    if (id != PREVIEW_TIMER) {
        Default();
        return;
    }
    // A window timer repeats until it is killed, while each delay is to run once with its own
    // length.
    KillTimer(PREVIEW_TIMER);
    PreviewStep();
}

void CMacroDisplayItem::Notify(UINT msg) const
{
    if (CWnd* owner = GetOwner())
        owner->SendMessage(msg, 0, m_nItemId);
}

void CMacroDisplayItem::UpdateThumb() const
{
    if (m_pScrollBar && m_pScrollBar->m_hWnd != nullptr)
        m_pScrollBar->UpdateThumb();
}

MacroRowKind CMacroDisplayItem::RowKind(int row) const
{
    // A row of -1, as GetSelectedIndex gives for no selection, ends here as MACROROW_NONE, so
    // callers pass it on unchecked.
    if (row < 0 || row >= static_cast<int>(m_events.size()))
        return MACROROW_NONE;
    return KindOfMacroEvent(m_events[row]);
}

CListPanelItem* CMacroDisplayItem::MenuFor(MacroRowKind kind) const
{
    switch (kind) {
    case MACROROW_KEYDOWN:
    case MACROROW_KEYUP: return m_pKeyMenu;
    case MACROROW_PAUSE: return m_pPauseMenu;
    case MACROROW_MOUSE: return m_pMouseMenu;
    default: return nullptr;
    }
}

void CMacroDisplayItem::RunMenuCommand(const CString& text)
{
    if (text.CompareNoCase(L"$InsertDelay") == 0)
        InsertPause();
    else if (text.CompareNoCase(L"$Delete") == 0)
        DeleteSelected();
    else if (text.CompareNoCase(L"$Edit") == 0)
        EditSelected();
}

void CMacroDisplayItem::InsertPause()
{
    if (m_bReadOnly)
        return;
    // The pause goes below the selected row: with row 2 selected it becomes row 3, and with none
    // selected (-1 + 1 = 0) it becomes the first.
    AddRow(MakeDelayEvent(m_delayMode.fixedMs), GetSelectedIndex() + 1, true);
    Notify(UM_MACRO_CHANGED);
}

void CMacroDisplayItem::DeleteSelected()
{
    int selected = GetSelectedIndex();
    if (m_bReadOnly || selected < 0)
        return;
    // Of 4 rows, deleting row 1 selects the new row 1; deleting row 3 leaves 3 rows, 3 is no
    // longer below the count, and the selection is cleared.
    DeleteRow(selected);
    // The row that moved into its place is selected; after the last row there is none.
    if (selected < GetItemCount())
        SelectRow(selected);
    else
        ClearSelection();
    UpdateThumb();
    Invalidate(true);
    Notify(UM_MACRO_CHANGED);
}

// A key event is edited by the owner, which gets a message and can answer with ReplaceEvent. A
// pause is edited in place: EditLabel makes the list send LVN_BEGINLABELEDITW, which leads to
// BeginPauseEdit.
void CMacroDisplayItem::EditSelected()
{
    int selected = GetSelectedIndex();
    switch (RowKind(selected)) {
    case MACROROW_KEYDOWN:
    case MACROROW_KEYUP: Notify(UM_MACRO_EDIT_EVENT); break;
    case MACROROW_PAUSE: EditLabel(selected); break;
    default: break;
    }
}

bool CMacroDisplayItem::OnReflectNotify(NMHDR* header, LRESULT* result)
{
    switch (header->code) {
    case NM_CUSTOMDRAW: *result = CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header)); return true;
    // For this notification TRUE cancels the edit, hence the inversion.
    case LVN_BEGINLABELEDITW: *result = BeginPauseEdit() ? FALSE : TRUE; return true;
    case LVN_ENDLABELEDITW:
        EndPauseEdit(reinterpret_cast<NMLVDISPINFOW*>(header));
        *result = FALSE;  // the control's own label text is never taken
        return true;
    default: return false;
    }
}

// Only pause rows of an editable display are edited: the field offers the pause's milliseconds.
bool CMacroDisplayItem::BeginPauseEdit()
{
    int row = GetSelectedIndex();
    if (m_bReadOnly || m_bRecording || RowKind(row) != MACROROW_PAUSE)
        return false;
    HWND edit = GetEditControl();
    if (edit == nullptr)
        return false;
    SetItemText(row, 0, L"");
    ::SetWindowLongPtrW(edit, GWL_STYLE, ::GetWindowLongPtrW(edit, GWL_STYLE) | ES_NUMBER);
    ::SendMessageW(edit, EM_LIMITTEXT, PAUSE_EDIT_DIGITS, 0);
    CString value;
    value.Format(L"%d", m_events[row].value1);
    ::SetWindowTextW(edit, value);
    // The field goes over the text, not over the icon column where the list puts a row's label.
    auto description = m_columns.find(MACROCOLUMN_DESCRIPTION);
    CRect cell;
    if (description != m_columns.end() && GetSubItemRect(row, description->second.index, LVIR_BOUNDS, &cell))
        ::MoveWindow(edit, cell.left + m_nLeftMargin, cell.top, std::min<int>(cell.Width(), PAUSE_EDIT_WIDTH),
                     cell.Height(), TRUE);
    ::SetFocus(edit);
    // While this is set, a right click opens no menu and key messages pass unswallowed;
    // EndPauseEdit does nothing unless it is set, so a refused edit changes no event.
    m_bLabelEdit = true;
    return true;
}

void CMacroDisplayItem::EndPauseEdit(const NMLVDISPINFOW* info)
{
    if (m_bReadOnly || !m_bLabelEdit)
        return;
    m_bLabelEdit = false;
    int row = GetSelectedIndex();
    if (RowKind(row) != MACROROW_PAUSE)
        return;
    SetFocus();
    MacroEvent& event = m_events[row];
    // A cancelled edit (no text), 0 or no number keep the pause as it was; only a new value is an edit.
    long entered = info->item.pszText != nullptr ? std::wcstol(info->item.pszText, nullptr, 10) : 0;
    // With a pause of 50, entering 120 stores 120 and notifies the owner; entering 50 or 0, or
    // cancelling, changes nothing.
    bool changed = entered > 0 && entered != event.value1;
    if (changed)
        event.value1 = static_cast<int32_t>(entered);
    // BeginPauseEdit blanked the row's text, so it is written back even when the value stayed.
    SetItemText(row, 0, PauseText(event.value1));
    Invalidate(true);
    if (changed)
        Notify(UM_MACRO_CHANGED);
}

bool CMacroDisplayItem::PreTranslateMessage(MSG* msg)
{
    // This stands before the returns so that a read-only display has its tooltip too.
    RelayTooltipMessage(m_tooltip, *this, msg);
    if (m_bReadOnly || m_bLabelEdit || msg->hwnd != m_hWnd)
        return false;
    // Keys that would move the list or edit are swallowed; the rest reach the list.
    if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP)
        return m_keyRecord.FromKeyMessage(msg) != FALSE;
    return false;
}

// The menu of the clicked row's kind opens at the pointer's x and the top of the clicked cell.
void CMacroDisplayItem::OnRButtonDown(UINT, CPoint point)
{
    if (m_bReadOnly || m_bRecording || m_bLabelEdit)
        return;
    LVHITTESTINFO hit{};
    hit.pt = point;
    if (SubItemHitTest(&hit) < 0 || hit.iItem < 0 || ColumnAt(hit.iSubItem) == nullptr)
        return;
    // The menu commands work on the selected row, so the clicked one is selected before the menu
    // opens. The list also needs the focus for EditLabel to work.
    SelectRow(hit.iItem);
    SetFocus();
    CListPanelItem* menu = MenuFor(RowKind(hit.iItem));
    if (menu == nullptr)
        return;
    CRect cell;
    GetSubItemRect(hit.iItem, hit.iSubItem, LVIR_BOUNDS, &cell);
    // The popup is modal: the choice is known when the call returns, and a negative value means
    // none.
    int chosen = menu->TrackPopup(0, this, point.x, cell.top);
    if (chosen >= 0)
        RunMenuCommand(menu->GetItemText(chosen));
}

void CMacroDisplayItem::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_bReadOnly || m_bRecording)
        return;
    LVHITTESTINFO hit{};
    hit.pt = point;
    // Below the last row this gives -1, which counts as not focused, so the list handles the click
    // itself.
    int row = HitTest(&hit);
    MacroRowKind kind = RowKind(row);
    // A second click edits in place only on a pause row.
    bool focused = row >= 0 && (GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED) != 0;
    if (focused && kind != MACROROW_PAUSE)
        return;
    CListCtrl::OnLButtonDown(flags, point);
}

void CMacroDisplayItem::OnMouseMove(UINT flags, CPoint point)
{
    CListCtrl::OnMouseMove(flags, point);
    if (m_bReadOnly)
        return;
    // The bar beside the list takes the hover over from it (it is hidden while recording).
    CWnd* bar = m_bRecording ? nullptr : m_pScrollBar.get();
    TrackHoverByCapture(
        *this, flags, point, m_bMouseInside, [this](bool inside) { m_bMouseInside = inside; }, bar);
}

void CMacroDisplayItem::OnCaptureChanged(CWnd* wnd)
{
    // The capture can also go to a window that TrackHoverByCapture did not choose, such as a
    // popup; a flag left set would then claim a hover that has ended.
    m_bMouseInside = false;
    CListCtrl::OnCaptureChanged(wnd);
}

// Each whole notch is posted as one line step: a delta of 240 gives two SB_LINEUP, -120 one
// SB_LINEDOWN. OnVScroll handles them later and moves the thumb.
BOOL CMacroDisplayItem::OnMouseWheel(UINT, short delta, CPoint)
{
    UpdateThumb();
    int notches = delta / WHEEL_NOTCH;
    UINT code = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int i = 0; i < std::abs(notches); ++i)
        PostMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
    return TRUE;
}

void CMacroDisplayItem::OnVScroll(UINT code, UINT pos, CWnd* scrollBar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    bool known = GetScrollInfo(SB_VERT, &info);
    if (code == SB_LINEDOWN && known && info.nPos >= info.nMax - static_cast<int>(info.nPage))
        return;
    // The bar gives its position in rows, but Scroll takes pixels: from position 5 to 12 with rows
    // of 18 it moves 7 x 18 = 126 pixels.
    if ((code == SB_THUMBTRACK || code == SB_THUMBPOSITION) && known)
        Scroll(CSize(0, (static_cast<int>(pos) - info.nPos) * m_nRowHeight));
    CListCtrl::OnVScroll(code, pos, scrollBar);
    UpdateThumb();
}

BOOL CMacroDisplayItem::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, m_crBack);
    return TRUE;
}

void CMacroDisplayItem::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    // The skinned bar stands in for the system one: the list keeps its scroll information (which the bar reads)
    // but gets no room for bars of its own.
    ModifyStyle(WS_VSCROLL | WS_HSCROLL, 0);
    CListCtrl::OnNcCalcSize(calcValidRects, params);
}

// The list asks stage by stage: the answer for the whole list requests a call per row, the answer
// for a row a call per cell, and only then is a cell drawn. CDRF_SKIPDEFAULT keeps the list from
// painting its own text and selection over it. An empty list is just filled with the background.
LRESULT CMacroDisplayItem::CustomDraw(NMLVCUSTOMDRAW* draw)
{
    NMCUSTOMDRAW& nmcd = draw->nmcd;
    switch (nmcd.dwDrawStage) {
    case CDDS_PREPAINT: {
        if (GetItemCount() > 0)
            return CDRF_NOTIFYITEMDRAW;
        CRect client;
        GetClientRect(&client);
        CDCHandle dc(nmcd.hdc);
        dc.FillSolidRect(&client, m_crBack);
        return CDRF_SKIPDEFAULT;
    }
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        int row = static_cast<int>(nmcd.dwItemSpec);
        CRect cell;
        if (GetSubItemRect(row, draw->iSubItem, LVIR_BOUNDS, &cell)) {
            CDCHandle dc(nmcd.hdc);
            DrawCell(dc, row, draw->iSubItem, cell);
        }
        return CDRF_SKIPDEFAULT;
    }
    default: return CDRF_DODEFAULT;
    }
}

const CMacroDisplayItem::Column* CMacroDisplayItem::ColumnAt(int index) const
{
    for (const auto& [key, column] : m_columns)
        if (column.index == index)
            return &column;
    return nullptr;
}

void CMacroDisplayItem::DrawCell(CDC& dc, int row, int column, CRect cell)
{
    const Column* info = ColumnAt(column);
    if (info == nullptr)
        return;
    // The first column's bounds span the whole row: with a second column it ends where that one begins.
    if (column == 0 && m_columns.size() > 1)
        cell.right = cell.left + GetColumnWidth(0);
    // The margin shifts the whole cell, so its right edge is cut back to stay off the border: in a
    // client area 200 wide with a border of 1 and a margin of 4, a cell from 40 to 200 becomes 44
    // to 204 and then 44 to 199.
    CRect client;
    GetClientRect(&client);
    cell.OffsetRect(m_nLeftMargin, 0);
    cell.right = std::min<LONG>(cell.right, client.right - m_nBorderWidth);
    if (cell.right <= cell.left)
        return;
    dc.FillSolidRect(&cell, m_crBack);
    bool selected = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    if (info->type == MACROCOLUMN_TYPE_ICON) {
        m_icons[IconOf(RowKind(row), selected)].Draw(dc, cell.left, cell.top);
        return;
    }
    DrawDescription(dc, row, *info, cell, selected);
}

void CMacroDisplayItem::DrawDescription(CDC& dc, int row, const Column& column, const CRect& cell, bool selected)
{
    if (selected)
        dc.FillSolidRect(&cell, m_crBackHi);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(selected ? m_crTextHi : m_crText);
    CSelectGuard font(dc, m_boldFont.GetSafeHandle() != nullptr ? m_boldFont.GetSafeHandle()
                                                                : ::GetStockObject(DEFAULT_GUI_FONT));
    CRect text = cell;
    // The text is built from the event, not read from the list's item, so it relies on row n and
    // event n belonging together.
    dc.DrawText(MacroEventText(m_events[row]), &text,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | AlignmentOf(column.format));
}

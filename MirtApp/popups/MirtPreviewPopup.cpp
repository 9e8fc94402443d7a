#include "MirtApp/popups/MirtPreviewPopup.h"

#include "MirtApp/AssignmentDetail.h"
#include "MirtApp/Resource.h"
#include "MirtApp/popups/PopupItemIds.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/base/ItemIdTable.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/widgets/BitmapItem.h"
#include "gui/widgets/DPIStageWindow.h"
#include "gui/widgets/DropdownColorButton.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/ListMessages.h"
#include "gui/widgets/TextItem.h"
#include "gui/widgets/WidgetText.h"
#include "model/ConfigDefaults.h"
#include "model/IMouseConfig.h"
#include "model/Macro.h"
#include "model/device/ServiceThreadContext.h"

namespace {

// The ids are worked out from the item names at compile time. TEXT_PREVIEW_01 and
// DPISTAGEWINDOW_01 each start a run: the code adds a row or tile index to them, so the ids of a
// run must be consecutive.
constexpr int TEXT_PREVIEW_01 = ItemIdOf(L"TEXT_PREVIEW_01");
constexpr int BITMAP_BUTTONNUMSTRIP = ItemIdOf(L"BITMAP_BUTTONNUMSTRIP");
constexpr int BITMAP_VESK_TOPVIEW = ItemIdOf(L"BITMAP_VESK_TOPVIEW");
constexpr int BITMAP_VESK_THUMBGRID = ItemIdOf(L"BITMAP_VESK_THUMBGRID");
constexpr int DPISTAGEWINDOW_01 = ItemIdOf(L"DPISTAGEWINDOW_01");
constexpr int LIST_GLOBAL_BASIC_COMMANDS = ItemIdOf(L"LIST_GLOBAL_BASIC_COMMANDS");
constexpr int TEXT_LOGO_PREVIEW = ItemIdOf(L"TEXT_LOGO_PREVIEW");
constexpr int TEXT_SCROLLWHEEL_PREVIEW = ItemIdOf(L"TEXT_SCROLLWHEEL_PREVIEW");
constexpr int TEXT_SPECTRUMCYCLING_PREVIEW = ItemIdOf(L"TEXT_SPECTRUMCYCLING_PREVIEW");
constexpr int TEXT_BRIGHTNESS_PREVIEW = ItemIdOf(L"TEXT_BRIGHTNESS_PREVIEW");
constexpr int DROPDOWN_MOUSE_POPUP_COLOR = ItemIdOf(L"DROPDOWN_MOUSE_POPUP_COLOR");

constexpr int kStageWindows = 5;
// The top view's rows: buttons 1 to 5, five empty rows, then the wheel's up and down (buttons 12 and 13).
constexpr std::array<int, CMirtPreviewPopup::kTextCount> kTopViewButtons = {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 12, 13};
// Row 0 of a thumb view is button 14, row 1 is button 15, and so on.
constexpr int kFirstThumbButton = 14;

CString OnOffText(bool on)
{
    return TranslateText(on ? L"$On" : L"$Off");
}

// The bands include their upper ends: 33 is dim, 34 to 66 normal, 67 and above bright. Only
// exactly 0 counts as off. The result is a language key that still needs translating.
const wchar_t* BrightnessWord(uint32_t percent)
{
    if (percent == 0)
        return L"$Off";
    if (percent <= 33)
        return L"$Dim";
    if (percent <= 66)
        return L"$Normal";
    return L"$Bright";
}

// "<translated label> : <value>".
CString Labelled(const wchar_t* labelKey, const CString& value)
{
    CString text;
    text.Format(L"%s : %s", TranslateText(labelKey).GetString(), value.GetString());
    return text;
}

// A null item is skipped. The cast is unchecked, so the item must have been looked up as a
// GUITYPE_TEXTITEM.
void SetItemText(CGUIItem* item, const CString& text)
{
    if (auto* label = static_cast<CTextItem*>(item))
        label->SetText(text);
}

}  // namespace

CMirtPreviewPopup::CMirtPreviewPopup(CWnd* parent, IMouseProfile* profile, IMouseConfig* config)
    : CPopupBox(IDD_PREVIEW_POPUP, L"PreviewPopup.xml", parent), m_profile(profile), m_config(config)
{
}

CMirtPreviewPopup::~CMirtPreviewPopup()
{
    // The model part's windows are children of this window: they go before it does.
    m_modelItems.DeleteAll();
}

CGUIItem* CMirtPreviewPopup::Find(const CGUIItems& items, int id, int type) const
{
    return items.FindTypedItem(id, static_cast<EGUIItemType>(type));
}

CString CMirtPreviewPopup::AssignmentText(const AssignmentRecord& record, const IMouseConfig& config)
{
    CString text;
    auto key = g_buttonFunctionKeys.find(record.function);
    if (key != g_buttonFunctionKeys.end())
        text = TranslateText(key->second);
    CString detail = AssignmentDetail(record, config);
    if (!detail.IsEmpty()) {
        text += L": ";
        text += detail;
    }
    if (text.GetLength() > kMaxTextChars)
        text = text.Left(kCutTextChars) + L"...";
    return text;
}

// Fills the texts of every view in one pass. The top view reads button assignments; the two thumb
// views read key assignments, since there each thumb button stands for a keyboard key.
void CMirtPreviewPopup::BuildTexts()
{
    for (int row = 0; row < kTextCount; ++row) {
        AssignmentRecord record;
        // Button 0 marks an empty row: nothing is read from the configuration and the row keeps
        // its empty text.
        if (kTopViewButtons[row] != 0) {
            m_config->GetButtonAssignment(record, kTopViewButtons[row], m_profile);
            m_texts[VIEW_TOP][row] = AssignmentText(record, *m_config);
        }
        const int button = kFirstThumbButton + row;
        const std::pair<View, const std::map<int, int32_t>*> thumbViews[] = {
            {VIEW_THUMB_DIGIT_ROW, &g_thumbKeyIdsDigitRow}, {VIEW_THUMB_KEYPAD, &g_thumbKeyIdsKeypad}};
        for (const auto& [view, keys] : thumbViews) {
            // The two maps turn a button number into a key id, one for the digit row and one for
            // the keypad. A button missing from a map leaves that view's row without text.
            auto key = keys->find(button);
            if (key == keys->end())
                continue;
            AssignmentRecord keyRecord;
            m_config->GetKeyAssignment(keyRecord, key->second, m_profile);
            m_texts[view][row] = AssignmentText(keyRecord, *m_config);
        }
    }
}

// Creates the black brush that OnCtlColor returns for the child windows.
int CMirtPreviewPopup::OnCreate(CREATESTRUCTW* cs)
{
    int result = CPopupBox::OnCreate(cs);
    (void)m_background.CreateSolidBrush(RGB(0, 0, 0));
    return result;
}

HBRUSH CMirtPreviewPopup::OnCtlColor(CDC*, CWnd*, UINT)
{
    return m_background;
}

void CMirtPreviewPopup::BindItems()
{
    // m_modelBit picks the layout here and the lighting items in ShowLighting, so it must have its
    // value before binding and keep it.
    const bool wired = m_modelBit == MODEL_BIT_WIRED;
    (void)LoadLayoutXml(&m_modelItems, wired ? L"PreviewPopup_Vesk.xml" : L"PreviewPopup_VeskDrav.xml", this, false);
    m_pTopView = static_cast<CBitmapItem*>(Find(m_modelItems, BITMAP_VESK_TOPVIEW, GUITYPE_BITMAPITEM));
    m_pThumbGrid = static_cast<CBitmapItem*>(Find(m_modelItems, BITMAP_VESK_THUMBGRID, GUITYPE_BITMAPITEM));
    m_pNumberStrip = static_cast<CBitmapItem*>(Find(m_items, BITMAP_BUTTONNUMSTRIP, GUITYPE_BITMAPITEM));
    m_pViewChooser = static_cast<CDropdownListItem*>(Find(m_items, LIST_GLOBAL_BASIC_COMMANDS, GUITYPE_COMBO));
    // The profile's name is appended to the heading the layout supplied, after a colon.
    if (auto* heading = static_cast<CTextItem*>(Find(m_items, popup_ids::TEXT_WARNDLG_HEADING, GUITYPE_TEXTITEM))) {
        CString text;
        heading->GetText(text);
        heading->SetText(text + L": " + m_profile->GetName());
    }
    BuildTexts();
    ShowLighting();
    ShowStages();
    FillViewChooser();
}

void CMirtPreviewPopup::ShowLighting()
{
    if (m_modelBit == MODEL_BIT_WIRED) {
        SetItemText(Find(m_modelItems, TEXT_LOGO_PREVIEW, GUITYPE_TEXTITEM),
                    Labelled(L"$TovakLogo", OnOffText(m_profile->GetLedOn(kLightGlow))));
        SetItemText(Find(m_modelItems, TEXT_SCROLLWHEEL_PREVIEW, GUITYPE_TEXTITEM),
                    Labelled(L"$ScrollButton", OnOffText(m_profile->GetLedOn(kLightScroll))));
        return;
    }
    const bool cycling = m_config->GetLedEffect(kLightScroll, m_profile) == LedSetting::kEffectCycling;
    SetItemText(Find(m_modelItems, TEXT_SPECTRUMCYCLING_PREVIEW, GUITYPE_TEXTITEM),
                TranslateText(cycling ? L"$SpectrumCycling" : L"$Color"));
    SetItemText(
        Find(m_modelItems, TEXT_BRIGHTNESS_PREVIEW, GUITYPE_TEXTITEM),
        Labelled(L"$Brightness", TranslateText(BrightnessWord(m_config->GetLedBrightness(kLightScroll, m_profile)))));
    if (auto* swatch =
            static_cast<CDropdownColorButton*>(Find(m_modelItems, DROPDOWN_MOUSE_POPUP_COLOR, GUITYPE_COMBOCOLOR))) {
        swatch->m_bClickable = false;  // it shows the colour; no palette opens
        if (cycling)
            swatch->Show(false);
        else
            swatch->SetColor(m_profile->GetLedColor(kLightScroll));
    }
}

// The tiles are display only: none is marked as selected, so the current stage does not stand out.
void CMirtPreviewPopup::ShowStages()
{
    const uint32_t count = m_profile->GetStageCount();
    const uint32_t enabled = m_profile->GetEnabledStageCount();
    for (int i = 0; i < kStageWindows; ++i) {
        auto* tile = static_cast<CDPIStageWindow*>(Find(m_items, DPISTAGEWINDOW_01 + i, GUITYPE_DPISTAGEWINDOW));
        if (tile == nullptr)
            continue;
        // The profile numbers its stages from 1, the tiles count from 0.
        const uint32_t stage = static_cast<uint32_t>(i + 1);
        // A tile needs a stage that both exists and is enabled: with five stages and three
        // enabled, tiles 1 to 3 are shown and 4 and 5 hidden.
        if (stage > count || stage > enabled) {
            tile->Show(false);
            continue;
        }
        tile->m_enabled = true;
        tile->m_active = true;  // an inactive tile draws nothing
        tile->m_selected = false;
        tile->m_separateXY = m_profile->GetStageSeparateXY(stage);
        tile->m_dpi = static_cast<int>(m_profile->GetStageDpi(stage));
        tile->m_dpiX = static_cast<int>(m_profile->GetStageDpiX(stage));
        tile->m_dpiY = static_cast<int>(m_profile->GetStageDpiY(stage));
        // A tile without a window yet has nothing to repaint; the values set above are there when
        // it first draws.
        if (tile->GetSafeHwnd())
            tile->Invalidate();
        tile->Show(true);
    }
}

void CMirtPreviewPopup::FillViewChooser()
{
    if (m_pViewChooser == nullptr)
        return;
    const CString grid = TranslateOr(g_pLangTable, L"$ThumbGridView", L"Thumb Grid View");
    m_pViewChooser->ResetContent();
    (void)m_pViewChooser->AddString(TranslateOr(g_pLangTable, L"$TopView", L"Top View"), 0);
    (void)m_pViewChooser->AddString(grid + L" (123)", 0);
    (void)m_pViewChooser->AddString(grid + L" (NUM)", 0);
}

BOOL CMirtPreviewPopup::OnInitDialog()
{
    (void)CPopupBox::OnInitDialog();
    if (m_pViewChooser != nullptr)
        (void)m_pViewChooser->SetCurSel(VIEW_TOP, nullptr);
    // Called directly instead of relying on a message from the chooser, so the rows are filled
    // even when the layout has no chooser.
    ShowView(VIEW_TOP);
    return TRUE;
}

void CMirtPreviewPopup::ShowView(int view)
{
    // The view comes from a message and indexes m_texts. A value such as -1, for no selection,
    // leaves the current view as it is.
    if (view < 0 || view >= VIEW_COUNT)
        return;
    m_shownView = view;
    // Every row is written, including those with empty text; otherwise texts of the previous view
    // would remain.
    for (int row = 0; row < kTextCount; ++row)
        SetItemText(Find(m_items, TEXT_PREVIEW_01 + row, GUITYPE_TEXTITEM), m_texts[view][row]);
    // Both thumb views share one picture and differ only in their texts; the number strip belongs
    // to the top view.
    const bool top = view == VIEW_TOP;
    if (m_pTopView != nullptr)
        m_pTopView->Show(top);
    if (m_pNumberStrip != nullptr)
        m_pNumberStrip->Show(top);
    if (m_pThumbGrid != nullptr)
        m_pThumbGrid->Show(!top);
}

bool CMirtPreviewPopup::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    // Both dropdown messages are answered here whoever sent them, but only a selection in the view
    // chooser has an effect.
    if (msg == UM_DROPDOWN_SELECTED || msg == UM_DROPDOWN_OPENING) {
        const bool fromChooser = m_pViewChooser != nullptr && m_pViewChooser->m_hWnd == reinterpret_cast<HWND>(lp);
        if (msg == UM_DROPDOWN_SELECTED && fromChooser)
            ShowView(static_cast<int>(wp));
        result = 0;
        return true;
    }
    return CPopupBox::OnUserMessage(msg, wp, lp, result);
}

BOOL CMirtPreviewPopup::OnCommand(WPARAM wp, LPARAM lp)
{
    // The preview always ends as cancelled, whichever button ends it; nothing goes on to the dialog's handling.
    CGUIItem* item = lp != 0 ? m_items.FindItemByHwnd(reinterpret_cast<HWND>(lp)) : nullptr;
    // Without a matching item the id is taken from the command itself, which is how Esc arrives:
    // no sender window and IDCANCEL.
    const int id = item != nullptr ? item->m_nItemId : static_cast<int>(LOWORD(wp));
    if (id == popup_ids::BUTTON_POPUP_OK || id == popup_ids::BUTTON_POPUP_CANCEL || (lp == 0 && id == IDCANCEL))
        OnCancel();
    return FALSE;
}

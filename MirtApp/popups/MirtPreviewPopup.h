// CMirtPreviewPopup: the read-only preview of one profile that the profile page opens: what each mouse button,
// wheel direction and thumb key does, the sensitivity stages and the lighting. A view chooser switches between the
// top view and the thumb keypad in its digit-row ("123") and keypad ("NUM") modes. It changes nothing: OK and
// Cancel both end it with IDCANCEL.
#pragma once

#include <array>

#include "gui/GUIItems.h"
#include "gui/layout/PopupBox.h"
#include "platform/Brush.h"
#include "platform/CString.h"

class CBitmapItem;
class CDropdownListItem;
class IMouseConfig;
class IMouseProfile;
struct AssignmentRecord;

class CMirtPreviewPopup : public CPopupBox {
public:
    static constexpr int kTextCount = 12;
    enum View {
        VIEW_TOP,
        VIEW_THUMB_DIGIT_ROW,
        VIEW_THUMB_KEYPAD,
        VIEW_COUNT
    };
    // Assignment texts longer than kMaxTextChars show their first kCutTextChars and "...".
    static constexpr int kMaxTextChars = 35;
    static constexpr int kCutTextChars = 32;

    // profile and config are shown, not owned, never changed; profile is never null.
    CMirtPreviewPopup(CWnd* parent, IMouseProfile* profile, IMouseConfig* config);
    ~CMirtPreviewPopup() override;

    // The main window's model bit (MODEL_BIT_WIRED loads the wired mouse's part); set before DoModal.
    void SetModelBit(int modelBit) { m_modelBit = modelBit; }

    // The text of one assignment: the function's short name, then ": " and its detail when it has one.
    static CString AssignmentText(const AssignmentRecord& record, const IMouseConfig& config);
    // The twelve texts of a view.
    const std::array<CString, kTextCount>& Texts(View view) const { return m_texts[view]; }
    void ShowView(int view);
    int ShownView() const { return m_shownView; }
    const CGUIItems& ModelItems() const { return m_modelItems; }

protected:
    // Over the main window, as every popup of the program opens.
    bool OpensCentred() const override { return true; }
    void BindItems() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    int OnCreate(CREATESTRUCTW* cs) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    CGUIItem* Find(const CGUIItems& items, int id, int type) const;
    void BuildTexts();
    void ShowStages();
    void ShowLighting();
    void FillViewChooser();

    IMouseProfile* m_profile;  // not owned
    IMouseConfig* m_config;    // not owned
    int m_modelBit = 0;
    int m_shownView = VIEW_TOP;
    std::array<std::array<CString, kTextCount>, VIEW_COUNT> m_texts;
    CGUIItems m_modelItems;  // the model's part of the layout
    CBrush m_background;
    CDropdownListItem* m_pViewChooser = nullptr;  // in m_items
    CBitmapItem* m_pTopView = nullptr;            // in m_modelItems
    CBitmapItem* m_pThumbGrid = nullptr;          // in m_modelItems
    CBitmapItem* m_pNumberStrip = nullptr;        // in m_items
};

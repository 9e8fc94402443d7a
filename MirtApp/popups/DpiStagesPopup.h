// CDPIStagesPopup: the modal popup in which the user edits the sensitivity stages of the current profile: how many
// are in use, which is current, and for the current one a single sensitivity or separate X and Y values. It edits
// the caller's DpiStagePopupSet in place; the caller writes it back only when the popup ends with IDOK.
//
// The subclass binds the items (BindItems); a missing item is null and skipped, but the three sliders must be
// there. At most five stages are shown, so at most five can be in use.
#pragma once

#include <array>

#include "model/DpiStagePopupSet.h"
#include "gui/layout/GUIPanel.h"
#include "platform/Brush.h"

class CBitmapBtn;
class CDPIStageWindow;
class CPHSlider;
class CSliderHMulti;
class CSliderTrack;
class CTextItem;

class CDPIStagesPopup : public CGUIPanel {
public:
    static constexpr int kStageBoxes = 5;

    CDPIStagesPopup(UINT templateId, const wchar_t* layoutFile, CWnd* parent);
    ~CDPIStagesPopup() override = default;

    // Set before DoModal; not owned.
    void SetStageSet(DpiStagePopupSet* set) { m_pSet = set; }
    // The base form only clears the item pointers.
    void BindItems() override;

protected:
    BOOL OnInitDialog() override;
    int OnCreate(CREATESTRUCTW* cs) override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }  // the background picture covers the window
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) override { return m_blackBrush; }
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

    void ModelToView();
    void ViewToModel();
    void UpdateSliders();
    void UpdateStageWindows(bool redraw);
    void SetSeparateXY(bool separate);
    void ChangeStageCount(int delta);
    void OnStageClicked(int itemId);
    void OnSliderMoved(WPARAM value, LPARAM thumbId);

    // The current stage (and the one selected entry) is one of the stages in use.
    void KeepCurrentInUse();
    DpiStagePopupEntry& CurrentEntry();
    // The most stages that can be in use: one per stage record, and no more than there are boxes.
    int MaxStageCount() const;
    void ShowStageCount();
    void PlaceCentred();

    // Bound items: not owned, they belong to m_items.
    std::array<CDPIStageWindow*, kStageBoxes> m_stageBoxes{};
    CTextItem* m_pStageCountText = nullptr;
    CTextItem* m_pTextX = nullptr;
    CTextItem* m_pTextY = nullptr;
    CBitmapBtn* m_pSeparateXY = nullptr;
    CBitmapBtn* m_pOk = nullptr;
    CBitmapBtn* m_pCancel = nullptr;
    CBitmapBtn* m_pMinus = nullptr;
    CBitmapBtn* m_pPlus = nullptr;
    CSliderHMulti* m_pSliderDpi = nullptr;
    CSliderHMulti* m_pSliderX = nullptr;
    CSliderHMulti* m_pSliderY = nullptr;
    CSliderTrack* m_pTrackDpi = nullptr;
    CSliderTrack* m_pTrackX = nullptr;
    CSliderTrack* m_pTrackY = nullptr;
    CPHSlider* m_pThumbDpi = nullptr;
    CPHSlider* m_pThumbX = nullptr;
    CPHSlider* m_pThumbY = nullptr;

private:
    CBrush m_blackBrush;
    DpiStagePopupSet* m_pSet = nullptr;  // not owned
};

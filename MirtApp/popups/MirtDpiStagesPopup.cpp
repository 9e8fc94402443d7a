/*
 * Connects the layout's named items to the pointers the base popup works with. The base class does
 * the rest through those pointers, so an item that is not found simply stays null.
 */
#include "MirtApp/popups/MirtDpiStagesPopup.h"

#include "MirtApp/Resource.h"
#include "gui/base/ItemIdTable.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/DPIStageWindow.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/SliderTrack.h"
#include "gui/widgets/TextItem.h"

namespace {

// In stage order: index 0 is the box of stage 1. BindItems indexes this table by m_stageBoxes, so
// it needs an entry for each of the kStageBoxes boxes.
constexpr int kStageBoxIds[] = {ItemIdOf(L"DPISTAGEWINDOW_01"), ItemIdOf(L"DPISTAGEWINDOW_02"),
                                ItemIdOf(L"DPISTAGEWINDOW_03"), ItemIdOf(L"DPISTAGEWINDOW_04"),
                                ItemIdOf(L"DPISTAGEWINDOW_05")};

// The cast is not checked at run time, so T must be the class that belongs to the item type asked
// for.
template <class T>
T* Find(const CGUIItems& items, int id, EGUIItemType type)
{
    return static_cast<T*>(items.FindTypedItem(id, type));
}

CPHSlider* FirstThumb(CSliderHMulti* slider)
{
    return slider != nullptr ? slider->GetThumb(0) : nullptr;
}

}  // namespace

CMirtDPIStagesPopup::CMirtDPIStagesPopup(CWnd* parent)
    : CDPIStagesPopup(IDD_DPISTAGES_POPUP, L"DPIStagesPopup.xml", parent)
{
}

// The base form runs first to clear the pointers; called later it would wipe what was bound.
void CMirtDPIStagesPopup::BindItems()
{
    CDPIStagesPopup::BindItems();
    for (size_t i = 0; i < m_stageBoxes.size(); ++i)
        m_stageBoxes[i] = static_cast<CDPIStageWindow*>(m_items.FindTypedItem(kStageBoxIds[i], GUITYPE_DPISTAGEWINDOW));
    m_pStageCountText = Find<CTextItem>(m_items, ItemIdOf(L"TEXT_NUMSTAGES"), GUITYPE_TEXTITEM);
    m_pTextX = Find<CTextItem>(m_items, ItemIdOf(L"TEXT_DPI_X"), GUITYPE_TEXTITEM);
    m_pTextY = Find<CTextItem>(m_items, ItemIdOf(L"TEXT_DPI_Y"), GUITYPE_TEXTITEM);
    m_pSeparateXY = Find<CBitmapBtn>(m_items, ItemIdOf(L"BUTTON_ENABLEXY_POPUP"), GUITYPE_BUTTON);
    m_pOk = Find<CBitmapBtn>(m_items, ItemIdOf(L"BUTTON_DPISTAGES_OK"), GUITYPE_BUTTON);
    m_pCancel = Find<CBitmapBtn>(m_items, ItemIdOf(L"BUTTON_DPISTAGES_CANCEL"), GUITYPE_BUTTON);
    m_pMinus = Find<CBitmapBtn>(m_items, ItemIdOf(L"BUTTON_DPISTAGES_DEC"), GUITYPE_BUTTON);
    m_pPlus = Find<CBitmapBtn>(m_items, ItemIdOf(L"BUTTON_DPISTAGES_INC"), GUITYPE_BUTTON);
    m_pSliderDpi = Find<CSliderHMulti>(m_items, ItemIdOf(L"SLIDER_DPI_MULTI_POPUP"), GUITYPE_HSLIDERM);
    m_pSliderX = Find<CSliderHMulti>(m_items, ItemIdOf(L"SLIDER_DPI_MULTI_X_POPUP"), GUITYPE_HSLIDERM);
    m_pSliderY = Find<CSliderHMulti>(m_items, ItemIdOf(L"SLIDER_DPI_MULTI_Y_POPUP"), GUITYPE_HSLIDERM);
    m_pTrackDpi = Find<CSliderTrack>(m_items, ItemIdOf(L"BITMAP_SLSENSTRK_XY_POPUP"), GUITYPE_SLIDERTRACK);
    m_pTrackX = Find<CSliderTrack>(m_items, ItemIdOf(L"BITMAP_SLSENSTRK_X_POPUP"), GUITYPE_SLIDERTRACK);
    m_pTrackY = Find<CSliderTrack>(m_items, ItemIdOf(L"BITMAP_SLSENSTRK_Y_POPUP"), GUITYPE_SLIDERTRACK);
    // The thumbs come from the sliders, so the sliders have to be bound before this. OnSliderMoved
    // compares a message's thumb id with these three to tell which value moved.
    m_pThumbDpi = FirstThumb(m_pSliderDpi);
    m_pThumbX = FirstThumb(m_pSliderX);
    m_pThumbY = FirstThumb(m_pSliderY);
}

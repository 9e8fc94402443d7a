// Item readers of the slider family: SLIDERTRACK (in BITMAPLIST), VSLIDER, HSLIDERM, HSLIDERMAPM and DMARKER (in
// SLIDERLIST) and DPISTAGEWINDOW (in DPISTAGELIST). They follow the protocol of ItemReaders.h.
//
// A slider is two windows: its track (SLIDERTRACK, or for HSLIDERMAPM a BITMAPITEM) and thumbs that are children
// of it, named by the thumb element's trackid. An element whose trackid names no item of the right type loaded
// before it is skipped. Thumb pictures are BMP files (skin bitmaps), each thumb with its own copies.
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "gui/layout/LayoutReaderTable.h"

class CAPMSlider;
class CDMarker;
class CDPIStageWindow;
class CGUIItems;
class CSliderHMulti;
class CSliderTrack;
class CVertSlider;
class CWnd;

std::unique_ptr<CSliderTrack> CreateSliderTrack(pugi::xml_node element, CWnd* parent);
std::unique_ptr<CVertSlider> CreateVertSlider(pugi::xml_node element, CWnd* parent, const CGUIItems* items);
// Skipped without a STAGES child holding STAGE children; one thumb per STAGE.
std::unique_ptr<CSliderHMulti> CreateSliderHMulti(pugi::xml_node element, CWnd* parent, const CGUIItems* items);
std::unique_ptr<CAPMSlider> CreateAPMSlider(pugi::xml_node element, const CGUIItems* items);
std::unique_ptr<CDMarker> CreateDMarker(pugi::xml_node element, CWnd* parent);
// stage is the tile's stage number, from 1.
std::unique_ptr<CDPIStageWindow> CreateDPIStageWindow(pugi::xml_node element, CWnd* parent, const CGUIItems* items,
                                                      int stage);

// The two readers above in the reader table's form; a DPISTAGEWINDOW's stage is its position in the list,
// skipped elements counted.
std::unique_ptr<CGUIItem> ReadAPMSlider(pugi::xml_node element, LayoutReadContext& context);
std::unique_ptr<CGUIItem> ReadDPIStageWindow(pugi::xml_node element, LayoutReadContext& context);

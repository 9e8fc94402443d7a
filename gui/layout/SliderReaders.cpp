#include "gui/layout/SliderReaders.h"

#include <string>
#include <vector>

#include "gui/GUIItems.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/layout/ItemReaders.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/SkinResources.h"
#include "gui/widgets/APMSlider.h"
#include "gui/widgets/DMarker.h"
#include "gui/widgets/DPIStageWindow.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/SliderTrack.h"
#include "gui/widgets/VertSlider.h"
#include "platform/Log.h"

namespace {

// A thumb picture: the child's text names a BMP file of the skin; null without one.
HBITMAP ReadThumbBitmap(const char* child, pugi::xml_node element)
{
    std::string_view name = element.child(child).text().get();
    // Text made of blanks only counts as no picture, so the skin lookup is not tried with it.
    if (name.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return nullptr;
    return GetSkinBitmap(name);
}

// `ttpos`: where the value tip stands.
int ReadTipPlacement(pugi::xml_node element)
{
    switch (ReadTooltipPosition(element)) {
    case L'R': return TIP_RIGHT;
    case L'T': return TIP_ABOVE;
    case L'B': return TIP_BELOW;
    // Left is also the placement for a missing or unknown letter.
    default: return TIP_LEFT;
    }
}

// `tooltip`, `ttprefix` and `ttpos`. The value tip is made with or without a label.
void ApplyValueTip(pugi::xml_node element, CSliderBase& thumb)
{
    std::wstring label = ReadText("tooltip", element);
    std::wstring prefix = ReadText("ttprefix", element);
    // Kept apart from the text because an empty ttprefix and an absent one both read as an empty
    // string: the first is passed as an empty prefix, the second as null.
    bool hasPrefix = static_cast<bool>(element.attribute("ttprefix"));
    thumb.SetTooltipText(label.c_str(), ReadTipPlacement(element), hasPrefix ? prefix.c_str() : nullptr);
}

// Null when there is no item list or the trackid finds no slider track. The downcast relies on
// ReadTrackId being asked for GUITYPE_SLIDERTRACK, so the type argument and the cast must change
// together.
CSliderTrack* ReadSliderTrackLink(pugi::xml_node element, const CGUIItems* items)
{
    CGUIItem* track = items != nullptr ? ReadTrackId(element, *items, GUITYPE_SLIDERTRACK) : nullptr;
    return static_cast<CSliderTrack*>(track);
}

// Gives the size of the thumb array in CreateSliderHMulti, so it must count exactly the elements
// that the loop there visits. A null STAGES node gives 0.
int CountStages(pugi::xml_node stages)
{
    int count = 0;
    for (pugi::xml_node stage = stages.child("STAGE"); stage; stage = stage.next_sibling("STAGE"))
        ++count;
    return count;
}

// One stage thumb of an HSLIDERM: the item named by the STAGE text is its id and control id; its shape is its
// picture without the top-left pixel's colour.
void CreateStageThumb(CPHSlider& thumb, pugi::xml_node stage, CSliderTrack& track, HBITMAP normal, HBITMAP over,
                      const CRect& rect)
{
    CString name(pugi::as_wide(stage.text().get()));
    int id = GetItemIdByName(name.Trim().GetString());
    // Set ahead of Create, which has no id among its arguments.
    thumb.m_nItemId = id;
    (void)thumb.Create(CopyThumbPicture(normal), &track, CopyThumbPicture(over), nullptr, true, rect);
    ApplyValueTip(stage, thumb);
    thumb.m_showValueTip = ReadBool("ttenabled", stage, true);
    track.EnableValueTip(thumb.m_showValueTip);
    // The parent recorded is the track, not the window the layout is loaded into.
    SetItemPart(thumb, id, GUITYPE_HSLIDERTHUMB, thumb.m_hWnd, &track);
}

// Works for a record type that has name and rect members; the callers fill in the rest.
template <class Record>
Record ReadNamedRect(pugi::xml_node child)
{
    Record record;
    record.name = ReadText("name", child);
    // The records' rectangles lie in the tile, so a language's override of the tile's rectangle is not theirs.
    record.rect = ReadRect(child);
    return record;
}

std::vector<DpiStagePictureRecord> ReadStagePictures(pugi::xml_node element)
{
    std::vector<DpiStagePictureRecord> records;
    for (pugi::xml_node info = element.child("BMPINFO"); info; info = info.next_sibling("BMPINFO")) {
        // A BMPINFO without a name is left out, so a record's index can differ from its element's
        // position. The same goes for TEXTAREA below.
        if (!info.attribute("name"))
            continue;
        DpiStagePictureRecord record = ReadNamedRect<DpiStagePictureRecord>(info);
        record.picture = ReadBitmap("BMPDATA", info);
        record.mask = ReadBitmap("BMPMASK", info);
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<DpiStageTextRecord> ReadStageTexts(pugi::xml_node element)
{
    std::vector<DpiStageTextRecord> records;
    for (pugi::xml_node area = element.child("TEXTAREA"); area; area = area.next_sibling("TEXTAREA")) {
        if (!area.attribute("name"))
            continue;
        DpiStageTextRecord record = ReadNamedRect<DpiStageTextRecord>(area);
        record.textKey = ReadText("textkey", area);
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

std::unique_ptr<CSliderTrack> CreateSliderTrack(pugi::xml_node element, CWnd* parent)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    CBitmap* picture = ReadBitmap("SBMN", element);
    CBitmap* mask = ReadBitmap("SBMM", element);
    bool fillColorPresent = false;
    std::optional<FillInfo> fill = ReadFillInfo(element, &fillColorPresent);
    // A fill without an explicit fill colour counts as no fill, unlike in the progress panel,
    // which keeps its own colour in that case.
    if (!fillColorPresent)
        fill.reset();

    auto track = std::make_unique<CSliderTrack>(fill);
    CRect rect = ReadItemRect(id, element);
    (void)track->Create(rect, parent);
    // The two calls take the pictures differently: with a mask, the mask comes first and the
    // normal picture second.
    if (mask != nullptr)
        track->SetBitmapWithMask(mask, picture, rect);
    else
        track->SetBitmap(picture, rect);
    // No window in the item part: lookups by window never find a track, and showing goes through its Show.
    SetItemPart(*track, id, GUITYPE_SLIDERTRACK, nullptr, parent);
    return track;
}

// The layout's parent window is unused, because the thumb's parent is the track named by trackid.
std::unique_ptr<CVertSlider> CreateVertSlider(pugi::xml_node element, CWnd*, const CGUIItems* items)
{
    int id = ReadItemId(element);
    CSliderTrack* track = ReadSliderTrackLink(element, items);
    if (id == -1 || track == nullptr)
        return nullptr;
    auto slider = std::make_unique<CVertSlider>();
    // A non-owning pointer: the slider belongs to the returned unique_ptr, so it is valid only as
    // long as that object lives.
    track->m_pThumb = slider.get();
    CRect rect = ReadItemRect(id, element);
    (void)slider->Create(CopyThumbPicture(ReadThumbBitmap("SBMN", element)), track,
                         CopyThumbPicture(ReadThumbBitmap("SBMO", element)),
                         CopyThumbPicture(ReadThumbBitmap("SBMM", element)), false, rect);
    ApplyValueTip(element, *slider);
    SetItemPart(*slider, id, GUITYPE_VSLIDER, slider->m_hWnd, track);
    return slider;
}

std::unique_ptr<CSliderHMulti> CreateSliderHMulti(pugi::xml_node element, CWnd* parent, const CGUIItems* items)
{
    int id = ReadItemId(element);
    pugi::xml_node stages = element.child("STAGES");
    int count = CountStages(stages);
    CSliderTrack* track = ReadSliderTrackLink(element, items);
    // All checks come before the allocation, so the array below has at least one thumb and
    // GetThumb(0) exists.
    if (id == -1 || count == 0 || track == nullptr)
        return nullptr;

    auto slider = std::make_unique<CSliderHMulti>(std::make_unique<CPHSlider[]>(count), count, track);
    // Read once for all stages; CreateStageThumb gives each thumb its own copies of both.
    HBITMAP normal = ReadThumbBitmap("SBMN", element);
    HBITMAP over = ReadThumbBitmap("SBMO", element);
    // The track links to the first thumb only, and the multiplier too is stored on that one alone.
    track->m_pThumb = slider->GetThumb(0);
    slider->GetThumb(0)->m_multiplier = ReadMultiplier(element);
    CRect rect = ReadItemRect(id, element);
    int index = 0;
    // Walks the same siblings as CountStages, so index stays below count: three stages use thumbs
    // 0, 1 and 2.
    for (pugi::xml_node stage = stages.child("STAGE"); stage; stage = stage.next_sibling("STAGE"))
        CreateStageThumb(*slider->GetThumb(index++), stage, *track, normal, over, rect);
    // Comes after the loop so that every thumb window has been created when the state is applied.
    slider->EnableAll(ReadBool("interactive", element, true));
    // The item has no window of its own and is recorded under the track's handle.
    SetItemPart(*slider, id, GUITYPE_HSLIDERM, track->m_hWnd, parent);
    return slider;
}

std::unique_ptr<CAPMSlider> CreateAPMSlider(pugi::xml_node element, const CGUIItems* items)
{
    int id = ReadItemId(element);
    CGUIItem* link = items != nullptr ? ReadTrackId(element, *items, GUITYPE_BITMAPITEM) : nullptr;
    if (id == -1 || link == nullptr)
        return nullptr;
    auto* linked = static_cast<CBitmapItem*>(link);
    auto slider = std::make_unique<CAPMSlider>();
    (void)slider->Create(linked, linked->m_bitmap.Picture(), ReadThumbBitmap("SBMN", element),
                         ReadThumbBitmap("SBMO", element), ReadItemRect(id, element));
    slider->m_tooltipText = ReadText("tooltip", element);
    SetItemPart(*slider, id, GUITYPE_HSLIDERMAPM, slider->m_hWnd, linked);
    if (!slider->SetDefaultStages())
        LogMessage(L"APM slider %d: its tickers could not all be spread", id);
    if (slider->m_tickersPass)
        slider->RemoveTickerCapRanges();
    else
        slider->SetTickerCapRanges();
    slider->SetDefaultColors();
    return slider;
}

std::unique_ptr<CDMarker> CreateDMarker(pugi::xml_node element, CWnd* parent)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    CBitmap* back = ReadBitmap("SBMN", element);
    CBitmap* mark = ReadBitmap("MARK", element);
    CRect rect = ReadItemRect(id, element);
    // The window is created before SetBitmaps gives it the background and mark, both fitted to the
    // same rectangle.
    auto marker = std::make_unique<CDMarker>();
    (void)marker->Create(rect, id, parent);
    marker->SetBitmaps(back, mark, rect);
    SetItemPart(*marker, id, GUITYPE_DMARKER, marker->m_hWnd, parent);
    return marker;
}

std::unique_ptr<CDPIStageWindow> CreateDPIStageWindow(pugi::xml_node element, CWnd* parent, const CGUIItems* items,
                                                      int stage)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    std::vector<DpiStagePictureRecord> pictures = ReadStagePictures(element);
    std::vector<DpiStageTextRecord> texts = ReadStageTexts(element);
    auto tile = std::make_unique<CDPIStageWindow>(stage);
    (void)tile->CreateFromXml(parent, texts, pictures, ReadItemRect(id, element));
    // Font and tooltip are applied to the tile itself, so both steps follow the creation of its
    // window.
    tile->m_pFont = ApplyFont(id, element, items, *tile);
    ApplyTooltip(element, tile->m_tooltip, *tile);
    SetItemPart(*tile, id, GUITYPE_DPISTAGEWINDOW, tile->m_hWnd, parent);
    return tile;
}

// Adapts the creator to the LayoutItemReader signature. The context holds its items by reference,
// so the creator's null-list branch is not taken on this path.
std::unique_ptr<CGUIItem> ReadAPMSlider(pugi::xml_node element, LayoutReadContext& context)
{
    return CreateAPMSlider(element, &context.items);
}

std::unique_ptr<CGUIItem> ReadDPIStageWindow(pugi::xml_node element, LayoutReadContext& context)
{
    // The index starts at 0 and stages at 1, so the first element in the list becomes stage 1.
    return CreateDPIStageWindow(element, context.parent, &context.items, context.index + 1);
}

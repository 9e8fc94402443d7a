#include "gui/layout/LayoutReaderTable.h"

#include "gui/layout/DropdownColorButtonReader.h"
#include "gui/layout/EditReaders.h"
#include "gui/GUIItems.h"
#include "gui/layout/ItemReaders.h"
#include "gui/KeyboardLayoutSetting.h"
#include "gui/layout/KeyboardReaders.h"
#include "gui/LangTable.h"
#include "gui/layout/LangTableReader.h"
#include "gui/LanguageTables.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/layout/ListReaders.h"
#include "gui/layout/MacroDisplayReader.h"
#include "gui/layout/ProgressPanelReader.h"
#include "gui/layout/SliderReaders.h"
#include "gui/layout/XListCtrlReader.h"
#include "gui/widgets/AVIButton.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/BitmapItem.h"
#include "gui/widgets/BitmapWindow.h"
#include "gui/widgets/DMarker.h"
#include "gui/widgets/DropdownColorButton.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/EditItem.h"
#include "gui/widgets/EditItemSingleKeyInput.h"
#include "gui/widgets/EditItemSingleKeyInputMMO.h"
#include "gui/widgets/FontItem.h"
#include "gui/widgets/KeyboardKeyItem.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/MacroDisplayItem.h"
#include "gui/widgets/ProgressPanelItem.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/SliderTrack.h"
#include "gui/widgets/TextItem.h"
#include "gui/widgets/VertSlider.h"
#include "gui/widgets/XListCtrl.h"

namespace {

// Adapters from the readers' own signatures to the table's.
template <auto Reader>
std::unique_ptr<CGUIItem> Linking(pugi::xml_node element, LayoutReadContext& context)
{
    return Reader(element, context.parent, &context.items);
}

template <auto Reader>
std::unique_ptr<CGUIItem> Plain(pugi::xml_node element, LayoutReadContext& context)
{
    return Reader(element, context.parent);
}

// LANG: only the languages the filter lets through; every table made is entered in the map of loaded tables
// (a later table of the same id replaces the earlier there; both stay in the item list).
std::unique_ptr<CGUIItem> ReadLanguage(pugi::xml_node element, LayoutReadContext& context)
{
    if (g_nLanguageFilter != -1 && ReadItemId(element) != g_nLanguageFilter)
        return nullptr;
    std::unique_ptr<CLangTable> table = CreateLangTable(element, context.parent);
    if (table)
        g_languageTables[table->m_nItemId] = table.get();
    return table;
}

// KBLAYOUT: every setting is entered in the map of settings by id (a later one of the same id replaces the
// earlier there; both stay in the item list).
std::unique_ptr<CGUIItem> ReadKeyboardLayout(pugi::xml_node element, LayoutReadContext& context)
{
    std::unique_ptr<CKeyboardLayoutSetting> setting = CreateKeyboardLayoutSetting(element, context.parent);
    if (setting)
        g_keyboardLayouts[setting->m_nItemId] = setting.get();
    return setting;
}

// KBDKEY: the keys share the list's pictures and take its windowid window as their parent; the window the
// layout is loaded into is their owner. A list without BUTTONBITMAPS gives no keys.
std::unique_ptr<CGUIItem> ReadKeyboardKey(pugi::xml_node element, LayoutReadContext& context)
{
    std::optional<StateBitmaps> pictures = ReadKeyboardPictures(context.list);
    if (!pictures)
        return nullptr;
    CWnd* parent = ReadLinkedItem(context.list, context.items, context.parent);
    return CreateKeyboardKeyItem(element, parent, &context.items, *pictures, context.parent);
}

}  // namespace

const std::array<LayoutListRow, LAYOUT_LIST_ROWS> g_layoutListReaders{{
    {"LANGUAGES", "LANGLIST", {{{"LANG", ReadLanguage}}}},
    {"KEYBOARD DEF", nullptr, {{{"KEYBOARDDEF"}}}},  // read by CLayoutLoader::ReadKeyboardDef
    {"KEYBOARD LAYOUTS", "KBLAYOUTLIST", {{{"KBLAYOUT", ReadKeyboardLayout}}}},
    {"FONTS", "FONTLIST", {{{"FONT", Plain<CreateFontItem>}}}},
    {"BITMAPS",
     "BITMAPLIST",
     {{{"BITMAPITEM", Plain<CreateBitmapItem>},
       {"SLIDERTRACK", Plain<CreateSliderTrack>},
       {"BITMAPWINDOW", Linking<CreateBitmapWindow>}}}},
    {"BUTTONS", "BUTTONLIST", {{{"BUTTON", Linking<CreateBitmapBtn>}, {"AVIBUTTON", Plain<CreateAVIButton>, true}}}},
    {"SLIDERS",
     "SLIDERLIST",
     {{{"VSLIDER", Linking<CreateVertSlider>},
       {"HSLIDERM", Linking<CreateSliderHMulti>},
       {"HSLIDERMAPM", ReadAPMSlider},
       {"DMARKER", Plain<CreateDMarker>}}}},
    {"TEXT ITEMS", "TEXTLIST", {{{"TEXTITEM", Linking<CreateTextItem>}}}},
    {"DPI STAGE WINDOWS", "DPISTAGELIST", {{{"DPISTAGEWINDOW", ReadDPIStageWindow}}}},
    {"MACRO DISPLAYS", "MACRODISPLAYLIST", {{{"MACRODISPLAY", Linking<CreateMacroDisplayItem>}}}},
    {"LISTS",
     "LISTLIST",
     {{{"LISTCTRL", Linking<CreateXListCtrl>},
       {"COMBO", Linking<CreateDropdownListItem>},
       {"COMBOCOLOR", Linking<CreateDropdownColorButton>}}}},
    {"LIST PANELS", "LISTPANELLIST", {{{"LISTPANEL", Linking<CreateListPanelItem>}}}},
    {"EDIT CONTROLS",
     "EDITCTRLLIST",
     {{{"EDITCTRL", Linking<CreateEditItem>},
       {"EDITCTRLSK", Linking<CreateEditItemSingleKeyInput>},
       {"EDITCTRLSKMMO", Linking<CreateEditItemSingleKeyInputMMO>}}}},
    {"KEYBOARD KEYS", "KBDKEYLIST", {{{"KBDKEY", ReadKeyboardKey}}}},
    {"PROGRESS PANELS", "PROGRESSPANELLIST", {{{"PROGRESSPANELITEM", Linking<CreateProgressPanelItem>}}}},
}};

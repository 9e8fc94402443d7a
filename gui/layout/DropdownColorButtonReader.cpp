#include "gui/layout/DropdownColorButtonReader.h"

#include "gui/layout/ItemReaders.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/layout/ListReaders.h"
#include "gui/widgets/DropdownColorButton.h"

std::unique_ptr<CDropdownColorButton> CreateDropdownColorButton(pugi::xml_node element, CWnd* parent, const CGUIItems*)
{
    int id = ReadItemId(element);
    if (id == -1)
        return nullptr;
    auto button = std::make_unique<CDropdownColorButton>();
    if (!ReadDropdownBox(element, id, *button, parent))
        return nullptr;
    if (CBitmap* overlay = ReadBitmap("SBMM", element))
        button->m_hMaskBitmap = *overlay;
    if (element.attribute("hasarrow"))
        button->m_bHasArrow = ReadBool("hasarrow", element, true);
    if (element.attribute("tooltip"))
        button->SetTooltip(ReadText("tooltip", element).c_str());
    ReadComboItems(element, *button);
    SetItemPart(*button, id, GUITYPE_COMBOCOLOR, button->m_hWnd, parent);
    return button;
}

#include "MirtApp/WindowItems.h"

#include "MirtApp/MainWindowItemIds.h"
#include "MirtApp/pages/Page.h"
#include "gui/base/GUIItem.h"
#include "gui/layout/LayoutLoader.h"

using namespace mainwnd_ids;

namespace {

bool ListHolds(const CGUIItems& items, const CGUIItem* item)
{
    for (size_t i = 0; i < items.GetCount(); ++i)
        if (items.GetAt(i) == item)
            return true;
    return false;
}

}  // namespace

CWindowItems::~CWindowItems()
{
    for (auto& page : m_pages)
        page.DeleteAll();
}

bool CWindowItems::Load(PageCollection page)
{
    if (m_loaded[page])
        return false;
    m_loaded[page] = true;
    for (const PageLayout& layout : kPageLayouts)
        if (HolderOf(layout.collection) == page)
            LoadLayout(layout);
    return true;
}

void CWindowItems::LoadLayout(const PageLayout& layout)
{
    CGUIItems& items = m_pages[layout.collection];
    (void)LoadLayoutXml(&items, layout.file, &m_window, false);
    for (const VariantMerge& merge : kVariantMerges) {
        if (merge.variant != layout.collection)
            continue;
        for (size_t i = 0; i < items.GetCount(); ++i)
            m_modelMasks[items.GetAt(i)] = merge.modelMask;
        items.MoveItemsTo(m_pages[merge.page]);
    }
}

void CWindowItems::Bind(const std::vector<CItemClaims*>& claimants)
{
    m_bound.clear();
    for (const CItemClaims* claimant : claimants)
        for (const ItemBinding& binding : claimant->Bindings())
            if (CGUIItem* item = Collection(binding.collection).FindTypedItem(binding.id, binding.type))
                m_bound[{binding.collection, binding.id}] = item;
}

CGUIItem* CWindowItems::BoundItem(size_t collection, int id) const
{
    auto found = m_bound.find({collection, id});
    return found == m_bound.end() ? nullptr : found->second;
}

CGUIItem* CWindowItems::FindSender(HWND sender) const
{
    if (CGUIItem* item = m_frame.FindItemByHwnd(sender))
        return item;
    if (m_currentPage != COLL_COUNT)
        if (CGUIItem* item = m_pages[m_currentPage].FindItemByHwnd(sender))
            return item;
    return m_pages[COLL_CURRENT_PROFILE].FindItemByHwnd(sender);
}

void CWindowItems::Show(PageCollection page)
{
    for (size_t each = 0; each < kPageCount; ++each)
        m_pages[each].ShowAll(each == page);
    m_pages[COLL_CURRENT_PROFILE].ShowAll(PageShowsCurrentProfile(page));
    m_currentPage = page;
}

void CWindowItems::TagFrameIcons()
{
    // BITMAP_ICON_NULL's bit belongs to no model.
    static constexpr std::pair<int, int> kFrameMasks[] = {
        {BITMAP_ICON_VESKDRAV, MODEL_BIT_WIRELESS | MODEL_BIT_DOCK},
        {BITMAP_ICON_VESK, MODEL_BIT_WIRED},
        {BITMAP_ICON_NULL, MODEL_BIT_UNUSED},
        {BITMAP_CONNECTION_WIRED, MODEL_BIT_WIRELESS},
        {BITMAP_CONNECTION_WIRELESS, MODEL_BIT_DOCK | MODEL_BIT_UNUSED},
    };
    for (const auto& [id, mask] : kFrameMasks)
        if (CGUIItem* item = BoundItem(COLL_MAIN, id))
            m_modelMasks[item] = mask;
}

void CWindowItems::ApplyModelVisibility(int modelBit)
{
    for (const auto& [item, mask] : m_modelMasks)
        if (IsOnScreen(item))
            const_cast<CGUIItem*>(item)->Show(MaskShowsFor(mask, modelBit));
}

bool CWindowItems::IsOnScreen(const CGUIItem* item) const
{
    return ListHolds(m_frame, item) || (m_currentPage != COLL_COUNT && ListHolds(m_pages[m_currentPage], item));
}

int CWindowItems::GetModelMask(const CGUIItem* item) const
{
    auto found = m_modelMasks.find(item);
    return found == m_modelMasks.end() ? -1 : found->second;
}

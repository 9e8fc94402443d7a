/*
 * Keeps two exclusive delay options and two delay edits in step with the event editor's delay
 * mode. That mode has a single fixedMs for both edits: TakeRecordingDelay loads it from the
 * recording's edit before a recording, and TakeInsertDelay puts the insert edit's value back
 * afterwards. Checking one option clears the other's button and flag together, so that buttons and
 * mode agree.
 */
#include "MirtApp/pages/MacroDelayOptions.h"

#include "gui/widgets/EditItem.h"
#include "gui/widgets/MacroDisplayItem.h"

using namespace macro_ids;

namespace {
constexpr const wchar_t* kDefaultDelayPopup = L"DefaultDelayWarningPopup.xml";
}  // namespace

void CMacroDelayOptions::Init()
{
    if (CMacroDisplayItem* display = m_items.Display())
        display->m_delayMode.fixedMs = kDefaultDelayMs;
    for (int id : {EDITCTRL_DEFAULT_DELAY, EDITCTRL_INSERT_DELAY}) {
        if (auto* edit = m_items.Item<CEditItem>(id)) {
            edit->m_numeric = true;
            m_items.SetEditNumber(id, kDefaultDelayMs);
        }
    }
    m_items.Enable(EDITCTRL_DEFAULT_DELAY, false);
}

void CMacroDelayOptions::OnIgnoreDelayClicked()
{
    if (m_items.IsChecked(BUTTON_IGNORE_DELAY))
        SetIgnoreDelay(true);
    else if (CMacroDisplayItem* display = m_items.Display())
        display->m_delayMode.noDelay = false;
}

void CMacroDelayOptions::OnInsertDefaultDelayClicked()
{
    if (m_items.IsChecked(BUTTON_INSERTDEFAULT_DELAY)) {
        SetInsertDefaultDelay(true);
        m_items.Enable(EDITCTRL_DEFAULT_DELAY, true);
    } else {
        if (CMacroDisplayItem* display = m_items.Display())
            display->m_delayMode.fixedDelay = false;
        m_items.Enable(EDITCTRL_DEFAULT_DELAY, false);
    }
}

// The other option is undone piece by piece: its button, its flag and its edit. Without an editor
// the method returns before touching any of them.
void CMacroDelayOptions::SetIgnoreDelay(bool on)
{
    CMacroDisplayItem* display = m_items.Display();
    if (display == nullptr)
        return;
    display->m_delayMode.noDelay = on;
    if (!m_items.IsChecked(BUTTON_INSERTDEFAULT_DELAY))
        return;
    m_items.SetChecked(BUTTON_INSERTDEFAULT_DELAY, false);
    display->m_delayMode.fixedDelay = false;
    m_items.Enable(EDITCTRL_DEFAULT_DELAY, false);
}

void CMacroDelayOptions::SetInsertDefaultDelay(bool on)
{
    CMacroDisplayItem* display = m_items.Display();
    if (display == nullptr)
        return;
    display->m_delayMode.fixedDelay = on;
    if (!m_items.IsChecked(BUTTON_IGNORE_DELAY))
        return;
    m_items.SetChecked(BUTTON_IGNORE_DELAY, false);
    display->m_delayMode.noDelay = false;
}

// Finds the edit by its window handle; other senders are ignored. Only the insert edit writes
// fixedMs here: the recording's value is read when a recording starts.
void CMacroDelayOptions::OnEditChanged(HWND sender)
{
    for (int id : {EDITCTRL_DEFAULT_DELAY, EDITCTRL_INSERT_DELAY}) {
        auto* item = m_items.Item<CEditItem>(id);
        if (item == nullptr || item->m_hWnd != sender)
            continue;
        std::optional<uint32_t> delay = m_items.EditNumber(id);
        if (!delay || *delay == 0) {
            (void)m_host.ShowWarning(kDefaultDelayPopup);
            m_items.SetEditNumber(id, kDefaultDelayMs);
            delay = kDefaultDelayMs;
        }
        if (id == EDITCTRL_INSERT_DELAY)
            if (CMacroDisplayItem* display = m_items.Display())
                display->m_delayMode.fixedMs = static_cast<int32_t>(*delay);
    }
}

// With the option off there is nothing to take and the recording may start; fixedMs stays as it
// was.
bool CMacroDelayOptions::TakeRecordingDelay()
{
    if (!m_items.IsChecked(BUTTON_INSERTDEFAULT_DELAY))
        return true;
    const std::optional<uint32_t> delay = m_items.EditNumber(EDITCTRL_DEFAULT_DELAY);
    if (!delay || *delay == 0) {
        (void)m_host.ShowWarning(kDefaultDelayPopup);
        return false;
    }
    if (CMacroDisplayItem* display = m_items.Display())
        display->m_delayMode.fixedMs = static_cast<int32_t>(*delay);
    return true;
}

// After a recording with 100 ms, fixedMs still holds 100: an insert edit holding 50 sets it back
// to 50, while an empty or zero one leaves 100.
void CMacroDelayOptions::TakeInsertDelay()
{
    CMacroDisplayItem* display = m_items.Display();
    if (const std::optional<uint32_t> delay = InsertDelay(); delay && display != nullptr)
        display->m_delayMode.fixedMs = static_cast<int32_t>(*delay);
}

std::optional<uint32_t> CMacroDelayOptions::InsertDelay() const
{
    const std::optional<uint32_t> delay = m_items.EditNumber(EDITCTRL_INSERT_DELAY);
    return delay && *delay > 0 ? delay : std::nullopt;
}

// Goes by the button alone, so it has to run after code that enables the edit outright.
void CMacroDelayOptions::EnableDefaultDelayEdit()
{
    m_items.Enable(EDITCTRL_DEFAULT_DELAY, m_items.IsChecked(BUTTON_INSERTDEFAULT_DELAY));
}

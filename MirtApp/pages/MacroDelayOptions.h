#pragma once
// CMacroDelayOptions: the delay options of the manage-macros page: "ignore delays" and "insert a fixed delay" (one
// excludes the other) and the two delay edits, the recording's fixed delay and the delay the editor inserts. What
// they set lives in the event editor's delay mode.
#include "MirtApp/pages/MacroPageItems.h"

class CMacroDelayOptions {
public:
    static constexpr int kDefaultDelayMs = 50;

    explicit CMacroDelayOptions(IPageHost& host) : m_host(host), m_items(host) {}

    // Both edits take digits only and start at the default delay; the fixed delay's edit is off until asked for.
    void Init();
    void OnIgnoreDelayClicked();
    void OnInsertDefaultDelayClicked();
    // An edit's text changed: an empty or zero delay is refused with the warning and the default put back.
    void OnEditChanged(HWND edit);
    void SetIgnoreDelay(bool on);
    void SetInsertDefaultDelay(bool on);
    // Before a recording: the fixed delay, when asked for, is taken from its edit; false (the warning shown) when
    // that edit holds no delay.
    bool TakeRecordingDelay();
    // The fixed delay doubles as the delay the editor's menu inserts.
    void TakeInsertDelay();
    // The delay "insert delay" puts after the selected event; none for an empty or zero edit.
    std::optional<uint32_t> InsertDelay() const;
    // The fixed delay's edit is enabled while that option is checked.
    void EnableDefaultDelayEdit();

private:
    IPageHost& m_host;
    CMacroPageItems m_items;
};

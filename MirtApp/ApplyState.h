#pragma once
// CApplyState: whether the main window holds settings not yet written, shown by its Apply button (enabled while
// it does), and how many edits were made: a write compares that count to know whether it holds every edit.
class CWindowItems;

class CApplyState {
public:
    explicit CApplyState(const CWindowItems& items) : m_items(items) {}

    bool IsChanged() const { return m_changed; }
    unsigned EditCount() const { return m_editCount; }
    // There are settings not yet written: Apply is enabled.
    void MarkDirty();
    // The settings are written (or on their way): Apply is disabled.
    void MarkApplied();
    // Apply enabled or not, whatever the settings: a frame locked by a page's work disables it.
    void EnableApply(bool enabled);

private:
    const CWindowItems& m_items;
    bool m_changed = false;
    unsigned m_editCount = 0;
};

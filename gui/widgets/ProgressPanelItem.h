// CProgressPanelItem: what a PROGRESSPANELITEM layout element describes. It has no window of its own: the panel
// window is made by the panel's own thread (ProgressPanelThread.h) once StartPanelThread runs, as a hidden,
// disabled child of the window the layout was loaded into.
//
// Lifecycle: read -> thread started (panel hidden, percent 0) -> shown / hidden by the owner ... -> deleted: the
// destructor asks the thread to quit and waits for it (handling the calling thread's messages meanwhile) before
// the thread object and the panel go.
#pragma once

#include <memory>
#include <vector>

#include "gui/base/GUIItem.h"
#include "gui/widgets/ProgressPanel.h"
#include "gui/widgets/SkinRecords.h"

class CProgressPanelThread;

class CProgressPanelItem : public CGUIItem {
public:
    CProgressPanelItem();
    ~CProgressPanelItem() override;

    // Appends copies of the texts.
    void SetTextInfos(const std::vector<ProgressTextInfo>& texts);
    // Only when no thread exists yet: starts the panel's thread and waits briefly until its window exists.
    void StartPanelThread();
    // Show or hide the panel window (from the program's main thread); nothing without a panel window.
    void ShowPanel();
    void HidePanel();

    CProgressPanelThread* GetThread() const { return m_pThread.get(); }

    std::vector<ProgressTextInfo> m_textInfos;
    DWORD m_dwStyle = 0;
    CRect m_rect;                                                       // the parent's client coordinates
    FillInfo m_fillInfo{RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0), CRect()};  // an empty bar unless the layout gives one
    ProgressPanelColors m_colors;

private:
    CWnd* PanelWindow() const;

    std::unique_ptr<CProgressPanelThread> m_pThread;
};

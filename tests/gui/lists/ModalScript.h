// Drives a modal popup from inside its own message loop: the steps run one per timer tick (on this thread),
// while the popup that the call under test opened is up. The popup list holds the mouse capture, which is how
// a step finds it.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

class CModalScript {
public:
    using Step = std::function<void()>;
    // Starts the ticks; the steps run in order, one every interval.
    CModalScript(std::vector<Step> steps, UINT interval = 60);
    ~CModalScript();
    bool Finished() const { return m_next >= m_steps.size(); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    std::vector<Step> m_steps;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
    static CModalScript* s_current;
};

// The window holding the capture: the open popup list.
HWND PopupList();
// Mouse messages to a list at the middle of a row (18 pixels high).
void HoverRow(HWND list, int row);
void PressRow(HWND list, int row);

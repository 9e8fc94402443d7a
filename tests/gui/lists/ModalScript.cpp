#include "ModalScript.h"

CModalScript* CModalScript::s_current = nullptr;

CModalScript::CModalScript(std::vector<Step> steps, UINT interval) : m_steps(std::move(steps))
{
    s_current = this;
    m_timer = ::SetTimer(nullptr, 0, interval, &CModalScript::Tick);
}

CModalScript::~CModalScript()
{
    ::KillTimer(nullptr, m_timer);
    s_current = nullptr;
}

void CALLBACK CModalScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    CModalScript* script = s_current;
    // Every step works on the open popup list: wait until it is up.
    if (script == nullptr || script->Finished() || PopupList() == nullptr)
        return;
    // The step may open a nested modal loop, in which later ticks arrive: advance first.
    Step& step = script->m_steps[script->m_next++];
    step();
}

HWND PopupList()
{
    return ::GetCapture();
}

void HoverRow(HWND list, int row)
{
    ::SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(10, row * 18 + 9));
}

void PressRow(HWND list, int row)
{
    HoverRow(list, row);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, row * 18 + 9));
    ::SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(10, row * 18 + 9));
}

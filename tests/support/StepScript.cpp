#include "tests/support/StepScript.h"

CStepScript* CStepScript::s_current = nullptr;

CStepScript::CStepScript(std::vector<Step> steps, Options options)
    : m_steps(std::move(steps)), m_options(std::move(options)), m_waitingSince(::GetTickCount()), m_outer(s_current)
{
    s_current = this;
    m_timer = ::SetTimer(nullptr, 0, m_options.intervalMs, &CStepScript::Tick);
}

CStepScript::~CStepScript()
{
    ::KillTimer(nullptr, m_timer);
    s_current = m_outer;
}

bool CStepScript::Run(DWORD timeoutMs)
{
    m_deadline = ::GetTickCount() + timeoutMs;
    m_hasDeadline = true;
    while (!Finished() && !m_gaveUp) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(5);
    }
    return Finished() && !m_gaveUp;
}

void CALLBACK CStepScript::Tick(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The newest script acts; one made before it waits until it is gone.
    if (s_current != nullptr && s_current->m_timer == timer)
        s_current->OnTick();
}

bool CStepScript::Waited(DWORD since) const
{
    return m_options.patienceMs != 0 && ::GetTickCount() - since > m_options.patienceMs;
}

void CStepScript::OnTick()
{
    // A waiting step that pumps messages gets these ticks too: they wait for it.
    if (m_inStep || m_gaveUp)
        return;
    if (m_hasDeadline && !Finished() && static_cast<LONG>(::GetTickCount() - m_deadline) > 0) {
        GiveUp();
        return;
    }
    if (Finished()) {
        if (!m_options.leftOpen || !m_options.leftOpen())
            m_waitingSince = ::GetTickCount();
        else if (Waited(m_waitingSince))
            GiveUp();
        return;
    }
    if (m_options.ready && !m_options.ready())
        return;
    Step& step = m_steps[m_next];
    if (step.Once()) {
        // It may open a modal loop in which the later steps run: it is past before it starts.
        ++m_next;
        m_waitingSince = ::GetTickCount();
        step();
        return;
    }
    m_inStep = true;
    bool done = step();
    m_inStep = false;
    if (done) {
        ++m_next;
        m_waitingSince = ::GetTickCount();
    } else if (Waited(m_waitingSince)) {
        GiveUp();
    }
}

void CStepScript::GiveUp()
{
    m_gaveUp = true;
    if (m_options.giveUp)
        m_options.giveUp();
}

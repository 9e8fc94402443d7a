#include "gui/widgets/ProgressPanelItem.h"

#include "gui/widgets/ProgressPanelThread.h"
#include "platform/Log.h"
#include "platform/MessageLoop.h"

namespace {

// How long the start waits for the panel window, and the end for the thread. A thread that does not end in
// time keeps its object (it may still use it): a leak is better than a crash.
constexpr DWORD START_WAIT_MS = 2000;
constexpr DWORD END_WAIT_MS = 10000;

}  // namespace

CProgressPanelItem::CProgressPanelItem() = default;

CProgressPanelItem::~CProgressPanelItem()
{
    if (!m_pThread)
        return;
    if (m_pThread->m_hThread != nullptr) {
        m_pThread->PostThreadMessage(WM_QUIT, PROGRESS_PANEL_QUIT_CODE, 0);
        if (!WaitWithMessageLoop(m_pThread->m_hThread, END_WAIT_MS)) {
            LogMessage(L"the progress panel thread did not end; its object is left");
            (void)m_pThread.release();
        }
    }
    m_pThread.reset();
}

void CProgressPanelItem::SetTextInfos(const std::vector<ProgressTextInfo>& texts)
{
    m_textInfos.insert(m_textInfos.end(), texts.begin(), texts.end());
}

void CProgressPanelItem::StartPanelThread()
{
    if (m_pThread)
        return;
    m_pThread = std::make_unique<CProgressPanelThread>(this);
    if (!m_pThread->CreateThread()) {
        LogMessage(L"the progress panel thread could not be started");
        return;
    }
    (void)m_pThread->WaitForPanel(START_WAIT_MS);
}

CWnd* CProgressPanelItem::PanelWindow() const
{
    if (!m_pThread || m_pThread->GetPanel() == nullptr || m_pThread->GetPanel()->m_hWnd == nullptr)
        return nullptr;
    return m_pThread->GetPanel();
}

void CProgressPanelItem::ShowPanel()
{
    if (CWnd* panel = PanelWindow())
        panel->ShowWindow(SW_SHOWNORMAL);
}

void CProgressPanelItem::HidePanel()
{
    if (CWnd* panel = PanelWindow())
        panel->ShowWindow(SW_HIDE);
}

#include "gui/widgets/ProgressPanelThread.h"

#include "gui/base/CritSec.h"
#include "gui/widgets/ProgressPanel.h"
#include "gui/widgets/ProgressPanelItem.h"
#include "platform/MessageLoop.h"

namespace {

constexpr UINT PANEL_ID = 0xFFFF;

}  // namespace

CProgressPanelThread::CProgressPanelThread(CProgressPanelItem* item)
    : m_pPanel(std::make_unique<CProgressPanel>()), m_pItem(item)
{
    m_bAutoDelete = false;
}

CProgressPanelThread::~CProgressPanelThread() = default;

bool CProgressPanelThread::PostProgressStatus(const wchar_t* text)
{
    CCritSec lock(m_statusLock);
    m_statusTexts.emplace_back(text);
    if (PostThreadMessage(UM_PP_SETSTATUS, reinterpret_cast<WPARAM>(m_statusTexts.back().GetString()), 0))
        return true;
    m_statusTexts.pop_back();
    return false;
}

bool CProgressPanelThread::WaitForPanel(DWORD timeoutMs)
{
    HANDLE started = m_started.m_hObject;
    if (m_hThread == nullptr || !WaitWithMessageLoop(started, timeoutMs))
        return false;
    return m_pPanel && m_pPanel->m_hWnd != nullptr;
}

BOOL CProgressPanelThread::InitInstance()
{
    if (m_pItem == nullptr || !m_pPanel) {
        m_started.SetEvent();
        return TRUE;  // an empty message loop
    }
    bool created = CreatePanelWindow();
    m_started.SetEvent();
    return created ? TRUE : FALSE;
}

bool CProgressPanelThread::CreatePanelWindow()
{
    CProgressPanel& panel = *m_pPanel;
    panel.m_colors = m_pItem->m_colors;
    panel.SetTextItems(m_pItem->m_textInfos);
    // The layout rectangle is in the parent's client coordinates already.
    if (!panel.Create(nullptr, m_pItem->m_dwStyle, m_pItem->m_rect, m_pItem->m_pParentWnd, m_pItem->m_fillInfo,
                      PANEL_ID))
        return false;
    panel.EnableWindow(false);
    panel.ShowWindow(SW_HIDE);
    panel.ClearPercent();
    return true;
}

int CProgressPanelThread::ExitInstance()
{
    // The window belongs to this thread: it goes before the thread does, never from the main thread.
    if (m_pPanel && m_pPanel->m_hWnd != nullptr)
        m_pPanel->DestroyWindow();
    return CWinThread::ExitInstance();
}

bool CProgressPanelThread::OnThreadMessage(UINT msg, WPARAM wp, LPARAM)
{
    CProgressPanel* panel = m_pPanel.get();
    switch (msg) {
    case UM_PP_SETPERCENT:
        if (panel != nullptr)
            panel->SetPercent(static_cast<int>(wp));
        return true;
    case UM_PP_SETHEADING:
        if (panel != nullptr)
            panel->SetHeading(reinterpret_cast<const wchar_t*>(wp));
        return true;
    case UM_PP_SETSTATUS: TakeStatus(reinterpret_cast<const wchar_t*>(wp)); return true;
    case UM_PP_STARTBOUNCE:
        if (panel != nullptr)
            panel->StartBounce(static_cast<UINT>(wp));
        return true;
    case UM_PP_STOPBOUNCE:
        if (panel != nullptr)
            panel->StopBounce();
        return true;
    default: return false;
    }
}

// A status text of PostProgressStatus is shown and then freed with the older ones still queued before it
// (their messages were taken first); any other pointer is the poster's and is only read.
void CProgressPanelThread::TakeStatus(const wchar_t* text)
{
    CCritSec lock(m_statusLock);
    if (m_pPanel)
        m_pPanel->SetStatus(text);
    for (auto it = m_statusTexts.begin(); it != m_statusTexts.end(); ++it) {
        if (it->GetString() == text) {
            m_statusTexts.erase(m_statusTexts.begin(), it + 1);
            break;
        }
    }
}

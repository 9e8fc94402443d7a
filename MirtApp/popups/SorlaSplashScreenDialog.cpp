#include "MirtApp/popups/SorlaSplashScreenDialog.h"

#include "MirtApp/ProgramTitle.h"
#include "MirtApp/Resource.h"
#include "MirtApp/popups/PopupItemIds.h"
#include "gui/widgets/BitmapItem.h"

using namespace popup_ids;

namespace {

constexpr int kFirstFrameId = BITMAP_LOADING1;
constexpr int kFrameCount = 10;

}  // namespace

CSorlaSplashScreenDialog::CSorlaSplashScreenDialog() : CItemCommandPopup(IDD_POPUP, L"SplashScreen.xml", nullptr)
{
}

INT_PTR CSorlaSplashScreenDialog::DoModal()
{
    INT_PTR result = CItemCommandPopup::DoModal();
    // Set on every return, even if no window ever appeared, so a waiting closer thread leaves its
    // loop. It is not reset, which fits an object that runs once.
    m_modalEnded = true;
    return result;
}

void CSorlaSplashScreenDialog::CloseSplashWhenVisible()
{
    while (!m_modalEnded) {
        HWND window = m_shownWindow;
        // A handle alone is not enough: it is published during initialisation, before the window
        // shows.
        if (window && ::IsWindowVisible(window)) {
            ::PostMessageW(window, WM_CLOSE, 0, BUTTON_POPUP_OK);
            return;
        }
        Sleep(10);
    }
}

void CSorlaSplashScreenDialog::BindItems()
{
    m_frames.clear();
    m_current = 0;
    for (int i = 0; i < kFrameCount; ++i)
        m_frames.push_back(static_cast<CBitmapItem*>(m_items.FindTypedItem(kFirstFrameId + i, GUITYPE_BITMAPITEM)));
    for (size_t i = 0; i < m_frames.size(); ++i)
        ShowFrame(i, i == m_current);
}

void CSorlaSplashScreenDialog::ShowFrame(size_t index, bool show)
{
    if (m_frames[index])
        m_frames[index]->Show(show);
}

void CSorlaSplashScreenDialog::StepFrame()
{
    if (m_frames.empty())
        return;
    ShowFrame(m_current, false);
    // Wraps round: with ten frames, 9 is followed by (9 + 1) % 10 = 0.
    m_current = (m_current + 1) % m_frames.size();
    ShowFrame(m_current, true);
}

BOOL CSorlaSplashScreenDialog::OnInitDialog()
{
    CItemCommandPopup::OnInitDialog();
    // The program's only window while the dock is read: its taskbar button says whose it is.
    SetWindowText(kProgramTitle);
    auto icon = static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                                IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    SetIcon(icon, true);
    SetIcon(icon, false);
    SetTimer(kFrameTimer, kFrameMs, nullptr);
    m_shownWindow = m_hWnd;
    return FALSE;
}

std::optional<BOOL> CSorlaSplashScreenDialog::OnItemCommand(int itemId)
{
    if (itemId != BUTTON_POPUP_OK && itemId != BUTTON_POPUP_CANCEL)
        return std::nullopt;
    OnOK();
    return itemId == BUTTON_POPUP_OK;
}

void CSorlaSplashScreenDialog::OnTimer(UINT_PTR id)
{
    if (id == kFrameTimer)
        StepFrame();
    else
        CItemCommandPopup::OnTimer(id);
}

void CSorlaSplashScreenDialog::OnDestroy()
{
    m_shownWindow = nullptr;
    KillTimer(kFrameTimer);
    CItemCommandPopup::OnDestroy();
}

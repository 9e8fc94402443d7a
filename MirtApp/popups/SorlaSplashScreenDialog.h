// CSorlaSplashScreenDialog: the splash that shows a loading animation while the charging dock is read at start-up.
// One global object runs it once; the start-up read thread closes it (CloseSplashWhenVisible), the user may close
// it earlier with the layout's OK or Cancel button or Esc.
#pragma once

#include "MirtApp/popups/ItemCommandPopup.h"

#include <atomic>
#include <vector>

class CBitmapItem;

class CSorlaSplashScreenDialog : public CItemCommandPopup {
public:
    static constexpr UINT_PTR kFrameTimer = 1;
    static constexpr UINT kFrameMs = 100;

    CSorlaSplashScreenDialog();
    ~CSorlaSplashScreenDialog() override = default;

    INT_PTR DoModal() override;
    // From another thread: waits until the splash window shows, then posts it WM_CLOSE (it ends with IDCANCEL).
    // Returns without posting when the modal run has already ended.
    void CloseSplashWhenVisible();

    // The frames BITMAP_LOADING1..10 (null where the layout has none); only the current one shows.
    void BindItems() override;
    // Hides the current frame and shows the next one.
    void StepFrame();
    size_t CurrentFrame() const { return m_current; }
    const std::vector<CBitmapItem*>& Frames() const { return m_frames; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { EndDialog(IDOK); }
    std::optional<BOOL> OnItemCommand(int itemId) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnDestroy() override;
    // The object outlives its window.
    void PostNcDestroy() override {}

private:
    void ShowFrame(size_t index, bool show);

    std::vector<CBitmapItem*> m_frames;  // items of m_items
    size_t m_current = 0;
    std::atomic<HWND> m_shownWindow{nullptr};  // the window, from its initialisation to its destruction
    std::atomic<bool> m_modalEnded{false};
};

extern CSorlaSplashScreenDialog g_splashScreen;

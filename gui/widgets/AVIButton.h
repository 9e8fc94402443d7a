// CAVIButton: a button that plays a video clip (an AVI file) over itself when double-clicked. A single click is
// taken without telling the parent. The clip control is made on the first double click and kept.
#pragma once

#include "gui/base/GUIItem.h"
#include "platform/Bitmap.h"
#include "platform/Button.h"
#include "platform/CString.h"

class CAVIButton : public CButton, public CGUIItem {
public:
    CAVIButton() = default;
    ~CAVIButton() override = default;

    void SetVideo(const wchar_t* path) { m_videoPath = path; }
    void SetSound(const wchar_t* path) { m_soundPath = path; }
    // Plays the clip once, from its first frame to its last.
    void Play();

    void DrawItem(DRAWITEMSTRUCT* item) override;

    CWnd m_animate;  // the animation control (SysAnimate32)
    CString m_videoPath;
    CString m_soundPath;  // kept; nothing plays it
    CBitmap m_faceBitmap;
    bool m_playing = false;

protected:
    bool OnReflectCommand(UINT code) override;
    void OnShowWindow(BOOL show, UINT status) override;
};

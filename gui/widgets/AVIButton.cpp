#include "gui/widgets/AVIButton.h"

#include <windows.h>

#include "platform/Bitmap.h"
#include "platform/CommonControls.h"
#include "platform/SelectGuard.h"

void CAVIButton::Play()
{
    if (m_animate.m_hWnd == nullptr) {
        if (!EnsureCommonControls(ICC_ANIMATE_CLASS))
            return;
        CRect area;
        GetClientRect(&area);
        area.OffsetRect(1, 1);
        if (!m_animate.Create(ANIMATE_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, area, this, 0))
            return;
        m_animate.SendMessage(ACM_OPENW, 0, reinterpret_cast<LPARAM>(m_videoPath.GetString()));
        m_playing = true;
    }
    m_animate.SendMessage(ACM_PLAY, 1, MAKELONG(0, 0xFFFF));
}

void CAVIButton::DrawItem(DRAWITEMSTRUCT* item)
{
    if (m_playing || m_faceBitmap.GetSafeHandle() == nullptr)
        return;
    CSize face = m_faceBitmap.GetSize();
    CRect client;
    GetClientRect(&client);
    CDCHandle target(item->hDC);
    CDC source;
    if (!source.CreateCompatibleDC(&target))
        return;
    CSelectGuard select(source, m_faceBitmap.GetSafeHandle());
    // The face's centre, a little up and to the left.
    target.BitBlt(0, 0, client.Width(), client.Height(), &source, face.cx / 2 - client.Width() / 2 - 10,
                  face.cy / 2 - client.Height() / 2 - 5, SRCCOPY);
}

bool CAVIButton::OnReflectCommand(UINT code)
{
    if (code == BN_DOUBLECLICKED)
        Play();
    return code == BN_CLICKED || code == BN_DOUBLECLICKED;
}

void CAVIButton::OnShowWindow(BOOL, UINT)
{
}

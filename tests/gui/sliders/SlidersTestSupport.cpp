/*
 * Supplies the slider tests with picture files, layouts loaded from XML fragments, a bitmap to
 * draw into, and a parent window whose recorded notifications a test takes out after pumping
 * messages.
 */
#include "SlidersTestSupport.h"

#include "gui/layout/LayoutLoader.h"

void WriteSliderPictures()
{
    static const bool written = [] {
        WriteTestPicture(L"t_track.bmp", 160, 40, [](int, int) { return TEST_TRACK; });
        auto thumb = [](COLORREF inner) {
            return [inner](int x, int y) { return x < 4 || x >= 16 || y < 4 || y >= 16 ? TEST_CORNER : inner; };
        };
        WriteTestPicture(L"t_thumb.bmp", 20, 20, thumb(TEST_THUMB));
        WriteTestPicture(L"t_thumb_hot.bmp", 20, 20, thumb(TEST_THUMB_HOT));
        WriteTestPicture(L"t_vthumb.bmp", 10, 10, [](int, int) { return TEST_THUMB; });
        return true;
    }();
    (void)written;
}

std::vector<CNotifyLog::Note> CNotifyLog::Take()
{
    // Posted notifications reach OnUserMessage only when messages are dispatched, so the queue is
    // pumped before the log is handed over and emptied.
    PumpMessages(20);
    return std::exchange(m_notes, {});
}

bool CNotifyLog::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    m_notes.push_back({msg, wp, lp});
    result = 0;
    return true;
}

void LoadFragment(const char* xml, CGUIItems& items, CWnd* parent)
{
    XmlFragment fragment(xml);
    CLayoutLoader loader(L"fragment");
    (void)loader.ReadAllLists(fragment.Root(), items, parent);
}

CCanvasDC::CCanvasDC(int width, int height) : m_bitmap(MakeCanvas(width, height))
{
    m_dc.CreateCompatibleDC(nullptr);
    m_old = m_dc.SelectObject(m_bitmap.GetSafeHandle());
}

CCanvasDC::~CCanvasDC()
{
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back before
    // the members are destroyed.
    m_dc.SelectObject(m_old);
}

LRESULT SendMouse(CWnd& window, UINT msg, int x, int y, WPARAM keys)
{
    return window.SendMessage(msg, keys, MAKELPARAM(x, y));
}

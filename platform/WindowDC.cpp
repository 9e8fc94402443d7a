// The CWnd* constructors of the window DCs.
#include "platform/ClientDC.h"
#include "platform/PaintDC.h"
#include "platform/Wnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : CPaintDC(HwndOf(wnd))
{
}
CClientDC::CClientDC(CWnd* wnd) : CClientDC(HwndOf(wnd))
{
}
CWindowDC::CWindowDC(CWnd* wnd) : CWindowDC(HwndOf(wnd))
{
}

#include "SysTray/EventConnections.h"

CDpiEventConnection::CDpiEventConnection(IDpiSettings* source, IDpiEventHandler* handler)
    : CEventConnection(source, handler)
{
    if (!source)
        return;
    if (FAILED(source->GetDpiRange(&m_dpiMin, &m_dpiMax, &m_dpiStep)))
        m_dpiMin = m_dpiMax = m_dpiStep = 0;
    GetSink()->SetDpiMax(m_dpiMax);
}

CMacroEventConnection::CMacroEventConnection(IOtfMacroRecording* source, IMacroEventHandler* handler, int productId)
    : CEventConnection(source, handler)
{
    GetSink()->SetProductId(productId);
}

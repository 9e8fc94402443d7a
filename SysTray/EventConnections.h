// One advise of one sink on one event source of the device service. The connection holds a reference to the source
// and to its sink; it advises at construction and unadvises when it goes. A source that is not a connection-point
// container, or an advise that fails, leaves a connection that receives nothing (cookie 0, no unadvise later).
#pragma once
#include "SysTray/EventSinks.h"
#include "platform/ComPtr.h"

#include <ocidl.h>

template <class Sink, class Source, class EventInterface>
class CEventConnection {
public:
    CEventConnection(Source* source, typename Sink::Handler* handler) : m_source(source), m_sink(new Sink(handler))
    {
        if (m_source)
            m_source->AddRef();
        Advise();
    }
    CEventConnection(const CEventConnection&) = delete;
    CEventConnection& operator=(const CEventConnection&) = delete;
    virtual ~CEventConnection()
    {
        if (m_point && m_cookie)
            m_point->Unadvise(m_cookie);
    }

    DWORD GetCookie() const { return m_cookie; }

protected:
    Source* GetSource() const { return m_source.Get(); }
    Sink* GetSink() const { return m_sink.Get(); }

private:
    void Advise()
    {
        ComPtr<IConnectionPointContainer> container;
        if (!m_source || FAILED(m_source.As(container)))
            return;
        if (FAILED(container->FindConnectionPoint(__uuidof(EventInterface), m_point.GetAddressOf())))
            return;
        if (FAILED(m_point->Advise(m_sink.Get(), &m_cookie)))
            m_cookie = 0;
    }

    ComPtr<Source> m_source;
    ComPtr<Sink> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

// The sensitivity events of one profile's settings; also reads the device's sensitivity range (0/0/0 when that
// fails), which its events carry to the handler.
class CDpiEventConnection : public CEventConnection<CDpiEventSink, IDpiSettings, _IDPIEvents> {
public:
    CDpiEventConnection(IDpiSettings* source, IDpiEventHandler* handler);

    DWORD m_dpiMin = 0;
    DWORD m_dpiMax = 0;
    DWORD m_dpiStep = 0;
};

using CProfileEventConnection = CEventConnection<CProfileEventSink, IProfileManager, _IProfileManagerEvents>;
using CLaunchAppEventConnection = CEventConnection<CLaunchAppEventSink, IApplicationList, _IApplicationEvent>;
// The on-the-fly recording events of one device; its events carry that device's product id to the handler.
class CMacroEventConnection : public CEventConnection<CMacroEventSink, IOtfMacroRecording, _IOTFMacroRecordingEvents> {
public:
    CMacroEventConnection(IOtfMacroRecording* source, IMacroEventHandler* handler, int productId);
};

/*
 * Supplies the connection points through which event sinks reach the process-wide registry. A
 * container compares the wanted interface with EventInterfaceOf and then has NewConnectionPoint
 * build a point. The point holds no sinks: Advise forwards source, model and sink, while Unadvise
 * forwards just source and cookie, so the cookie is not tied to the point object that issued it.
 */
#include "devsim/EventSourceObject.h"
#include "model/service/DeviceService.h"
#include "platform/ComPtr.h"

namespace devsim {
namespace {

class CConnectionPoint final : public CComObject<IConnectionPoint> {
public:
    CConnectionPoint(EventSource source, DeviceTable::Model model, IConnectionPointContainer* container)
        : m_source(source), m_model(model)
    {
        // This reference belongs to m_container from the next line on. It keeps the container
        // alive as long as the point, which GetConnectionPointContainer relies on.
        container->AddRef();
        m_container.Attach(container);
    }

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override
    {
        if (!iid)
            return E_POINTER;
        *iid = EventInterfaceOf(m_source);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override
    {
        if (!container)
            return E_POINTER;
        m_container->AddRef();
        *container = m_container.Get();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override
    {
        return CSinkRegistry::Instance().Advise(m_source, m_model, sink, cookie);
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override
    {
        return CSinkRegistry::Instance().Unadvise(m_source, cookie);
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override
    {
        if (connections)
            *connections = nullptr;
        return E_NOTIMPL;
    }

private:
    const EventSource m_source;
    const DeviceTable::Model m_model;
    ComPtr<IConnectionPointContainer> m_container;
};

}  // namespace

const IID& EventInterfaceOf(EventSource source)
{
    switch (source) {
    case EventSource::Dpi: return __uuidof(_IDPIEvents);
    case EventSource::Profile: return __uuidof(_IProfileManagerEvents);
    case EventSource::Application: return __uuidof(_IApplicationEvent);
    // Every source without a case above, including one added later, gets the macro recording
    // interface.
    default: return __uuidof(_IOTFMacroRecordingEvents);
    }
}

HRESULT NewConnectionPoint(EventSource source, DeviceTable::Model model, IConnectionPointContainer* container,
                           IConnectionPoint** point)
{
    *point = new CConnectionPoint(source, model, container);
    return S_OK;
}

}  // namespace devsim

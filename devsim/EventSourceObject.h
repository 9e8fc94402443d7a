#pragma once
// CEventSourceObject: a stand-in object that is also a connection-point container for one event interface. Advise
// and Unadvise go to the process's sink registry, keyed by the source kind and the model of the object; the
// connection point keeps a reference to its container.
#include "devsim/ComObject.h"
#include "devsim/SinkRegistry.h"
#include <ocidl.h>
#include <olectl.h>

namespace devsim {

HRESULT NewConnectionPoint(EventSource source, DeviceTable::Model model, IConnectionPointContainer* container,
                           IConnectionPoint** point);
const IID& EventInterfaceOf(EventSource source);

template <EventSource Source, class... Interfaces>
class CEventSourceObject : public CComObject<Interfaces..., IConnectionPointContainer> {
public:
    explicit CEventSourceObject(DeviceTable::Model model) : m_model(model) {}

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override
    {
        if (points)
            *points = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** point) override
    {
        if (!point)
            return E_POINTER;
        *point = nullptr;
        if (!IsEqualIID(riid, EventInterfaceOf(Source)))
            return CONNECT_E_NOCONNECTION;
        return NewConnectionPoint(Source, m_model, this, point);
    }

protected:
    const DeviceTable::Model m_model;
};

}  // namespace devsim

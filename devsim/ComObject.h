#pragma once
// CComObject<Interfaces...>: IUnknown for the stand-in's objects. QueryInterface answers IUnknown and each listed
// interface (unless the object hides one, as a model without that feature does); the last Release deletes the
// object. Every live object is counted, so that DllCanUnloadNow knows when the DLL is unused.
#include <objbase.h>
#include <atomic>

namespace devsim {

extern std::atomic<long> g_liveObjects;

template <class First, class... Rest>
class CComObject : public First, public Rest... {
public:
    CComObject() { ++g_liveObjects; }
    CComObject(const CComObject&) = delete;
    CComObject& operator=(const CComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (IsEqualIID(riid, IID_IUnknown))
            *object = static_cast<IUnknown*>(static_cast<First*>(this));
        else if (!Hides(riid))
            Find<First, Rest...>(riid, object);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const long refs = --m_refs;
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }

protected:
    virtual ~CComObject() { --g_liveObjects; }
    virtual bool Hides(REFIID) const { return false; }

private:
    template <class I, class... More>
    void Find(REFIID riid, void** object)
    {
        if (IsEqualIID(riid, __uuidof(I))) {
            *object = static_cast<I*>(this);
            return;
        }
        if constexpr (sizeof...(More) > 0)
            Find<More...>(riid, object);
    }

    std::atomic<long> m_refs{1};
};

}  // namespace devsim

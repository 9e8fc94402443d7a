// The COM sinks of the device service's four event interfaces. Each starts with one reference (owned by its
// connection), answers IUnknown and its own event interface, forwards every event to its handler when it has one,
// and always returns S_OK.
#pragma once
#include "SysTray/EventHandlers.h"
#include "model/service/DeviceService.h"
#include "platform/UnknownImpl.h"

class CDpiEventSink : public IUnknownImpl<_IDPIEvents> {
public:
    using Handler = IDpiEventHandler;
    explicit CDpiEventSink(Handler* handler) : m_handler(handler) {}
    // The maximum its connection read; passed on with every event.
    void SetDpiMax(DWORD dpiMax) { m_dpiMax = dpiMax; }

    HRESULT STDMETHODCALLTYPE OnDpiChanged(DWORD x, DWORD y) override
    {
        if (m_handler)
            m_handler->OnDpiChanged(x, y, m_dpiMax);
        return S_OK;
    }

private:
    Handler* m_handler;  // not owned
    DWORD m_dpiMax = 0;
};

class CProfileEventSink : public IUnknownImpl<_IProfileManagerEvents> {
public:
    using Handler = IProfileEventHandler;
    explicit CProfileEventSink(Handler* handler) : m_handler(handler) {}

    HRESULT STDMETHODCALLTYPE OnActiveProfileChanged(DWORD value) override
    {
        if (m_handler)
            m_handler->OnProfileChanged(value);
        return S_OK;
    }

private:
    Handler* m_handler;  // not owned
};

class CLaunchAppEventSink : public IUnknownImpl<_IApplicationEvent> {
public:
    using Handler = ILaunchAppEventHandler;
    explicit CLaunchAppEventSink(Handler* handler) : m_handler(handler) {}

    HRESULT STDMETHODCALLTYPE OnApplicationEvent(DWORD kind, LPCWSTR path) override
    {
        if (m_handler)
            m_handler->OnLaunchApp(kind, path);
        return S_OK;
    }

private:
    Handler* m_handler;  // not owned
};

class CMacroEventSink : public IUnknownImpl<_IOTFMacroRecordingEvents> {
public:
    using Handler = IMacroEventHandler;
    explicit CMacroEventSink(Handler* handler) : m_handler(handler) {}
    // The product of its connection's device; passed on with every event.
    void SetProductId(int productId) { m_productId = productId; }

    HRESULT STDMETHODCALLTYPE OnRecordingStarted() override
    {
        if (m_handler)
            m_handler->OnRecordingStarted(m_productId);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRecordingStopped() override
    {
        if (m_handler)
            m_handler->OnRecordingStopped(m_productId);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRecordingCompleted(DWORD notRead, DWORD keyId) override
    {
        if (m_handler)
            m_handler->OnRecordingCompleted(m_productId, notRead, keyId);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRecordingCancelled() override
    {
        if (m_handler)
            m_handler->OnRecordingCancelled(m_productId);
        return S_OK;
    }

private:
    Handler* m_handler;  // not owned
    int m_productId = 0;
};

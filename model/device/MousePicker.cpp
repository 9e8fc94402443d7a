#include "model/device/MousePicker.h"

#include "gui/CritSec.h"
#include "model/service/DeviceServiceClient.h"
#include "platform/TaskMem.h"

#include <algorithm>

CMousePicker::CMousePicker(const ModelDescriptor* models, size_t modelCount, ModelChangeCallback callback,
                           void* context)
    : m_callback(callback), m_context(context)
{
    for (size_t i = 0; i < modelCount; ++i) m_entries.push_back(Entry{&models[i], nullptr});
}

CMouse* CMousePicker::Mouse() const
{
    CCritSec lock(m_lock);
    return m_current ? m_current->mouse : nullptr;
}

bool CMousePicker::Scan()
{
    ComPtr<IDeviceService> service;
    if (FAILED(CreateDeviceService(service)) || !service) return false;
    std::vector<DWORD> attached;
    ComPtr<IDevice> device;
    for (DWORD i = 0; SUCCEEDED(service->GetDevice(i, device.GetAddressOf())) && device; ++i) {
        DeviceInfo info{};
        if (FAILED(device->GetInfo(&info))) continue;
        CTaskMem<wchar_t> text(info.text);
        attached.push_back(info.productId);
    }
    auto isAttached = [&](const Entry& e) {
        return std::find(attached.begin(), attached.end(), e.model->productId) != attached.end();
    };
    CCritSec lock(m_lock);
    if (m_current && isAttached(*m_current)) return true;
    if (m_current) {
        m_current->mouse = nullptr;  // kept in m_mice: another thread may still be inside it
        m_current = nullptr;
    }
    for (Entry& e : m_entries)
        if (isAttached(e)) {
            m_current = &e;
            break;
        }
    return m_current != nullptr;
}

bool CMousePicker::ReadCurrentModel(IMouseConfig* config)
{
    CMouse* mouse = nullptr;
    {
        CCritSec lock(m_lock);
        m_mice.push_back(std::make_unique<CMouse>(m_current->model));
        mouse = m_current->mouse = m_mice.back().get();
    }
    bool ok;
    if (m_readModel && m_readModel != m_current->model)
        ok = mouse->ReadAll(config) && mouse->Sync(config, SYNC_READ, SYNC_STARTUP_READ | SYNC_KEYS);
    else
        ok = mouse->ReadConfig(config);
    if (ok) m_readModel = m_current->model;
    return ok;
}

bool CMousePicker::ReadConfig(IMouseConfig* config)
{
    if (!Scan() || !m_current) return false;
    const bool ok = ReadCurrentModel(config);
    if (ok && m_callback) m_callback(Mouse(), m_context);
    return ok;
}

bool CMousePicker::Sync(IMouseConfig* config, int direction, SyncFlags flags)
{
    Entry* before = m_current;
    if (!Scan()) {
        if (m_callback) m_callback(nullptr, m_context);
        return false;
    }
    if (m_current == before && Mouse()) return Mouse()->Sync(config, direction, flags);
    // Another model: its configuration is read instead of the requested read or write.
    (void)ReadCurrentModel(config);
    if (m_callback) m_callback(Mouse(), m_context);
    return false;
}

bool CMousePicker::ImportMacro(const wchar_t* path, IMouseConfig* config)
{
    const CString copy(path);
    return Mouse() && Mouse()->ImportMacro(copy, config);
}

bool CMousePicker::ExportMacro(const wchar_t* path, CMacro* macro)
{
    const CString copy(path);
    return Mouse() && Mouse()->ExportMacro(copy, macro);
}

bool CMousePicker::ImportProfile(const wchar_t* path, IMouseConfig* config)
{
    const CString copy(path);
    return Mouse() && Mouse()->ImportProfile(copy, config);
}

bool CMousePicker::ExportProfile(const wchar_t* path, IMouseProfile* profile)
{
    const CString copy(path);
    return Mouse() && Mouse()->ExportProfile(copy, profile);
}

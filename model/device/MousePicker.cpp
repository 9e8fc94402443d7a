#include "model/device/MousePicker.h"

#include "gui/base/CritSec.h"
#include "model/service/DeviceServiceClient.h"
#include "platform/TaskMem.h"

#include <algorithm>

CMousePicker::CMousePicker(const ModelDescriptor* models, size_t modelCount, ModelChangeCallback callback,
                           void* context)
    : m_callback(callback), m_context(context)
{
    // Entries are added only here, so the pointers into m_entries that m_current holds stay valid.
    for (size_t i = 0; i < modelCount; ++i)
        m_entries.push_back(Entry{&models[i], nullptr});
}

CMousePicker::~CMousePicker()
{
    if (WaitForWrites(CBaseDevice::kWorkerEndWaitMs))
        return;
    // A write that does not end keeps its CMouse and what it holds: the process exit takes them.
    for (auto& mouse : m_mice)
        if (!mouse->WaitForWorker(0))
            (void)mouse.release();
}

bool CMousePicker::WaitForWrites(DWORD timeoutMs)
{
    const ULONGLONG start = GetTickCount64();
    for (auto& mouse : m_mice) {
        const ULONGLONG spent = GetTickCount64() - start;
        // All mice share one time budget: with 1000 ms and 300 ms already spent, the next gets
        // 700. Once the budget is used up the wait is 0, which also keeps the unsigned subtraction
        // from wrapping.
        if (!mouse->WaitForWorker(spent >= timeoutMs ? 0 : static_cast<DWORD>(timeoutMs - spent)))
            return false;
    }
    return true;
}

// The pointer stays usable after the lock is released, because m_mice keeps the object even when
// the model changes.
CMouse* CMousePicker::Mouse() const
{
    CCritSec lock(m_lock);
    return m_current ? m_current->mouse : nullptr;
}

CMousePicker::Entry* CMousePicker::Current() const
{
    CCritSec lock(m_lock);
    return m_current;
}

bool CMousePicker::Scan()
{
    return ScanForCurrent() != nullptr;
}

CMousePicker::Entry* CMousePicker::ScanForCurrent()
{
    ComPtr<IDeviceService> service;
    if (FAILED(CreateDeviceService(service)) || !service)
        return nullptr;
    std::vector<DWORD> attached;
    ComPtr<IDevice> device;
    for (DWORD i = 0; SUCCEEDED(service->GetDevice(i, device.GetAddressOf())) && device; ++i) {
        DeviceInfo info{};
        if (FAILED(device->GetInfo(&info)))
            continue;
        CTaskMem<wchar_t> text(info.text);
        attached.push_back(info.productId);
    }
    auto isAttached = [&](const Entry& e) {
        return std::find(attached.begin(), attached.end(), e.model->productId) != attached.end();
    };
    CCritSec lock(m_lock);
    if (m_current && isAttached(*m_current))
        return m_current;
    // The entry keeps its CMouse: when the same model shows again and the configuration still holds its profiles,
    // it goes on with it (one failed enumeration is no new mouse).
    m_current = nullptr;
    for (Entry& e : m_entries)
        if (isAttached(e)) {
            m_current = &e;
            break;
        }
    return m_current;
}

CMouse* CMousePicker::NewMouseForCurrent()
{
    CCritSec lock(m_lock);
    if (!m_current)
        return nullptr;
    // The list holds pointers, so its growth does not move the mice created earlier.
    m_mice.push_back(std::make_unique<CMouse>(m_current->model));
    m_readPending = true;
    return m_current->mouse = m_mice.back().get();
}

bool CMousePicker::ReadCurrentModel(IMouseConfig* config, CMouse* mouse)
{
    const ModelDescriptor* model = mouse->GetModel();
    bool ok;
    if (m_readModel && m_readModel != model)
        ok = mouse->ReadAll(config) && mouse->Sync(config, SYNC_READ, SYNC_STARTUP_READ | SYNC_KEYS);
    else
        ok = mouse->ReadConfig(config);
    if (!ok)
        return false;
    CCritSec lock(m_lock);
    m_readModel = model;
    if (m_current && m_current->mouse == mouse)
        m_readPending = false;
    return true;
}

bool CMousePicker::ReadConfig(IMouseConfig* config)
{
    bool answersChange = false;  // the owner reads the change it was told of: it is not told again
    {
        CCritSec lock(m_lock);
        answersChange = m_readPending;
    }
    if (!Scan() || !Current())
        return false;
    CMouse* mouse = NewMouseForCurrent();
    const bool ok = mouse && ReadCurrentModel(config, mouse);
    if (ok && m_callback && !answersChange)
        m_callback(mouse, m_context);
    return ok;
}

bool CMousePicker::Sync(IMouseConfig* config, int direction, SyncFlags flags)
{
    Entry* before = Current();
    Entry* now = ScanForCurrent();
    if (now == nullptr) {
        if (m_callback)
            m_callback(nullptr, m_context);
        return false;
    }
    CMouse* mouse = nullptr;
    bool pending = false;
    {
        CCritSec lock(m_lock);
        // The entry this scan settled on, never m_current: a scan on another thread may have cleared that since.
        const bool sameModelBack = now->mouse && now->model == m_readModel;
        if (now == before || sameModelBack)
            mouse = now->mouse;
        pending = m_readPending;
    }
    if (mouse && !pending)
        return mouse->Sync(config, direction, flags);
    if (mouse)
        return false;  // the changed model still waits for its read
    // Another model: nothing is read or written on this thread; the owner of the configuration reads it.
    if (m_callback)
        m_callback(NewMouseForCurrent(), m_context);
    return false;
}

// With no current mouse, this and the three operations below answer false.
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

/*
 * Opens the device service for one operation at a time and runs that operation either on the
 * calling thread or on a worker. Connect claims m_held, finds the attached device by product id
 * and fills m_pService and m_pDevice, which stay valid until Disconnect. Short operations wrap
 * this in a CConnectionScope, while RunOnWorker leaves the connection open for the thread, whose
 * last step closes it. The helpers that read versions and key ids do not connect themselves and
 * need a connection that is already held. The atomic flags carry the state between the threads.
 */
#include "model/device/BaseDevice.h"

#include "model/IMouseConfig.h"
#include "model/Macro.h"
#include "model/device/DeviceDataMaps.h"
#include "model/device/ServiceAccess.h"
#include "model/service/DeviceServiceClient.h"
#include "platform/Log.h"
#include "platform/SingleLock.h"

#include <algorithm>
#include <memory>

struct CBaseDevice::WorkerJob {
    CBaseDevice* device;
    WorkerOperation operation;
};

CBaseDevice::~CBaseDevice()
{
    // The owner has waited already (see the header); a worker still running here is a fault of the owner.
    if (!WaitForWorker(kWorkerEndWaitMs))
        LogMessage(L"A device object went while its write still ran");
    Disconnect();
}

bool CBaseDevice::Connect()
{
    if (m_pModel->productId == 0)
        return false;
    bool expected = false;
    // Test and claim are one atomic step, so of two threads connecting together exactly one gets
    // the device and the other returns at once.
    if (!m_held.compare_exchange_strong(expected, true))
        return false;
    const bool found = FindModelDevice();
    m_connected = found;
    if (!found) {
        m_pService.Reset();
        // Given up last: as soon as it is false another thread may connect and fill the same
        // pointers.
        m_held = false;
    }
    return found;
}

bool CBaseDevice::FindModelDevice()
{
    if (FAILED(CreateDeviceService(m_pService)) || !m_pService)
        return false;
    // Runs until the service has no device at the index. A device that cannot give its info is
    // passed over, so it does not hide a matching one behind it.
    for (DWORD index = 0;; ++index) {
        ComPtr<IDevice> device;
        if (FAILED(m_pService->GetDevice(index, device.GetAddressOf())) || !device)
            return false;
        DeviceInfo info{};
        if (FAILED(device->GetInfo(&info)))
            continue;
        // Takes over the text that GetInfo allocated, so it is freed for devices that do not match
        // as well.
        CTaskMem<wchar_t> text(info.text);
        if (info.productId == m_pModel->productId) {
            m_pDevice = std::move(device);
            return true;
        }
    }
}

// Does not check who holds the connection, so an operation may call it only after its own Connect
// succeeded. The device goes before the service, and m_held after both.
void CBaseDevice::Disconnect()
{
    if (m_pModel->productId == 0 || !m_held)
        return;
    m_pDevice.Reset();
    m_pService.Reset();
    m_held = false;
}

// The operation works with m_pDevice directly. If it called one of the connecting operations, that
// call would be refused, because the connection is already held here.
bool CBaseDevice::RunNow(const std::function<bool()>& operation)
{
    CConnectionScope connection(*this);
    if (!connection)
        return false;
    m_busy = true;
    bool result = false;
    try {
        result = operation();
    } catch (...) {
        result = false;  // out of memory while copying device data: a failure like any other
    }
    m_busy = false;
    return result;
}

bool CBaseDevice::RunOnWorker(const std::function<WorkerOperation()>& prepare)
{
    if (m_workerRunning || !Connect())
        return false;
    m_busy = true;
    std::unique_ptr<WorkerJob> job;
    try {
        // Runs before the thread exists, so the configuration is copied while the caller still has
        // control of it and the worker later uses only its own copy.
        WorkerOperation operation = prepare();
        if (operation)
            job = std::make_unique<WorkerJob>(WorkerJob{this, std::move(operation)});
    } catch (...) {
        job.reset();  // out of memory while copying the configuration: nothing is written
    }
    if (!job) {
        m_busy = false;
        Disconnect();
        return false;
    }
    // Cleared only once there is something to run, so the new write cannot be mistaken for the
    // previous one. An attempt refused earlier leaves the old outcome to be taken.
    m_writeOutcome = WriteOutcome::None;
    // Set before the thread starts. A quick worker could otherwise clear the flag first, and
    // setting it afterwards would leave it true for good.
    m_workerRunning = true;
    m_hWorker.Reset(CreateThread(nullptr, 0, &CBaseDevice::WorkerThreadProc, job.get(), 0, nullptr));
    if (!m_hWorker) {
        m_workerRunning = false;
        m_busy = false;
        Disconnect();
        return false;
    }
    (void)job.release();  // the worker owns it now
    return true;
}

DWORD WINAPI CBaseDevice::WorkerThreadProc(void* param)
{
    std::unique_ptr<WorkerJob> job(static_cast<WorkerJob*>(param));
    bool ok = false;
    try {
        ok = job->operation();
    } catch (...) {
        ok = false;  // nothing may leave a thread entry
    }
    // Published before the settling pause, so the outcome can be taken about 500 ms before the
    // device is free for the next operation.
    job->device->m_writeOutcome = ok ? WriteOutcome::Succeeded : WriteOutcome::Failed;
    Sleep(kWorkerSettleMs);
    CBaseDevice* device = job->device;
    job.reset();  // the configuration copy goes before the device is released
    device->OnWorkerDone();
    return ok ? 1 : 0;
}

// m_workerRunning has to be cleared last, because from then on WaitForWorker returns true and the
// owner may delete the object. The thread touches only its local result after this.
void CBaseDevice::OnWorkerDone()
{
    Disconnect();
    m_busy = false;
    m_workerRunning = false;
}

bool CBaseDevice::WaitForWorker(DWORD timeoutMs)
{
    if (!m_hWorker || !m_workerRunning)
        return true;
    // The flag is looked at again after a timeout, since the worker may have finished its last
    // step just as the wait ran out. A timeout of 0 only asks for the state.
    return WaitForSingleObject(m_hWorker.Get(), timeoutMs) == WAIT_OBJECT_0 || !m_workerRunning;
}

bool CBaseDevice::ReadVersions()
{
    DeviceInfo info{};
    CString first, second;
    const bool read = m_pDevice && SUCCEEDED(m_pDevice->GetInfo(&info));
    if (read) {
        CTaskMem<wchar_t> text(info.text);
        // The minor number is padded to two digits: 1 and 5 give "1.05", 1 and 12 give "1.12".
        first.Format(L"%d.%02d", static_cast<int>(info.versionAMajor), static_cast<int>(info.versionAMinor));
        second.Format(L"%d.%02d", static_cast<int>(info.versionBMajor), static_cast<int>(info.versionBMinor));
    }
    // A failed read leaves no version rather than a false "0.00".
    CSingleLock lock(&m_versionLock, true);
    m_versionText = first;
    m_secondVersionText = second;
    return read;
}

void CBaseDevice::SetVersionText(const CString& text)
{
    CSingleLock lock(&m_versionLock, true);
    m_versionText = text;
}

// When the text is unknown, out keeps its value. The copy is made under the lock because text
// refers to the member itself.
bool CBaseDevice::GetVersionText(CString& out, bool second) const
{
    CSingleLock lock(&m_versionLock, true);
    const CString& text = second ? m_secondVersionText : m_versionText;
    if (text.IsEmpty())
        return false;
    out = text;
    return true;
}

bool CBaseDevice::ReadKeyIds(IDeviceProfile* profile)
{
    // Emptied first, so any failure leaves no key ids instead of those of an earlier profile.
    m_keyIds.clear();
    ComPtr<IKeyAssignments> keys;
    KeyInfo info{};
    if (!GetFeature(profile, keys) || FAILED(keys->GetKeyInfo(&info)))
        return false;
    DWORD count = info.keyCount;
    CTaskMem<DeviceAssignment> buffer;
    if (count == 0 || !buffer.Allocate(count))
        return false;
    DeviceAssignment* records = buffer.Detach();
    const HRESULT hr = keys->GetAssignments(&count, &records);
    CTaskMem<DeviceAssignment> returned(records);  // the caller frees whatever pointer comes back
    if (FAILED(hr) || !returned)
        return false;
    // Only the records the service actually wrote count, never more than were asked for.
    count = std::min(count, info.keyCount);
    for (DWORD i = 0; i < count; ++i)
        m_keyIds.push_back(returned[i].id);
    return !m_keyIds.empty();
}

bool CBaseDevice::IsReady()
{
    // Declared before the interface pointers, as in the operations below: locals are destroyed in
    // reverse order, so the pointers are released before the service is disconnected.
    CConnectionScope connection(*this);
    ComPtr<IDeviceState> state;
    BYTE ready = 0;
    return connection && SUCCEEDED(m_pDevice.As(state)) && SUCCEEDED(state->GetReady(&ready)) && ready != 0;
}

int CBaseDevice::GetDeviceProfileCount()
{
    CConnectionScope connection(*this);
    ComPtr<IProfileManager> manager;
    if (!connection || !GetFeature(m_pDevice.Get(), manager))
        return 0;
    int count = 0;
    // The count is also the next index to ask for: with three profiles, 0, 1 and 2 succeed, 3
    // fails and the result is 3.
    for (ComPtr<IDeviceProfile> p; SUCCEEDED(manager->GetProfile(static_cast<DWORD>(count), p.GetAddressOf()));)
        ++count;
    return count;
}

namespace {

bool FindProfileOf(IDevice* device, IMouseProfile* profile, ComPtr<IDeviceProfile>& out)
{
    ComPtr<IProfileManager> manager;
    if (!profile || !GetFeature(device, manager))
        return false;
    ObjectId id;
    profile->GetId(id);
    return FindDeviceProfile(manager.Get(), id, out);
}

// A macro with a zero id was never created on the device, so it is reported as not found without a
// search.
bool FindMacroOf(IDevice* device, const CMacro* macro, ComPtr<IDeviceMacro>& out)
{
    ComPtr<IMacroCollection> macros;
    return macro && !macro->GetId().IsZero() && GetFeature(device, macros) &&
           FindDeviceMacro(macros.Get(), macro->GetId(), out);
}

}  // namespace

bool CBaseDevice::HasProfile(IMouseProfile* profile)
{
    CConnectionScope connection(*this);
    ComPtr<IDeviceProfile> found;
    return connection && FindProfileOf(m_pDevice.Get(), profile, found);
}

bool CBaseDevice::ExportProfile(const wchar_t* path, IMouseProfile* profile)
{
    CConnectionScope connection(*this);
    ComPtr<IDeviceProfile> found;
    return connection && FindProfileOf(m_pDevice.Get(), profile, found) && SUCCEEDED(found->Export(path));
}

bool CBaseDevice::HasMacro(CMacro* macro)
{
    CConnectionScope connection(*this);
    ComPtr<IDeviceMacro> found;
    return connection && FindMacroOf(m_pDevice.Get(), macro, found);
}

bool CBaseDevice::ExportMacro(const wchar_t* path, CMacro* macro)
{
    CConnectionScope connection(*this);
    ComPtr<IDeviceMacro> found;
    return connection && FindMacroOf(m_pDevice.Get(), macro, found) && SUCCEEDED(found->Export(path));
}

bool CBaseDevice::ImportMacro(const wchar_t* path, IMouseConfig* config)
{
    CConnectionScope connection(*this);
    ComPtr<IMacroCollection> macros;
    ComPtr<IDeviceMacro> imported;
    if (!connection || !config || !GetFeature(m_pDevice.Get(), macros) ||
        FAILED(macros->ImportMacro(path, imported.GetAddressOf())) || !imported)
        return false;
    // The service has the macro now: a failure from here on takes it off again, so that no retry fills the
    // device with macros nobody can reach. A name the configuration already has refuses the import.
    if (AddImportedMacro(imported.Get(), path, *config))
        return true;
    if (FAILED(macros->DeleteMacro(imported.Get())))
        LogMessage(L"An imported macro could not be taken off the device");
    return false;
}

// Everything that can be refused is read from the device before AddMacro, which is the last step
// that can fail. A failure therefore leaves the configuration without a half-filled macro.
bool CBaseDevice::AddImportedMacro(IDeviceMacro* imported, const wchar_t* path, IMouseConfig& config)
{
    CString name;
    ObjectId id;
    CTaskMem<DeviceMacroEvents> block;
    if (!GetObjectName(imported, name) || !GetObjectId(imported, id) ||
        FAILED(imported->GetEvents(block.GetAddressOf())) || !block)
        return false;
    std::optional<MacroEventList> events = ReadDeviceMacroEvents(block.Get());
    // Unreadable events refuse the import, but an empty list is valid and gives a macro without
    // imported events.
    if (!events)
        return false;
    CMacro* macro = config.AddMacro(name);
    if (!macro)
        return false;
    macro->SetFilePath(path);
    macro->SetId(id.part[0], id.part[1], id.part[2], id.part[3]);
    if (!events->empty())
        macro->GetEvents() = std::move(*events);
    return true;
}

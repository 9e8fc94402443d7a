#include "devsim/SharedStore.h"
#include "devsim/FileIo.h"
#include "devsim/SimCodec.h"
#include "devsim/StateJournal.h"
#include <cwchar>
#include <cwctype>

namespace devsim {

namespace {

constexpr uint32_t kMaxListeners = 64;
constexpr uint32_t kMaxMembers = 64;
constexpr uint32_t kRingSize = 128;
// The whole state is written again once the change records outgrow it this much.
constexpr size_t kMaxRecords = 4096;
constexpr size_t kJournalAllowance = 256 * 1024;

std::wstring EnvironmentValue(const wchar_t* name)
{
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(name, buffer, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

std::wstring DefaultStatePath()
{
    std::wstring base = EnvironmentValue(L"ProgramData");
    if (base.empty())
        base = L"C:\\ProgramData";
    return base + L"\\VeskDevSim\\state.dat";
}

// Named objects are per state file, so tests with a private state never meet the prefix's own.
std::wstring NamePrefixFor(const std::wstring& path)
{
    uint32_t hash = 2166136261u;
    for (wchar_t c : path)
        hash = (hash ^ static_cast<uint32_t>(std::towlower(c))) * 16777619u;
    wchar_t prefix[48];
    swprintf(prefix, 48, L"Local\\VeskDevSim-%08X", hash);
    return prefix;
}

}  // namespace

struct CSharedStore::SharedBlock {
    volatile LONG generation;
    volatile LONG eventSequence;  // number of events ever published
    DWORD listeners[kMaxListeners];
    SimEvent ring[kRingSize];
    DWORD members[kMaxMembers];
};

namespace {

bool ProcessAlive(DWORD pid)
{
    CHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    DWORD code = 0;
    return process && GetExitCodeProcess(process.Get(), &code) && code == STILL_ACTIVE;
}

}  // namespace

CSharedStore& CSharedStore::Instance()
{
    static CSharedStore store;
    return store;
}

CSharedStore::CSharedStore()
{
    m_path = EnvironmentValue(L"VESK_DEVSIM_STATE");
    if (m_path.empty())
        m_path = DefaultStatePath();
    m_namePrefix = NamePrefixFor(m_path);
    m_mutex.Reset(CreateMutexW(nullptr, FALSE, (m_namePrefix + L"-lock").c_str()));
    m_mapping.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(SharedBlock),
                                       (m_namePrefix + L"-shared").c_str()));
    if (m_mapping)
        m_shared =
            static_cast<SharedBlock*>(MapViewOfFile(m_mapping.Get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(SharedBlock)));
    Join();
}

// A process stays a member until it ends (even when it unloads the service), as it stays on the system's list of
// windows that hear about devices.
void CSharedStore::Join()
{
    bool abandoned = false;
    if (!LockMutex(abandoned))
        return;
    if (abandoned)
        InterlockedIncrement(&m_shared->generation);
    const DWORD self = GetCurrentProcessId();
    DWORD* free = nullptr;
    bool present = false;
    for (DWORD& slot : m_shared->members) {
        if (slot != 0 && slot != self && !ProcessAlive(slot))
            slot = 0;
        if (slot == self)
            present = true;
        if (slot == 0 && !free)
            free = &slot;
    }
    if (!present && free)
        *free = self;
    UnlockMutex();
}

std::vector<DWORD> CSharedStore::Members()
{
    std::vector<DWORD> members;
    bool abandoned = false;
    if (!LockMutex(abandoned))
        return members;
    if (abandoned)
        InterlockedIncrement(&m_shared->generation);
    for (DWORD slot : m_shared->members)
        if (slot != 0)
            members.push_back(slot);
    UnlockMutex();
    return members;
}

CSharedStore::~CSharedStore()
{
    if (m_shared)
        UnmapViewOfFile(m_shared);
}

bool CSharedStore::LockMutex(bool& abandoned)
{
    abandoned = false;
    if (!m_mutex || !m_shared)
        return false;
    const DWORD wait = WaitForSingleObject(m_mutex.Get(), INFINITE);
    abandoned = wait == WAIT_ABANDONED;
    return wait == WAIT_OBJECT_0 || abandoned;
}

void CSharedStore::UnlockMutex()
{
    ReleaseMutex(m_mutex.Get());
}

LONG CSharedStore::SharedGeneration() const
{
    return InterlockedCompareExchange(&m_shared->generation, 0, 0);
}

// Under the named mutex and the exclusive cache lock: the file as it is now, or the defaults when there is none. A
// file that cannot be read is renamed aside first, so the next change does not overwrite it.
void CSharedStore::LoadLocked()
{
    std::optional<SimState> loaded;
    if (GetFileAttributesW(m_path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        std::vector<uint8_t> bytes;
        std::optional<StateFileContent> content;
        if (ReadWholeFile(m_path, bytes, 4 * kMaxFileBytes))
            content = ReadStateFile(bytes);
        if (content)
            loaded = DecodeStatePayload(content->payload, content->version);
        if (loaded && content->version != kStateVersion) {
            // An older state: the next change writes it whole in the current version.
            m_payload = EncodeStatePayload(*loaded);
            m_fileEnd = 0;
        } else if (loaded) {
            m_payload = std::move(content->payload);
            m_fileEnd = content->end;
            m_records = content->records;
        } else {
            KeepFileAside(m_path);
        }
    }
    if (!loaded) {
        loaded = MakeDefaultState();
        m_payload = EncodeStatePayload(*loaded);
        m_fileEnd = 0;
    }
    m_state = std::move(*loaded);
    m_haveState = true;
    m_generation = SharedGeneration();
}

// Under the named mutex: payload becomes the file's state, as a change record after the current one, or as a whole
// new file for the first state, after many records, or when the record could not be written.
bool CSharedStore::SaveLocked(const std::vector<uint8_t>& payload)
{
    if (m_fileEnd != 0 && m_records < kMaxRecords) {
        const std::vector<uint8_t> record = ChangeRecord(m_payload, payload);
        const bool fits = m_fileEnd + record.size() <= 2 * payload.size() + kJournalAllowance;
        if (fits && WriteFileAt(m_path, m_fileEnd, record)) {
            m_fileEnd += record.size();
            ++m_records;
            return true;
        }
    }
    const std::vector<uint8_t> frame = FrameStatePayload(payload);
    if (!ReplaceFileAtomically(m_path, frame))
        return false;
    m_fileEnd = frame.size();
    m_records = 0;
    return true;
}

bool CSharedStore::Snapshot(SimState& copy, LONG& generation)
{
    if (!Refresh())
        return false;
    AcquireSRWLockShared(&m_cacheLock);
    copy = m_state;
    generation = m_generation;
    ReleaseSRWLockShared(&m_cacheLock);
    return true;
}

std::vector<std::wstring> CSharedStore::FilesKeptAside() const
{
    return devsim::FilesKeptAside(m_path);
}

bool CSharedStore::Refresh()
{
    if (!m_shared)
        return false;
    if (m_haveState && SharedGeneration() == m_generation)
        return true;
    CWriteScope scope(*this);  // takes the lock and re-reads
    return scope.Ok();
}

CSharedStore::CWriteScope::CWriteScope(CSharedStore& store) : m_store(store)
{
    bool abandoned = false;
    m_locked = store.LockMutex(abandoned);
    if (!m_locked)
        return;
    // A writer that died holding the lock may have replaced the file without moving the counter.
    if (abandoned)
        InterlockedIncrement(&store.m_shared->generation);
    if (store.m_haveState && store.SharedGeneration() == store.m_generation)
        return;
    AcquireSRWLockExclusive(&store.m_cacheLock);
    store.LoadLocked();
    ReleaseSRWLockExclusive(&store.m_cacheLock);
}

CSharedStore::CWriteScope::~CWriteScope()
{
    if (m_locked)
        m_store.UnlockMutex();
}

bool CSharedStore::CWriteScope::Commit(SimState&& state, const std::vector<SimEvent>& events)
{
    std::vector<uint8_t> payload = EncodeStatePayload(state, m_store.m_payload.size() + 256);
    if (!m_store.SaveLocked(payload))
        return false;
    AcquireSRWLockExclusive(&m_store.m_cacheLock);
    m_store.m_payload = std::move(payload);
    m_store.m_state = std::move(state);
    m_store.m_generation = InterlockedIncrement(&m_store.m_shared->generation);
    ReleaseSRWLockExclusive(&m_store.m_cacheLock);
    if (!events.empty())
        m_store.PublishEvents(events);
    return true;
}

void CSharedStore::PublishEvents(const std::vector<SimEvent>& events)
{
    for (const SimEvent& e : events) {
        const LONG seq = m_shared->eventSequence;
        m_shared->ring[static_cast<uint32_t>(seq) % kRingSize] = e;
        InterlockedIncrement(&m_shared->eventSequence);  // the slot is complete before it is counted
    }
    SignalListeners();
}

void CSharedStore::SignalListeners()
{
    for (DWORD& pid : m_shared->listeners) {
        if (pid == 0)
            continue;
        CHandle event(OpenEventW(EVENT_MODIFY_STATE, FALSE, ListenerEventName(pid).c_str()));
        if (!event) {
            pid = 0;  // that process is gone
            continue;
        }
        SetEvent(event.Get());
    }
}

std::wstring CSharedStore::ListenerEventName(DWORD pid) const
{
    return m_namePrefix + L"-listener-" + std::to_wstring(pid);
}

bool CSharedStore::Subscribe(DWORD pid, uint32_t& sequence)
{
    bool abandoned = false;
    if (!LockMutex(abandoned))
        return false;
    if (abandoned)
        InterlockedIncrement(&m_shared->generation);
    bool added = false;
    for (DWORD& slot : m_shared->listeners) {
        if (slot == pid) {
            added = true;
            break;
        }
    }
    for (DWORD& slot : m_shared->listeners) {
        if (added)
            break;
        if (slot == 0) {
            slot = pid;
            added = true;
        }
    }
    sequence = static_cast<uint32_t>(m_shared->eventSequence);
    UnlockMutex();
    return added;
}

void CSharedStore::Unsubscribe(DWORD pid)
{
    bool abandoned = false;
    if (!LockMutex(abandoned))
        return;
    if (abandoned)
        InterlockedIncrement(&m_shared->generation);
    for (DWORD& slot : m_shared->listeners)
        if (slot == pid)
            slot = 0;
    UnlockMutex();
}

void CSharedStore::ReadEventsAfter(uint32_t& sequence, std::vector<SimEvent>& events)
{
    bool abandoned = false;
    if (!LockMutex(abandoned))
        return;
    if (abandoned)
        InterlockedIncrement(&m_shared->generation);
    const uint32_t end = static_cast<uint32_t>(m_shared->eventSequence);
    if (end - sequence > kRingSize)
        sequence = end - kRingSize;  // fell behind: the oldest still kept
    for (; sequence != end; ++sequence)
        events.push_back(m_shared->ring[sequence % kRingSize]);
    UnlockMutex();
}

}  // namespace devsim

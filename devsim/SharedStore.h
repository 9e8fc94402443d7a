#pragma once
// CSharedStore: the one simulated world of every process in the prefix.
//
// The state file (VESK_DEVSIM_STATE, default %ProgramData%\VeskDevSim\state.dat) is the only copy that counts.
// Every change is made under a named mutex on a copy of the state and appended to the file as a small change record
// (StateJournal.h); now and then the whole state is written to a temporary file, flushed and moved over the state
// file in one step. A process killed at any point leaves the last complete state: a record cut short is ignored and
// overwritten (an abandoned mutex just forces everyone to re-read). A state file that cannot be read is renamed aside
// (FileIo.h KeepFileAside) and reported, never overwritten. Each process keeps a parsed copy and re-reads the file
// only when the change counter in a small shared memory block moved, so reads cost no file access. The same block
// holds a ring of recent events and the ids of the processes listening for them; each listener has a named event
// that a change signals.
#include "devsim/SimEvent.h"
#include "devsim/SimState.h"
#include <windows.h>

#include "platform/Handle.h"
#include <string>
#include <vector>

namespace devsim {

class CSharedStore {
public:
    static CSharedStore& Instance();

    CSharedStore(const CSharedStore&) = delete;
    CSharedStore& operator=(const CSharedStore&) = delete;

    // Runs read(state) on the current state; returns what it returns.
    template <class F>
    HRESULT Read(F&& read)
    {
        if (!Refresh())
            return E_FAIL;
        AcquireSRWLockShared(&m_cacheLock);
        const HRESULT hr = read(static_cast<const SimState&>(m_state));
        ReleaseSRWLockShared(&m_cacheLock);
        return hr;
    }

    // Runs change(copy, events) on a copy of the current state. S_OK commits the copy and raises the events; S_FALSE
    // (nothing changed) and failures commit nothing and raise nothing. The change is first tried on a copy of this
    // process's current state without the cross-process lock, so a change that changes nothing (a write repeating
    // what the device holds) costs no lock; one that does is run again under the lock when another change came
    // between. change may therefore run twice and must only touch its copy and its own results.
    template <class F>
    HRESULT Modify(F&& change)
    {
        SimState copy;
        LONG seen = 0;
        if (!Snapshot(copy, seen))
            return E_FAIL;
        std::vector<SimEvent> events;
        HRESULT hr = change(copy, events);
        if (hr != S_OK)
            return hr;
        CWriteScope scope(*this);
        if (!scope.Ok())
            return E_FAIL;
        if (m_generation != seen) {
            copy = m_state;
            events.clear();
            hr = change(copy, events);
            if (hr != S_OK)
                return hr;
        }
        return scope.Commit(std::move(copy), events) ? S_OK : E_FAIL;
    }

    const std::wstring& StatePath() const { return m_path; }
    // The damaged state files this state's store renamed aside, oldest first.
    std::vector<std::wstring> FilesKeptAside() const;
    // The start of the names of this state's kernel objects.
    const std::wstring& NamePrefix() const { return m_namePrefix; }

    // The processes of the simulated world: every live process that has used this state.
    std::vector<DWORD> Members();

    // Listening: the named event a process waits on, registration, and the events after a sequence number.
    std::wstring ListenerEventName(DWORD pid) const;
    bool Subscribe(DWORD pid, uint32_t& sequence);
    void Unsubscribe(DWORD pid);
    void ReadEventsAfter(uint32_t& sequence, std::vector<SimEvent>& events);

private:
    CSharedStore();
    ~CSharedStore();

    class CWriteScope {
    public:
        explicit CWriteScope(CSharedStore& store);
        ~CWriteScope();
        bool Ok() const { return m_locked; }
        bool Commit(SimState&& state, const std::vector<SimEvent>& events);

    private:
        CSharedStore& m_store;
        bool m_locked = false;
    };

    struct SharedBlock;

    bool LockMutex(bool& abandoned);
    void UnlockMutex();
    bool Refresh();
    bool Snapshot(SimState& copy, LONG& generation);
    void LoadLocked();
    bool SaveLocked(const std::vector<uint8_t>& payload);
    LONG SharedGeneration() const;
    void PublishEvents(const std::vector<SimEvent>& events);
    void Join();
    void SignalListeners();

    std::wstring m_path;
    std::wstring m_namePrefix;
    CHandle m_mutex;
    CHandle m_mapping;
    SharedBlock* m_shared = nullptr;
    SRWLOCK m_cacheLock = SRWLOCK_INIT;
    SimState m_state;
    std::vector<uint8_t> m_payload;  // m_state as the file holds it
    size_t m_fileEnd = 0;            // where the next change record goes; 0: the file holds no state of ours
    size_t m_records = 0;
    bool m_haveState = false;
    LONG m_generation = 0;
};

}  // namespace devsim

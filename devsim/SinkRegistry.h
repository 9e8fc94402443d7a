#pragma once
// CSinkRegistry: the event sinks advised in this process, and their delivery.
//
// A sink is called only on the thread that advised it: each advising thread gets a hidden message-only window, and
// events reach it as a queue drained by that window's procedure. While any sink is advised, one listener thread
// waits (without polling) on this process's named event, which every change in any process signals, reads the new
// events from the shared ring and queues them for the matching sinks.
#include "devsim/SimEvent.h"
#include <olectl.h>
#include "model/service/DeviceTable.h"
#include "platform/Handle.h"
#include <windows.h>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace devsim {

enum class EventSource : uint32_t {
    Dpi,
    Profile,
    Application,
    Recording
};

class CSinkRegistry {
public:
    static CSinkRegistry& Instance();

    // The sink is asked for the source's event interface; a non-zero cookie comes back.
    HRESULT Advise(EventSource source, DeviceTable::Model model, IUnknown* sink, DWORD* cookie);
    HRESULT Unadvise(EventSource source, DWORD cookie);
    // True when nothing is advised and no window or thread of ours is alive (the DLL may unload).
    bool Idle();

private:
    struct Entry {
        DWORD cookie;
        EventSource source;
        DeviceTable::Model model;
        IUnknown* sink;  // one reference, on the event interface
        DWORD threadId;
    };
    struct ThreadWindow {
        HWND window = nullptr;
        uint32_t sinks = 0;
        std::deque<std::pair<DWORD, SimEvent>> queue;
    };

    CSinkRegistry() = default;
    HWND WindowForCurrentThread();
    void ReleaseThreadWindow(DWORD threadId);
    void EnsureListener();
    void StopListenerIfIdle();
    void CloseListenerHandles();
    void Queue(const std::vector<SimEvent>& events);
    void DrainQueue(HWND window);
    void RetireWindow(HWND window);
    static void Deliver(IUnknown* sink, EventSource source, const SimEvent& event);
    static DWORD WINAPI ListenerMain(void* param);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::mutex m_lock;  // entries and windows
    std::vector<Entry> m_entries;
    std::map<DWORD, ThreadWindow> m_windows;
    DWORD m_nextCookie = 1;

    std::mutex m_listenerLock;  // start and stop of the listener thread
    CHandle m_listener;
    CHandle m_stop;
    CHandle m_changed;        // this process's named event, signalled by every change with events
    uint32_t m_sequence = 0;  // the shared ring's events read so far (listener thread only, once started)
};

}  // namespace devsim

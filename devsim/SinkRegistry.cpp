/*
 * Delivers simulated device events to COM sinks on the threads that advised them. Advise counts
 * the sink on its thread's hidden window, stores it under a cookie and makes sure the listener
 * thread runs; the listener passes new events to Queue, and the window procedure drains them into
 * the sinks. Unadvise takes the entry out, then retires the window and stops the listener when no
 * sink needs them. Where m_listenerLock and m_lock are both held, m_listenerLock comes first. An
 * advising thread must pump messages, or its events stay queued.
 */
#include "devsim/SinkRegistry.h"
#include "devsim/EventSourceObject.h"
#include "devsim/SharedStore.h"
#include "devsim/SimState.h"
#include "model/service/DeviceService.h"
#include "platform/ComPtr.h"

namespace devsim {
namespace {

constexpr UINT kDrainMessage = WM_APP + 1;
constexpr UINT kRetireMessage = WM_APP + 2;
constexpr const wchar_t* kWindowClass = L"VeskDevSimEventWindow";

EventSource SourceOf(EventKind kind)
{
    switch (kind) {
    case EventKind::DpiChanged: return EventSource::Dpi;
    case EventKind::ActiveProfileChanged: return EventSource::Profile;
    case EventKind::Application: return EventSource::Application;
    default: return EventSource::Recording;
    }
}

HINSTANCE ThisModule()
{
    HMODULE module = nullptr;
    // Looking up an address inside this module gives the DLL's handle, not the executable's; with
    // the reference count unchanged, no FreeLibrary is owed.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

}  // namespace

CSinkRegistry& CSinkRegistry::Instance()
{
    static CSinkRegistry registry;
    return registry;
}

HRESULT CSinkRegistry::Advise(EventSource source, DeviceTable::Model model, IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    // The reference from QueryInterface passes to the entry, and Deliver's casts rely on the
    // pointer being the source's own event interface.
    IUnknown* typed = nullptr;
    if (FAILED(sink->QueryInterface(EventInterfaceOf(source), reinterpret_cast<void**>(&typed))) || !typed)
        return CONNECT_E_CANNOTCONNECT;
    if (!WindowForCurrentThread()) {
        typed->Release();
        return E_FAIL;
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        *cookie = m_nextCookie++;
        m_entries.push_back({*cookie, source, model, typed, GetCurrentThreadId()});
    }
    EnsureListener();
    return S_OK;
}

HRESULT CSinkRegistry::Unadvise(EventSource source, DWORD cookie)
{
    IUnknown* sink = nullptr;
    DWORD threadId = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->cookie != cookie || it->source != source)
                continue;
            sink = it->sink;
            threadId = it->threadId;
            m_entries.erase(it);
            break;
        }
    }
    if (!sink)
        return CONNECT_E_NOCONNECTION;
    // Released outside m_lock: a last release may run code that calls back into the registry, and
    // the mutex is not recursive.
    sink->Release();
    ReleaseThreadWindow(threadId);
    StopListenerIfIdle();
    return S_OK;
}

bool CSinkRegistry::Idle()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_entries.empty() || !m_windows.empty())
            return false;
    }
    std::lock_guard<std::mutex> lock(m_listenerLock);
    return !m_listener;
}

// Counts one more sink on the calling thread's window, which is made when the thread has none; on
// null nothing is counted. A successful call needs one matching ReleaseThreadWindow.
HWND CSinkRegistry::WindowForCurrentThread()
{
    const DWORD threadId = GetCurrentThreadId();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_windows.find(threadId);
        if (it != m_windows.end()) {
            // A window at 0 sinks that still waits for its retire message is taken back into use
            // here; RetireWindow then sees the count and leaves it alone.
            ++it->second.sinks;
            return it->second.window;
        }
    }
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = ThisModule();
    wc.lpszClassName = kWindowClass;
    WNDCLASSEXW existing{sizeof existing};
    if (!GetClassInfoExW(wc.hInstance, kWindowClass, &existing) && !RegisterClassExW(&wc))
        return nullptr;
    // Made without m_lock held, because CreateWindowExW calls WindowProc before it returns.
    HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (!window)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_lock);
    ThreadWindow& entry = m_windows[threadId];
    entry.window = window;
    entry.sinks = 1;
    return window;
}

// The last sink of a thread gone: its window goes too, destroyed on its own thread.
void CSinkRegistry::ReleaseThreadWindow(DWORD threadId)
{
    HWND window = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_windows.find(threadId);
        if (it == m_windows.end() || --it->second.sinks > 0)
            return;
        window = it->second.window;
    }
    // DestroyWindow works only on the thread that created the window, so another thread has to ask
    // by message.
    if (threadId == GetCurrentThreadId())
        RetireWindow(window);
    else
        PostMessageW(window, kRetireMessage, 0, 0);
}

void CSinkRegistry::RetireWindow(HWND window)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_windows.find(GetCurrentThreadId());
        if (it == m_windows.end() || it->second.window != window || it->second.sinks > 0)
            return;
        // Out of the map first, so that Queue cannot post to a destroyed window; events still
        // queued are dropped with the entry.
        m_windows.erase(it);
    }
    DestroyWindow(window);
}

// Subscribing here, before Advise returns, means no change made after the advise can be missed.
void CSinkRegistry::EnsureListener()
{
    std::lock_guard<std::mutex> lock(m_listenerLock);
    if (m_listener)
        return;
    CSharedStore& store = CSharedStore::Instance();
    const DWORD pid = GetCurrentProcessId();
    m_changed.Reset(CreateEventW(nullptr, FALSE, FALSE, store.ListenerEventName(pid).c_str()));
    m_stop.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (m_changed && m_stop && store.Subscribe(pid, m_sequence)) {
        // The thread holds a reference on this DLL so that it can never outlive the code it runs.
        HMODULE pin = nullptr;
        // Without the unchanged-refcount flag this call adds a reference. ListenerMain gives it
        // back as it exits, or this method does when no thread could be started.
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&ListenerMain), &pin);
        m_listener.Reset(CreateThread(nullptr, 0, ListenerMain, this, 0, nullptr));
        if (m_listener)
            return;
        if (pin)
            FreeLibrary(pin);
        store.Unsubscribe(pid);
    }
    CloseListenerHandles();
}

void CSinkRegistry::StopListenerIfIdle()
{
    std::lock_guard<std::mutex> lock(m_listenerLock);
    {
        // Looked at again because another thread may have advised since the caller removed its
        // entry. m_lock is let go before the wait below, as the listener may need it in Queue
        // before it can end.
        std::lock_guard<std::mutex> entries(m_lock);
        if (!m_entries.empty())
            return;
    }
    if (!m_listener)
        return;
    SetEvent(m_stop.Get());
    WaitForSingleObject(m_listener.Get(), INFINITE);
    m_listener.Reset();
    CSharedStore::Instance().Unsubscribe(GetCurrentProcessId());
    CloseListenerHandles();
}

void CSinkRegistry::CloseListenerHandles()
{
    m_changed.Reset();
    m_stop.Reset();
}

DWORD WINAPI CSinkRegistry::ListenerMain(void* param)
{
    auto* self = static_cast<CSinkRegistry*>(param);
    const HANDLE handles[2] = {self->m_stop.Get(), self->m_changed.Get()};
    std::vector<SimEvent> events;
    // Stop stands first in the array, so it wins when both are signalled; a failed wait ends the
    // loop too.
    while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        events.clear();
        CSharedStore::Instance().ReadEventsAfter(self->m_sequence, events);
        self->Queue(events);
    }
    // Gives up the DLL reference and ends the thread in one call; after a plain FreeLibrary the
    // code to return to might be unmapped.
    FreeLibraryAndExitThread(ThisModule(), 0);
}

void CSinkRegistry::Queue(const std::vector<SimEvent>& events)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (const SimEvent& event : events) {
        for (const Entry& entry : m_entries) {
            if (entry.source != SourceOf(event.kind) || !(event.modelMask & ModelBit(entry.model)))
                continue;
            auto it = m_windows.find(entry.threadId);
            if (it == m_windows.end())
                continue;
            // One message covers the whole queue: when three events come for a thread with nothing
            // queued, the first posts it and the other two are just appended. The drain cannot
            // overtake the append, as it needs m_lock.
            if (it->second.queue.empty())
                PostMessageW(it->second.window, kDrainMessage, 0, 0);
            it->second.queue.emplace_back(entry.cookie, event);
        }
    }
}

// On the advising thread: each queued event goes to its sink if that is still advised.
void CSinkRegistry::DrainQueue(HWND window)
{
    // Each turn takes one event and delivers it with m_lock free, so a sink may advise or unadvise
    // from its callback. The window is looked up again every time because such a call may have
    // retired it.
    for (;;) {
        ComPtr<IUnknown> sink;
        EventSource source{};
        SimEvent event;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            auto it = m_windows.find(GetCurrentThreadId());
            if (it == m_windows.end() || it->second.window != window || it->second.queue.empty())
                return;
            const DWORD cookie = it->second.queue.front().first;
            event = it->second.queue.front().second;
            it->second.queue.pop_front();
            for (const Entry& entry : m_entries) {
                if (entry.cookie != cookie)
                    continue;
                // This reference keeps the sink alive through the call even if it is unadvised
                // meanwhile.
                entry.sink->AddRef();
                sink.Attach(entry.sink);
                source = entry.source;
            }
        }
        if (sink)
            Deliver(sink.Get(), source, event);
    }
}

void CSinkRegistry::Deliver(IUnknown* sink, EventSource source, const SimEvent& e)
{
    switch (source) {
    case EventSource::Dpi: static_cast<_IDPIEvents*>(sink)->OnDpiChanged(e.a, e.b); return;
    case EventSource::Profile: static_cast<_IProfileManagerEvents*>(sink)->OnActiveProfileChanged(e.a); return;
    case EventSource::Application: static_cast<_IApplicationEvent*>(sink)->OnApplicationEvent(e.a, e.path); return;
    case EventSource::Recording: break;
    }
    auto* recording = static_cast<_IOTFMacroRecordingEvents*>(sink);
    switch (e.kind) {
    case EventKind::RecordingStarted: recording->OnRecordingStarted(); break;
    case EventKind::RecordingStopped: recording->OnRecordingStopped(); break;
    case EventKind::RecordingCompleted: recording->OnRecordingCompleted(e.a, e.b); break;
    case EventKind::RecordingCancelled: recording->OnRecordingCancelled(); break;
    default: break;
    }
}

LRESULT CALLBACK CSinkRegistry::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kDrainMessage) {
        Instance().DrainQueue(window);
        return 0;
    }
    if (message == kRetireMessage) {
        Instance().RetireWindow(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace devsim

// CProgressMessenger: observer windows plus a status text. Whoever does a long job derives from it and reports a
// percentage or a text; every observer gets one message per report, sent (synchronously) on the caller's thread.
// Every operation takes an optional lock, held for the list change or for each single send. Never pass a lock
// from a worker thread whose observers live on a thread that waits for it.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/CString.h"
#include "platform/CriticalSection.h"

constexpr UINT UM_PROGRESS = WM_USER + 30;       // wParam: the sending CProgressMessenger*; lParam: percent
constexpr UINT UM_PROGRESS_TEXT = WM_USER + 31;  // wParam: the sender; lParam: const wchar_t*, valid during the send

class CProgressMessenger {
public:
    CProgressMessenger() = default;
    CProgressMessenger(const CProgressMessenger&) = delete;
    CProgressMessenger& operator=(const CProgressMessenger&) = delete;
    // Unregisters itself, so that the registry never holds a dead messenger.
    virtual ~CProgressMessenger();

    void AddObserver(HWND hwnd, CSyncObject* lock = nullptr);     // unless already listed
    void RemoveObserver(HWND hwnd, CSyncObject* lock = nullptr);  // nothing when absent
    void SendProgress(int value, CSyncObject* lock = nullptr);
    void SendStatus(const wchar_t* text, CSyncObject* lock = nullptr);
    // Sets the status text to "Loading UI components ...".
    void SetStatusText(CSyncObject* lock = nullptr);

    const CString& GetStatusText() const { return m_statusText; }
    size_t GetObserverCount() const { return m_observers.size(); }

private:
    void SendToAll(UINT message, LPARAM lParam, CSyncObject* lock);

    std::vector<HWND> m_observers;  // in the order added, each once; not owned
    CString m_statusText;
};

// Messengers in registration order, each once; not owning. A window can be detached from all of them at once.
extern std::vector<CProgressMessenger*> g_progressMessengers;
// The registry's own lock, held by the loading hooks while they work.
extern CCriticalSection g_progressMessengersLock;

// Nothing for null or a registered messenger; otherwise sets its status text and appends it.
void RegisterMessenger(CProgressMessenger* messenger, CSyncObject* lock = nullptr);
void UnregisterMessenger(CProgressMessenger* messenger, CSyncObject* lock = nullptr);
void RemoveObserverEverywhere(HWND hwnd, CSyncObject* lock = nullptr);

// Loading hooks of the layout loader. No loading-progress display is attached in this system, so ending the
// progress does nothing; registering puts the loading context in the registry, under the registry's lock.
void EndLoadProgress();
void RegisterLoadProgress(CProgressMessenger* loadingContext);
void UnregisterLoadProgress(CProgressMessenger* loadingContext);

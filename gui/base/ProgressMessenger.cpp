/*
 * Keeps each messenger's list of observer windows, sends them progress and text messages, and
 * maintains the global registry of messengers. SendProgress and SendStatus both go through
 * SendToAll, which blocks until each window has handled the message. The registry stores plain
 * pointers, so a messenger takes itself out in its destructor. The loading hooks wrap registration
 * in the registry's own lock.
 */
#include "gui/base/ProgressMessenger.h"

#include <algorithm>

#include "gui/base/CritSec.h"
#include "platform/SingleLock.h"

std::vector<CProgressMessenger*> g_progressMessengers;
CCriticalSection g_progressMessengersLock;

namespace {

template <typename T>
bool Contains(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Removing one match is enough, because both lists refuse duplicates when adding.
template <typename T>
void RemoveFirst(std::vector<T>& list, const T& value)
{
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        list.erase(it);
}

}  // namespace

CProgressMessenger::~CProgressMessenger()
{
    UnregisterMessenger(this);
}

void CProgressMessenger::AddObserver(HWND hwnd, CSyncObject* lock)
{
    CSingleLock guard(lock, true);
    if (!Contains(m_observers, hwnd))
        m_observers.push_back(hwnd);
}

void CProgressMessenger::RemoveObserver(HWND hwnd, CSyncObject* lock)
{
    CSingleLock guard(lock, true);
    RemoveFirst(m_observers, hwnd);
}

void CProgressMessenger::SendProgress(int value, CSyncObject* lock)
{
    SendToAll(UM_PROGRESS, static_cast<LPARAM>(value), lock);
}

void CProgressMessenger::SendStatus(const wchar_t* text, CSyncObject* lock)
{
    SendToAll(UM_PROGRESS_TEXT, reinterpret_cast<LPARAM>(text), lock);
}

void CProgressMessenger::SetStatusText(CSyncObject* lock)
{
    CSingleLock guard(lock, true);
    m_statusText = L"Loading UI components ...";
}

void CProgressMessenger::SendToAll(UINT message, LPARAM lParam, CSyncObject* lock)
{
    // Index-based: an observer may remove itself while handling the message.
    for (size_t i = 0; i < m_observers.size(); ++i) {
        // Taken anew for each window, so other threads can change the list between two sends.
        CSingleLock guard(lock, true);
        // Tested again under the lock, since the list may have shrunk while this thread waited for
        // it.
        if (i < m_observers.size())
            ::SendMessageW(m_observers[i], message, reinterpret_cast<WPARAM>(this), lParam);
    }
}

void RegisterMessenger(CProgressMessenger* messenger, CSyncObject* lock)
{
    CSingleLock guard(lock, true);
    if (messenger == nullptr || Contains(g_progressMessengers, messenger))
        return;
    // The text is set before the messenger enters the registry, so whoever finds it there also
    // finds a status text.
    messenger->SetStatusText();
    g_progressMessengers.push_back(messenger);
}

void UnregisterMessenger(CProgressMessenger* messenger, CSyncObject* lock)
{
    CSingleLock guard(lock, true);
    RemoveFirst(g_progressMessengers, messenger);
}

void RemoveObserverEverywhere(HWND hwnd, CSyncObject* lock)
{
    CSingleLock guard(lock, true);
    // The lock covers the walk over the registry; the inner calls pass none of their own for the
    // observer lists.
    for (CProgressMessenger* messenger : g_progressMessengers)
        messenger->RemoveObserver(hwnd);
}

void EndLoadProgress()
{
}

void RegisterLoadProgress(CProgressMessenger* loadingContext)
{
    CCritSec guard(g_progressMessengersLock);
    // No lock is passed on, because the guard above already holds the registry's lock for the
    // whole call.
    RegisterMessenger(loadingContext);
}

void UnregisterLoadProgress(CProgressMessenger* loadingContext)
{
    CCritSec guard(g_progressMessengersLock);
    UnregisterMessenger(loadingContext);
}

/*
 * Tests how progress reports travel from a messenger to the windows that observe it, using
 * message-only windows that store what they receive. A messenger sends its reports straight to its
 * observers, so a sending thread waits until the observer's thread has handled the message. The
 * registry tests cover detaching a window from all registered messengers at once and the removal
 * of a messenger that is destroyed. The last test runs two threads through the critical section
 * guard.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "gui/base/CritSec.h"
#include "gui/base/ProgressMessenger.h"

namespace {

// A message-only window that records the progress messages it gets.
class CObserverWindow {
public:
    // The value is filled in for UM_PROGRESS and the text for UM_PROGRESS_TEXT; the other one
    // stays 0 or empty.
    struct Received {
        UINT message;
        WPARAM sender;
        LPARAM value;
        std::wstring text;
    };

    CObserverWindow()
    {
        // The static variable registers the class on first use only, however many observers the
        // tests create.
        static const wchar_t* className = RegisterClass();
        // Passing this as the creation parameter is how the static window procedure finds its
        // object.
        m_hwnd = ::CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, this);
    }
    ~CObserverWindow() { ::DestroyWindow(m_hwnd); }
    HWND Hwnd() const { return m_hwnd; }
    std::vector<Received> received;

private:
    static const wchar_t* RegisterClass()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VeskProgressObserver";
        ::RegisterClassW(&wc);
        // The pointer is to a string literal, so it stays valid after wc is gone.
        return wc.lpszClassName;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        // Ties the window to its object. A message that arrives earlier finds a null pointer and
        // goes to the default procedure.
        if (msg == WM_NCCREATE)
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        auto* self = reinterpret_cast<CObserverWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && (msg == UM_PROGRESS || msg == UM_PROGRESS_TEXT)) {
            // For a text message lp is a pointer. The characters are copied here, while the sender
            // is still waiting, and the pointer itself is not kept.
            std::wstring text = msg == UM_PROGRESS_TEXT ? reinterpret_cast<const wchar_t*>(lp) : L"";
            self->received.push_back({msg, wp, msg == UM_PROGRESS ? lp : 0, text});
            return 0;
        }
        return ::DefWindowProcW(hwnd, msg, wp, lp);
    }
    HWND m_hwnd;
};

TEST(CProgressMessenger, SendsOneMessagePerObserverAndReport)
{
    CObserverWindow a, b;
    CProgressMessenger messenger;
    CCriticalSection lock;
    messenger.AddObserver(a.Hwnd(), &lock);
    // The same window a second time. It must stay a single observer, or it would get four messages
    // below instead of two.
    messenger.AddObserver(a.Hwnd());
    messenger.AddObserver(b.Hwnd());
    messenger.RemoveObserver(reinterpret_cast<HWND>(0x1234));  // not listed: nothing
    messenger.SendProgress(42, &lock);
    messenger.SendStatus(L"Writing");
    ASSERT_EQ(a.received.size(), 2u);
    EXPECT_EQ(a.received[0].message, UM_PROGRESS);
    EXPECT_EQ(a.received[0].sender, reinterpret_cast<WPARAM>(&messenger));
    EXPECT_EQ(a.received[0].value, 42);
    EXPECT_EQ(a.received[1].text, L"Writing");
    EXPECT_EQ(b.received.size(), 2u);

    messenger.RemoveObserver(a.Hwnd());
    // The window removed stays at 2 messages, while the other one rises to 3.
    messenger.SendProgress(0);
    EXPECT_EQ(a.received.size(), 2u);
    EXPECT_EQ(b.received.size(), 3u);
}

TEST(CProgressMessenger, SendsFromAnotherThreadReachTheObserversThread)
{
    CObserverWindow observer;
    CProgressMessenger messenger;
    messenger.AddObserver(observer.Hwnd());
    std::atomic<bool> done = false;
    std::thread worker([&] {
        messenger.SendProgress(7);
        done = true;
    });
    // The send waits until this thread handles it.
    while (!done) {
        MSG msg;
        // With no handles to wait for, WAIT_OBJECT_0 means that input has arrived. The message
        // from the other thread is delivered inside PeekMessageW, which does not return it. The
        // limit of 50 ms makes the loop look at the flag again.
        if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT) == WAIT_OBJECT_0)
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&msg);
    }
    worker.join();
    ASSERT_EQ(observer.received.size(), 1u);
    EXPECT_EQ(observer.received[0].value, 7);
}

TEST(ProgressMessengerRegistry, DetachesAWindowFromEveryRegisteredMessenger)
{
    CObserverWindow observer;
    CProgressMessenger registered, other, unregistered;
    for (CProgressMessenger* m : {&registered, &other, &unregistered})
        m->AddObserver(observer.Hwnd());
    RegisterMessenger(&registered);
    // Registering a messenger again, or a null pointer, adds no entry, so with the one for load
    // progress the registry holds 2.
    RegisterMessenger(&registered);
    RegisterMessenger(nullptr);
    RegisterLoadProgress(&other);
    EXPECT_EQ(registered.GetStatusText().Str(), L"Loading UI components ...");
    EXPECT_TRUE(unregistered.GetStatusText().IsEmpty());
    EXPECT_EQ(g_progressMessengers.size(), 2u);

    RemoveObserverEverywhere(observer.Hwnd());
    EXPECT_EQ(registered.GetObserverCount(), 0u);
    EXPECT_EQ(other.GetObserverCount(), 0u);
    // The removal goes through the registry, so a messenger that was never registered keeps its
    // observer.
    EXPECT_EQ(unregistered.GetObserverCount(), 1u);

    EndLoadProgress();
    UnregisterLoadProgress(&other);
    // This one is not in the registry, so nothing changes; the entry that remains is the first
    // messenger.
    UnregisterMessenger(&unregistered);
    EXPECT_EQ(g_progressMessengers.size(), 1u);
}

TEST(ProgressMessengerRegistry, AMessengerLeavesTheRegistryWhenItGoes)
{
    {
        CProgressMessenger shortLived;
        RegisterMessenger(&shortLived);
        // Exactly 1 only because the messengers of the test before took themselves out when they
        // were destroyed.
        EXPECT_EQ(g_progressMessengers.size(), 1u);
    }
    EXPECT_TRUE(g_progressMessengers.empty());
    RemoveObserverEverywhere(reinterpret_cast<HWND>(0x10));  // must not touch the dead messenger
}

TEST(CCritSec, GuardsAStateTwoThreadsShare)
{
    CCriticalSection section;
    int counter = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            CCritSec guard(section);
            // Reading and writing are separate steps on purpose: without the guard two threads
            // could read the same value and one increment would be lost.
            int seen = counter;
            counter = seen + 1;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 40000);
}

}  // namespace

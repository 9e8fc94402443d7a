// One state for every process: a second process sees and changes what this one does, raises this one's events,
// and can be killed in the middle of a change without harm.
#include "DevSimTestSupport.h"
#include <ocidl.h>

namespace {

// Runs a second program, the peer, against the state this process uses and checks that both agree.
// The peer takes a command on its command line and answers with its exit code, 0 for success. The
// tests go from plain reads and writes in both directions, through an event raised by the peer's
// change, to killing the peer repeatedly while it writes.
std::wstring Peer()
{
    return TestExeFolder() + L"devsim_peer.exe";
}

// Records each event with the thread it arrived on. The reference counts are fixed because the
// sink lives on the test's stack, so it must be unadvised before it goes out of scope.
class CProfileSink final : public _IProfileManagerEvents {
public:
    std::vector<std::pair<DWORD, DWORD>> calls;  // value, thread
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        *object = IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(_IProfileManagerEvents)) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnActiveProfileChanged(DWORD value) override
    {
        calls.emplace_back(value, GetCurrentThreadId());
        return S_OK;
    }
};

TEST_F(DevSimTest, TwoProcessesSeeOneState)
{
    ASSERT_HRESULT_SUCCEEDED(Profile(1)->SetName(L"Written here"));
    EXPECT_EQ(RunProgram(Peer(), L"expect-name 1 \"Written here\""), 0);
    ASSERT_EQ(RunProgram(Peer(), L"rename 2 \"Written there\""), 0);
    EXPECT_EQ(NameOf(Profile(2).Get()), L"Written there");
}

TEST_F(DevSimTest, AnotherProcessChangeRaisesThisProcessEvent)
{
    CProfileSink sink;
    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> point;
    ASSERT_HRESULT_SUCCEEDED(Profiles().As(container));
    ASSERT_HRESULT_SUCCEEDED(container->FindConnectionPoint(__uuidof(_IProfileManagerEvents), point.GetAddressOf()));
    DWORD cookie = 0;
    ASSERT_HRESULT_SUCCEEDED(point->Advise(&sink, &cookie));

    ASSERT_EQ(RunProgram(Peer(), L"activate 3"), 0);
    // Waits up to 2000 ms while pumping messages. The checks below then require exactly one call,
    // on this same thread, which is why the list needs no lock.
    EXPECT_TRUE(PumpUntil([&] { return !sink.calls.empty(); }, 2000));
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].first, 3u);
    EXPECT_EQ(sink.calls[0].second, GetCurrentThreadId());
    ASSERT_HRESULT_SUCCEEDED(point->Unadvise(cookie));
    EXPECT_HRESULT_FAILED(point->Unadvise(cookie)) << "a cookie unadvises once";
}

TEST_F(DevSimTest, AProcessKilledWhileWritingLeavesTheLastCompleteState)
{
    // A large macro makes every write of the state take long enough to be cut short.
    ComPtr<IDeviceMacro> macro;
    ASSERT_HRESULT_SUCCEEDED(DeviceFeature<IMacroCollection>()->CreateMacro(macro.GetAddressOf()));
    std::vector<BYTE> block(DeviceMacroEventsBytes(4096));
    auto* events = reinterpret_cast<DeviceMacroEvents*>(block.data());
    events->count = 4096;
    for (DWORD i = 0; i < 4096; ++i) {
        events->events[i].kind = kMacroDelay;
        events->events[i].delayMs = i;
    }
    ASSERT_HRESULT_SUCCEEDED(macro->SetEvents(events));
    ASSERT_HRESULT_SUCCEEDED(Profile(0)->SetName(L"A"));

    const std::wstring peer = Peer();
    // The delay grows from 150 ms to 409 ms over the eight rounds, so the kill falls at different
    // points of the peer's writing.
    for (DWORD round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // CreateProcessW may modify its command line, so it gets a writable string, built anew for
        // each round.
        std::wstring commandLine = L"\"" + peer + L"\" write-loop";
        STARTUPINFOW si{sizeof si};
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(
            CreateProcessW(peer.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        Sleep(150 + 37 * round);
        TerminateProcess(pi.hProcess, 9);
        // Termination is asynchronous. Without this wait the checks could run while the peer is
        // still ending.
        WaitForSingleObject(pi.hProcess, INFINITE);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        // A fresh process reads the file itself; a damaged file would have given the default name.
        EXPECT_EQ(RunProgram(peer, L"expect-name 0 A B"), 0);
        const std::wstring name = NameOf(Profile(0).Get());
        EXPECT_TRUE(name == L"A" || name == L"B") << "got " << std::string(name.begin(), name.end());
    }
    // The large macro was part of the state throughout the kills, so its event count shows that
    // more than the profile name survived.
    CTaskMem<DeviceMacroEvents> kept;
    ComPtr<IDeviceMacro> again;
    ASSERT_HRESULT_SUCCEEDED(DeviceFeature<IMacroCollection>()->GetMacro(0, again.GetAddressOf()));
    ASSERT_HRESULT_SUCCEEDED(again->GetEvents(kept.GetAddressOf()));
    EXPECT_EQ(kept->count, 4096u);
}

}  // namespace

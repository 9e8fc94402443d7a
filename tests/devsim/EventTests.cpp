// Events: delivered to sinks on the thread that advised them, for changes made anywhere, and no more after
// Unadvise.
#include "DevSimTestSupport.h"
#include <atomic>
#include <ocidl.h>
#include <thread>

namespace {

// The tests advise a sink on the service's connection points, cause a change and check the
// recorded calls by kind, arguments and thread. CAdvise makes a connection and undoes it,
// CRecordingSink appends every event to its list, and WaitForCalls pumps messages until the list
// is long enough, so that deliveries to this thread can arrive. To show that an event does not
// come, a test waits a short time for one call more than it has. A sink's list has no lock,
// because its events are expected on the thread that advised it.
struct Received {
    std::wstring what;
    // First argument of the event: the x sensitivity, the profile index, the application event's
    // kind or the count passed on completion. Events without arguments leave it 0.
    DWORD a = 0;
    DWORD b = 0;
    std::wstring path;
    // The thread on which the sink was called, to be compared with the thread that advised.
    DWORD thread = 0;
};

// One sink object for all four event interfaces; it records every call with the calling thread.
class CRecordingSink final : public _IDPIEvents,
                             public _IProfileManagerEvents,
                             public _IApplicationEvent,
                             public _IOTFMacroRecordingEvents {
public:
    std::vector<Received> calls;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        *object = nullptr;
        // COM identity needs one fixed pointer for IUnknown, and the _IDPIEvents base provides it.
        // The casts matter: each of the four bases has its own vtable, so every interface must be
        // returned through its own base.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(_IDPIEvents)))
            *object = static_cast<_IDPIEvents*>(this);
        else if (IsEqualIID(riid, __uuidof(_IProfileManagerEvents)))
            *object = static_cast<_IProfileManagerEvents*>(this);
        else if (IsEqualIID(riid, __uuidof(_IApplicationEvent)))
            *object = static_cast<_IApplicationEvent*>(this);
        else if (IsEqualIID(riid, __uuidof(_IOTFMacroRecordingEvents)))
            *object = static_cast<_IOTFMacroRecordingEvents*>(this);
        if (!*object)
            return E_NOINTERFACE;
        // The caller owns the returned pointer, so a reference is counted before it is handed out.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }  // lives on the test's stack
    // Lets a test see whether a connection still holds the sink: 1 means that only the owner is
    // left.
    long References() const { return m_refs; }

    HRESULT STDMETHODCALLTYPE OnDpiChanged(DWORD x, DWORD y) override { return Add(L"dpi", x, y); }
    HRESULT STDMETHODCALLTYPE OnActiveProfileChanged(DWORD value) override { return Add(L"profile", value); }
    // The path is copied into the record, so nothing depends on how long the caller keeps the
    // string.
    HRESULT STDMETHODCALLTYPE OnApplicationEvent(DWORD kind, LPCWSTR path) override
    {
        return Add(L"launch", kind, 0, path);
    }
    HRESULT STDMETHODCALLTYPE OnRecordingStarted() override { return Add(L"started"); }
    HRESULT STDMETHODCALLTYPE OnRecordingStopped() override { return Add(L"stopped"); }
    HRESULT STDMETHODCALLTYPE OnRecordingCompleted(DWORD notRead, DWORD keyId) override
    {
        return Add(L"completed", notRead, keyId);
    }
    HRESULT STDMETHODCALLTYPE OnRecordingCancelled() override { return Add(L"cancelled"); }

private:
    // All events end here. A null path becomes an empty string, since a std::wstring must not be
    // built from null.
    HRESULT Add(const wchar_t* what, DWORD a = 0, DWORD b = 0, LPCWSTR path = nullptr)
    {
        calls.push_back({what, a, b, path ? path : L"", GetCurrentThreadId()});
        return S_OK;
    }
    // Starts at 1 for the owner, so balanced AddRef and Release calls bring it back to 1 and never
    // to 0.
    std::atomic<long> m_refs{1};
};

// One advise of the sink on a source, undone by Unadvise.
class CAdvise {
public:
    // Finds the connection point for iid on the source and advises the sink there. If an early
    // step fails, the result stays E_FAIL and the cookie 0, so tests must check Result() before
    // they wait for events.
    CAdvise(IUnknown* source, REFIID iid, IUnknown* sink)
    {
        ComPtr<IConnectionPointContainer> container;
        if (FAILED(source->QueryInterface(__uuidof(IConnectionPointContainer), container.GetVoidAddress())))
            return;
        if (FAILED(container->FindConnectionPoint(iid, m_point.GetAddressOf())))
            return;
        m_result = m_point->Advise(sink, &m_cookie);
    }
    // Disconnects at the end of the scope. The sink must outlive this object, because its Release
    // does not control its lifetime.
    ~CAdvise() { Unadvise(); }
    HRESULT Result() const { return m_result; }
    DWORD Cookie() const { return m_cookie; }
    void Unadvise()
    {
        if (m_point && m_cookie)
            m_point->Unadvise(m_cookie);
        // Cleared so that a second call, or the destructor after an explicit Unadvise, does
        // nothing.
        m_cookie = 0;
    }

private:
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    HRESULT m_result = E_FAIL;
};

class EventTest : public DevSimTest {
protected:
    // As a member of the fixture the sink outlives the CAdvise objects that are local to a test.
    CRecordingSink m_sink;

    // Returns true as soon as at least count calls are recorded in total, not count new ones, and
    // false after the time-out.
    bool WaitForCalls(size_t count, DWORD timeoutMs = 2000)
    {
        return PumpUntil([&] { return m_sink.calls.size() >= count; }, timeoutMs);
    }
};

TEST_F(EventTest, ProfileAndSensitivityChangesReachTheAdvisingThread)
{
    ComPtr<IProfileManager> manager = Profiles();
    // The sink has four IUnknown bases, so a direct conversion would be ambiguous; the cast picks
    // the base that QueryInterface also returns for IUnknown.
    CAdvise profile(manager.Get(), __uuidof(_IProfileManagerEvents), static_cast<_IDPIEvents*>(&m_sink));
    // Advised on profile 0's settings; a change of whichever profile is active still arrives.
    CAdvise dpi(ProfileFeature<IDpiSettings>(0).Get(), __uuidof(_IDPIEvents), static_cast<_IDPIEvents*>(&m_sink));
    ASSERT_HRESULT_SUCCEEDED(profile.Result());
    ASSERT_HRESULT_SUCCEEDED(dpi.Result());
    EXPECT_NE(profile.Cookie(), 0u);

    ASSERT_HRESULT_SUCCEEDED(manager->SetActiveProfile(Profile(2).Get()));
    ASSERT_TRUE(WaitForCalls(1));
    EXPECT_EQ(m_sink.calls[0].what, L"profile");
    // The event carries the index of the newly active profile.
    EXPECT_EQ(m_sink.calls[0].a, 2u);
    EXPECT_EQ(m_sink.calls[0].thread, GetCurrentThreadId());

    ASSERT_HRESULT_SUCCEEDED(m_control->Press(kAnyAttachedModel, FALSE, 1));  // a click: nothing happens
    // Profile 2 is active by now, so this change counts although the sink was advised through
    // profile 0; its stage 5 stands at 5600.
    ASSERT_HRESULT_SUCCEEDED(ProfileFeature<IDpiSettings>(2)->SetCurrentStage(5));
    ASSERT_TRUE(WaitForCalls(2));
    EXPECT_EQ(m_sink.calls[1].what, L"dpi");
    EXPECT_EQ(m_sink.calls[1].a, 5600u);

    // Re-activating the active profile and changing an inactive profile raise nothing.
    ASSERT_HRESULT_SUCCEEDED(manager->SetActiveProfile(Profile(2).Get()));
    ASSERT_HRESULT_SUCCEEDED(ProfileFeature<IDpiSettings>(0)->SetCurrentStage(1));
    // Two calls are already recorded, so a third within 300 ms would mean that one of the changes
    // above raised an event.
    EXPECT_FALSE(WaitForCalls(3, 300));
}

TEST_F(EventTest, SimulatedButtonsSwitchProfilesStepStagesAndAskForLaunches)
{
    ComPtr<IDevice> device = Device(Model::WirelessMouse);
    CAdvise profile(Profiles().Get(), __uuidof(_IProfileManagerEvents), static_cast<_IDPIEvents*>(&m_sink));
    CAdvise dpi(ProfileFeature<IDpiSettings>(0).Get(), __uuidof(_IDPIEvents), static_cast<_IDPIEvents*>(&m_sink));
    CAdvise launch(DeviceFeature<IApplicationList>().Get(), __uuidof(_IApplicationEvent),
                   static_cast<_IDPIEvents*>(&m_sink));
    ASSERT_HRESULT_SUCCEEDED(launch.Result());

    ComPtr<IDeviceApplication> app;
    ASSERT_HRESULT_SUCCEEDED(DeviceFeature<IApplicationList>()->CreateApplication(app.GetAddressOf()));
    ASSERT_HRESULT_SUCCEEDED(app->SetPath(L"C:\\Games\\game.exe"));
    GUID appId{};
    ASSERT_HRESULT_SUCCEEDED(app->GetId(&appId));
    // Assigns buttons 4, 5 and 8 of profile 0. The data at offset 12 depends on the type: an
    // action for the first two, the application's id for the launch.
    DeviceAssignment records[3] = {{1, 4, kAssignBasic}, {1, 5, kAssignProfileSwitch}, {1, 8, kAssignLaunch}};
    SetAssignmentDword(records[0], 12, kBasicStageUp);
    SetAssignmentDword(records[1], 12, kProfileUp);
    SetAssignmentId(records[2], 12, appId);
    ASSERT_HRESULT_SUCCEEDED(ProfileFeature<IButtonAssignments>(0)->SetAssignments(3, records));

    // Button 5 comes last because it activates another profile, while these assignments were made
    // in profile 0 only.
    for (DWORD button : {4, 8, 5})
        ASSERT_HRESULT_SUCCEEDED(m_control->Press(kAnyAttachedModel, FALSE, button));
    ASSERT_TRUE(WaitForCalls(3));
    EXPECT_EQ(m_sink.calls[0].what, L"dpi");
    EXPECT_EQ(m_sink.calls[0].a, 4000u) << "stage 3 up to stage 4";
    EXPECT_EQ(m_sink.calls[1].what, L"launch");
    EXPECT_EQ(m_sink.calls[1].a, kApplicationLaunch);
    EXPECT_EQ(m_sink.calls[1].path, L"C:\\Games\\game.exe");
    EXPECT_EQ(m_sink.calls[2].what, L"profile");
    // One profile up from index 0 gives index 1.
    EXPECT_EQ(m_sink.calls[2].a, 1u);
}

TEST_F(EventTest, RaisedRecordingEventsArriveInOrderAndNothingAfterUnadvise)
{
    ComPtr<IOtfMacroRecording> recording = DeviceFeature<IOtfMacroRecording>();
    CAdvise advise(recording.Get(), __uuidof(_IOTFMacroRecordingEvents), static_cast<_IDPIEvents*>(&m_sink));
    ASSERT_HRESULT_SUCCEEDED(advise.Result());
    // 7 and 0x4F are passed with every kind, but only the completed event hands them to the sink;
    // the second arrives as keyId.
    for (DWORD kind :
         {kSimEventRecordStarted, kSimEventRecordStopped, kSimEventRecordCompleted, kSimEventRecordCancelled})
        ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(kAnyAttachedModel, kind, 7, 0x4F, nullptr));
    ASSERT_TRUE(WaitForCalls(4));
    EXPECT_EQ(m_sink.calls[0].what, L"started");
    EXPECT_EQ(m_sink.calls[1].what, L"stopped");
    EXPECT_EQ(m_sink.calls[2].what, L"completed");
    EXPECT_EQ(m_sink.calls[2].b, 0x4Fu);
    EXPECT_EQ(m_sink.calls[3].what, L"cancelled");

    advise.Unadvise();
    EXPECT_EQ(m_sink.References(), 1) << "Unadvise released the sink";
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(kAnyAttachedModel, kSimEventRecordStarted, 0, 0, nullptr));
    // Four calls stay recorded from before, so a fifth would be a delivery after Unadvise.
    EXPECT_FALSE(WaitForCalls(5, 300));
}

TEST_F(EventTest, SinksOnAnotherThreadAreCalledOnThatThread)
{
    DWORD workerThread = 0;
    std::atomic<bool> advised{false}, done{false};
    std::vector<Received> calls;
    std::thread worker([&] {
        // The worker advises and receives, so it initialises COM for itself; the guard is declared
        // first and therefore outlives the sink and the connection.
        CComInitGuard com;
        CRecordingSink sink;
        {
            ComPtr<IProfileManager> manager = Profiles();
            CAdvise advise(manager.Get(), __uuidof(_IProfileManagerEvents), static_cast<_IDPIEvents*>(&sink));
            // Written before the flag is set and read by the main thread only after the join.
            workerThread = GetCurrentThreadId();
            advised = true;
            PumpUntil([&] { return !sink.calls.empty(); }, 3000);
        }
        // The inner scope has ended, so the connection is gone before the list is copied out for
        // the main thread.
        calls = sink.calls;
        done = true;
    });
    // A change made before the worker has advised would raise an event that nobody hears, and the
    // worker would time out.
    while (!advised)
        Sleep(5);
    ASSERT_HRESULT_SUCCEEDED(Profiles()->SetActiveProfile(Profile(3).Get()));
    worker.join();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].thread, workerThread);
    // The fixture's own sink was never advised, so it must have heard nothing.
    EXPECT_TRUE(m_sink.calls.empty());
}

TEST_F(EventTest, NoEventsForADetachedModelAndNoneForTheOtherMouse)
{
    AttachAll();
    CAdvise wired(Profiles(Model::WiredMouse).Get(), __uuidof(_IProfileManagerEvents),
                  static_cast<_IDPIEvents*>(&m_sink));
    ASSERT_HRESULT_SUCCEEDED(wired.Result());
    // Both models are attached and the change is real, so silence here shows that events are kept
    // apart by mouse.
    ASSERT_HRESULT_SUCCEEDED(Profiles(Model::WirelessMouse)->SetActiveProfile(Profile(1).Get()));
    EXPECT_FALSE(WaitForCalls(1, 300)) << "the wireless mouse's change is not the wired mouse's";
    // Number 2 is the wired mouse, the model this sink is connected to.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(2, FALSE));
    EXPECT_HRESULT_FAILED(m_control->RaiseEvent(2, kSimEventProfile, 0, 0, nullptr)) << "a detached model";
    EXPECT_FALSE(WaitForCalls(1, 300));
    wired.Unadvise();  // a stale connection of a detached device still unadvises
}

}  // namespace

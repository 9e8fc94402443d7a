#pragma once
// The stand-in's private control interface, used by devsimctl and the tests, never by the programs. It is served
// by the same DLL under its own class id.
#include <objbase.h>

// {C3A1F7E2-5B64-4C0D-9E37-2A8D41B6F095}
inline constexpr CLSID CLSID_DevSimControl = {
    0xC3A1F7E2, 0x5B64, 0x4C0D, {0x9E, 0x37, 0x2A, 0x8D, 0x41, 0xB6, 0xF0, 0x95}};

// A model argument: 0 wireless mouse, 1 charging dock, 2 wired mouse, or the first attached one in that order.
inline constexpr DWORD kAnyAttachedModel = 0xFFFFFFFF;

// Event kinds of RaiseEvent, the same codes as the shared event ring's.
enum DevSimEventKind : DWORD {
    kSimEventDpi = 1,          // a, b: x, y
    kSimEventProfile = 2,      // a: value
    kSimEventApplication = 3,  // a: kind, path
    kSimEventRecordStarted = 4,
    kSimEventRecordStopped = 5,
    kSimEventRecordCompleted = 6,  // a: notRead, b: key id
    kSimEventRecordCancelled = 7,
};

struct IDevSimControl : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetAttached(DWORD model, BOOL attached) = 0;
    // Simulates a press of a button (key = FALSE, id = button index) or keypad key (key = TRUE, id = device key id)
    // of the active profile: stage up/down and stage records change the sensitivity, profile switches the active
    // profile, launch records ask for their application; each raises its event. S_FALSE: the record does nothing
    // the simulation models.
    virtual HRESULT STDMETHODCALLTYPE Press(DWORD model, BOOL key, DWORD id) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBattery(DWORD level, DWORD chargingState) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDockReady(BOOL ready) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetLinkDelay(DWORD milliseconds) = 0;
    virtual HRESULT STDMETHODCALLTYPE RaiseEvent(DWORD model, DWORD kind, DWORD a, DWORD b, LPCWSTR path) = 0;
    // count > 0: fail that many times; count < 0: always; count 0: no longer.
    virtual HRESULT STDMETHODCALLTYPE SetFailure(LPCWSTR name, LONG count) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearFailures() = 0;
    virtual HRESULT STDMETHODCALLTYPE Dump(LPWSTR* text) = 0;  // task memory
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStatePath(LPWSTR* path) = 0;  // task memory
    // The call log: one line per call the programs made on the service since the last ClearCalls or Reset, oldest
    // first, "<model> <Interface::Method>(<arguments>) = <result>" (model: wireless, dock, wired or service;
    // result: the HRESULT in hex, 0x00000001 for a change that changed nothing). Task memory.
    virtual HRESULT STDMETHODCALLTYPE GetCalls(LPWSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearCalls() = 0;
    // The damaged state files that were renamed aside instead of being overwritten, one path a line, oldest first;
    // empty when there are none. Task memory.
    virtual HRESULT STDMETHODCALLTYPE GetKeptAside(LPWSTR* text) = 0;
    // A test configuration: every model offers the adaptive-power interfaces (IApmStageList, IApmStage,
    // IApmButtonSettings), which no shipped model has. Off after Reset.
    virtual HRESULT STDMETHODCALLTYPE SetApmOffered(BOOL offered) = 0;
};

__CRT_UUID_DECL(IDevSimControl, 0xC3A1F7E2, 0x5B64, 0x4C0D, 0x9E, 0x37, 0x2A, 0x8D, 0x41, 0xB6, 0xF0, 0x96)

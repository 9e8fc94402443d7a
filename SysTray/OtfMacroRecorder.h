// OtfMacroRecorder: the tray's on-the-fly macro recorder. While the mouse records a macro, raw keyboard and mouse
// input of the whole session reaches the tray's hidden window, and the recorder turns it into device macro events:
// keys (make code and raw-input key flags, so left and right modifiers stay apart), single mouse-button transitions
// (raw-input button flag and data), and before every event but the first the time since the previous one.
// One recording at a time, which belongs to the device that started it: from its start until it is completed,
// cancelled or reset, also after its capture ended while the device waits for the key to put it on.
// User-interface thread only.
#pragma once
#include "model/service/DeviceService.h"

#include <windows.h>

#include <vector>

// The recorder's events in recording order.
class CDelayTimer {
public:
    virtual ~CDelayTimer() = default;

    void Add(DeviceMacroEvent event) { m_events.push_back(event); }
    void Clear() { m_events.clear(); }
    bool IsEmpty() const { return m_events.empty(); }
    const DeviceMacroEvent* Last() const { return m_events.empty() ? nullptr : &m_events.back(); }
    const std::vector<DeviceMacroEvent>& Events() const { return m_events; }

private:
    std::vector<DeviceMacroEvent> m_events;
};

class OtfMacroRecorder {
public:
    static constexpr DWORD kMaxDelay = 0xFFFFFF;  // ms; a longer pause is recorded as this

    OtfMacroRecorder() = default;
    OtfMacroRecorder(const OtfMacroRecorder&) = delete;
    OtfMacroRecorder& operator=(const OtfMacroRecorder&) = delete;
    ~OtfMacroRecorder();

    // A new recording of the device productId into an empty list: keyboard and mouse raw input registered for
    // target. False, and not capturing, when the input could not be registered; the recording still belongs to the
    // device, which ends it.
    bool Start(int productId, HWND target, DWORD now);
    // The input stops reaching the recorder; the events and the recording's device stay.
    void StopCapture();
    // Stops capturing, empties the list and ends the recording.
    void Reset();
    void Clear() { m_events.Clear(); }

    // A raw-input report (WM_INPUT), read and recorded at the current tick while recording.
    void RecordRawInput(HRAWINPUT input);
    // What a report does at tick now, while recording: a key (not its auto-repeat) or one button transition is
    // appended after its pause; wheel turns, movement, several buttons at once and other devices are dropped.
    void RecordRawInput(const RAWINPUT& input, DWORD now);
    // A pause of the time since the last event (at most kMaxDelay) when the list is not empty; now becomes the
    // last tick in both cases.
    void AddDelayEvent(DWORD now);

    // Capturing input.
    bool IsRecording() const { return m_recording; }
    // A recording is in progress, and of which device (0 while none is).
    bool IsInProgress() const { return m_productId != 0; }
    int GetProductId() const { return m_productId; }
    bool BelongsTo(int productId) const { return m_productId != 0 && m_productId == productId; }
    const std::vector<DeviceMacroEvent>& Events() const { return m_events.Events(); }

private:
    void RecordKey(const RAWKEYBOARD& key, DWORD now);
    void RecordMouse(const RAWMOUSE& mouse, DWORD now);
    bool IsAutoRepeat(const RAWKEYBOARD& key) const;

    bool m_recording = false;
    int m_productId = 0;  // the device whose recording is in progress
    CDelayTimer m_events;
    DWORD m_lastTick = 0;
    HWND m_target = nullptr;  // the window the input is registered for while capturing
};

#pragma once
// IGenDevice: the configuration program's view of the attached mouse. The application holds exactly one while it
// runs (CreateDeviceObject): the model picker, which forwards to the CMouse of the attached model, or the null
// device when no supported mouse can be read.
//
// Contract of every operation:
// - Failures and refusals are false, 0 or null; nothing is thrown, reported in words or retried.
// - One operation at a time: while a write runs on the device worker, reads, writes and the short operations
//   (ready, profile count, import, export, has) are refused.
// - Sync(config, SYNC_WRITE, flags) prepares the write on the calling thread (profiles and named targets created
//   on the device, their ids stored in config), hands a copy of config to the worker and returns true once the
//   worker runs; a preparation that fails is a refusal (false, nothing handed over). The worker's own result is
//   kept until TakeWriteOutcome takes it. config is not touched by the worker, so only the thread that edits the
//   configuration may call Sync.
// - Sync(config, SYNC_READ, flags) reads now, on the calling thread, and returns the read's result.
#include "model/device/DeviceCodes.h"
#include "platform/CString.h"

#include <windows.h>

class IMouseConfig;
class IMouseProfile;
class CMacro;
class CProgressMessenger;

// The result of the last write handed to the worker, once the worker has written.
enum class WriteOutcome {
    None,
    Succeeded,
    Failed
};

class IGenDevice {
public:
    virtual ~IGenDevice() = default;

    // The first read of the program is a full read (the profile list is rebuilt); later reads are short.
    virtual bool ReadConfig(IMouseConfig* config) = 0;
    virtual void Cleanup() = 0;
    virtual bool IsBusy() = 0;
    virtual bool ImportMacro(const wchar_t* path, IMouseConfig* config) = 0;
    virtual bool ExportMacro(const wchar_t* path, CMacro* macro) = 0;
    virtual bool HasMacro(CMacro* macro) = 0;
    virtual bool ImportProfile(const wchar_t* path, IMouseConfig* config) = 0;
    virtual bool ExportProfile(const wchar_t* path, IMouseProfile* profile) = 0;
    virtual bool HasProfile(IMouseProfile* profile) = 0;
    virtual bool Sync(IMouseConfig* config, int direction, SyncFlags flags) = 0;
    virtual bool IsConnected() = 0;
    virtual bool GetFirmwareVersion(CString& out) = 0;
    virtual bool GetSecondVersion(CString& out) = 0;
    virtual bool IsReady() = 0;
    virtual uint32_t GetProductId() = 0;
    virtual const wchar_t* GetModelName() = 0;
    virtual int GetDeviceProfileCount() = 0;
    virtual void AddObserver(HWND window) = 0;
    virtual void RemoveObserver(HWND window) = 0;
    virtual CProgressMessenger* GetMessenger() = 0;
    // The outcome of the last handed-over write, once; None while it runs or when it was taken already. A device
    // object that never writes answers None.
    virtual WriteOutcome TakeWriteOutcome() { return WriteOutcome::None; }
};

#pragma once
// CAttachedMouse: the mouse the main window configures: the configuration, the application's device object (its
// field, read on every use so that the current device object is used), the attached model and the service
// threads that talk to the device beside the window (status, lighting, write-all) with the device mutex they
// share. Window thread only, but for the threads' own state.
#include <windows.h>

#include <memory>

#include "MirtApp/MainWindowPages.h"
#include "model/device/ServiceThreadContext.h"

class IGenDevice;
class IMouseConfig;
class IMouseProfile;

class CAttachedMouse {
public:
    CAttachedMouse(IGenDevice** device, IMouseConfig* config);
    // Waits (bounded) for a write handed to the device layer to finish, then for the service threads.
    ~CAttachedMouse();
    CAttachedMouse(const CAttachedMouse&) = delete;
    CAttachedMouse& operator=(const CAttachedMouse&) = delete;

    IMouseConfig& Config() const { return *m_config; }
    // The application's current device object; null when there is none.
    IGenDevice* Device() const { return *m_device; }
    // MODEL_BIT_NONE until a device is read; then MODEL_BIT_WIRELESS, MODEL_BIT_DOCK or MODEL_BIT_WIRED.
    int ModelBit() const { return m_modelBit; }
    CServiceThreadContext& ServiceThreads() { return *m_serviceThreads; }

    // The service threads report to that window (write-all ready, status read); null: to nobody.
    void ReportTo(HWND window);
    // Reads the device's keys and lights into the configuration under the device mutex, and takes its model;
    // false when the read failed (the model is taken all the same).
    bool ReadDevice(IGenDevice& device);
    // Reads the whole configuration of another model that was attached, and takes its model; false (nothing
    // taken) when the read failed.
    bool ReadChangedModel(IGenDevice& device);
    // The configuration's current profile is its first when it has none.
    void EnsureCurrentProfile();
    // The profile's defaults, with the model's default polling rate.
    void RestoreDefaults(IMouseProfile& profile);

private:
    void TakeModel(IGenDevice& device);

    IGenDevice** m_device;   // the application's field; not owned
    IMouseConfig* m_config;  // not owned
    int m_modelBit = MODEL_BIT_NONE;
    std::unique_ptr<CServiceThreadContext> m_serviceThreads;
};

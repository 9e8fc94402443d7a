#pragma once
// Creating the device service the way every operation of both programs does: a fresh instance on the calling
// thread (COM initialised there), released before the operation returns.
#include "model/service/DeviceService.h"
#include "platform/ComPtr.h"

[[nodiscard]] inline HRESULT CreateDeviceService(ComPtr<IDeviceService>& service)
{
    return CoCreateInstance(CLSID_DeviceService, nullptr, kDeviceServiceContext, __uuidof(IDeviceService),
                            service.GetVoidAddress());
}

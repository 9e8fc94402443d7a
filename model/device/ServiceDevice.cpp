/*
 * Asks a new service instance for its devices by index and returns the first with the wanted
 * product id, passing over a device whose info cannot be read.
 */
#include "model/device/ServiceDevice.h"

#include "model/service/DeviceServiceClient.h"
#include "platform/TaskMem.h"

ComPtr<IDevice> FindServiceDevice(uint32_t productId)
{
    ComPtr<IDeviceService> service;
    if (FAILED(CreateDeviceService(service)))
        return {};
    ComPtr<IDevice> device;
    for (DWORD index = 0; SUCCEEDED(service->GetDevice(index, device.GetAddressOf())) && device; ++index) {
        DeviceInfo info{};
        if (FAILED(device->GetInfo(&info)))
            continue;
        // Owns the string, so that every pass frees it.
        CTaskMem<wchar_t> text(info.text);  // not read
        if (info.productId == productId)
            return device;
    }
    return {};
}

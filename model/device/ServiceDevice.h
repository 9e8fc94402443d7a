#pragma once
// The device-service lookups of the main window's service threads, which talk to the service directly rather than
// through the device layer. COM must be initialised on the calling thread.
#include "model/service/DeviceService.h"
#include "platform/ComPtr.h"

#include <cstdint>

// The attached device with this USB product id, from a fresh service instance that is released before the call
// returns (the device keeps what it needs); empty when the service cannot be created or no such device is
// attached. Enumeration stops at the first device the service fails to give.
ComPtr<IDevice> FindServiceDevice(uint32_t productId);

/*
 * Asks the charging dock for its firmware version repeatedly, giving up at once when the device or
 * its version interface cannot be had.
 */
#include "MirtApp/DockStartupRead.h"

#include "model/device/ServiceDevice.h"
#include "model/service/DeviceTable.h"

bool WaitForDockFirmware(HANDLE stop)
{
    ComPtr<IDevice> dock = FindServiceDevice(DeviceTable::kChargingDockProductId);
    if (!dock)
        return false;
    for (;;) {
        ComPtr<IFirmwareVersion> firmware;
        if (FAILED(dock.As(firmware)) || !firmware)
            return false;
        BYTE major = 0, minor = 0, third = 0, fourth = 0;
        if (SUCCEEDED(firmware->GetVersion(&major, &minor, &third, &fourth)) && (major != 0 || minor != 0))
            return true;
        // This wait is both the pause between polls and the stop test, so a stop cuts the pause
        // short.
        if (WaitForSingleObject(stop, 100) == WAIT_OBJECT_0)
            return false;
    }
}

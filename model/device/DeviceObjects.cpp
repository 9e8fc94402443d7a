/*
 * Owns the program's single device object and hands out a plain pointer to it. The first
 * configuration read decides between the model picker and the null device, so config is already
 * filled when the slot is set.
 */
#include "model/device/DeviceObjects.h"

#include "model/device/ModelTable.h"
#include "model/device/NullMouse.h"

#include <memory>

namespace {

std::unique_ptr<IGenDevice> g_deviceObject;

}  // namespace

void CreateDeviceObject(IGenDevice*& slot, ModelChangeCallback callback, void* context, IMouseConfig* config)
{
    auto picker = std::make_unique<CMousePicker>(g_modelTable.data(), g_modelTable.size(), callback, context);
    if (picker->ReadConfig(config)) {
        g_deviceObject = std::move(picker);
    } else {
        picker.reset();
        auto null = std::make_unique<CNullMouse>();
        (void)null->ReadConfig(config);
        g_deviceObject = std::move(null);
    }
    slot = g_deviceObject.get();
}

bool ReleaseDeviceObjects()
{
    // A write still running after the limit keeps its device object: the process exit takes it.
    auto* picker = dynamic_cast<CMousePicker*>(g_deviceObject.get());
    // The null device fails the cast and is deleted without waiting.
    if (picker && !picker->WaitForWrites(CBaseDevice::kWorkerEndWaitMs)) {
        (void)g_deviceObject.release();
        return false;
    }
    g_deviceObject.reset();
    return true;
}

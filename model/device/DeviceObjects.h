#pragma once
// The one device object of the configuration program: chosen at start-up, held here until exit.
#include "model/device/MousePicker.h"

class IMouseConfig;

// A model picker over the model table, when its first read fills config from an attached supported mouse;
// otherwise the null device with its defaults. slot receives the object, which stays owned here. callback and
// context are the application's, told of every new CMouse.
void CreateDeviceObject(IGenDevice*& slot, ModelChangeCallback callback, void* context, IMouseConfig* config);
// Deletes the object CreateDeviceObject made (the picker its CMouse objects), once every write has ended or
// kWorkerEndWaitMs have passed; a write still running keeps the object to the process exit (false). Called once,
// at exit.
bool ReleaseDeviceObjects();

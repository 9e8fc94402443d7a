#pragma once
#include <objbase.h>

namespace devsim {

// A new control object (IDevSimControl) asked for riid.
HRESULT NewControl(REFIID riid, void** out);

}  // namespace devsim

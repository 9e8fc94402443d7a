/*
 * Asks the configuration on each call, so nothing is cached here.
 */
#include "MirtApp/pages/PageHost.h"

#include "model/IMouseConfig.h"

IMouseProfile* IPageHost::CurrentProfile() const
{
    return Config().GetCurrentProfile();
}

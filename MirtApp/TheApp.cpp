// The configuration program's program-wide objects: the application object, which the platform's wWinMain runs,
// and the splash it may show once.
#include "MirtApp/MirtAppApp.h"
#include "MirtApp/popups/SorlaSplashScreenDialog.h"

CSorlaSplashScreenDialog g_splashScreen;
CMirtAppApp theApp;

// The entry of a GUI program (linked with -municode -mwindows): hands over to the application object.
#include "platform/WinApp.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand)
{
    return AfxWinMain(instance, commandLine, showCommand);
}

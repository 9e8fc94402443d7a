// CMirtAppApp: the configuration program's application object. Its InitInstance is the whole run: the
// single-instance test, the program folder, language and registry, the tray program, the configuration and the
// device object, the start-up read (behind the splash for the charging dock), the main window, and the shut-down.
// It always returns FALSE, so no message loop of the application's own runs.
#pragma once

#include "MirtApp/SingleInstance.h"
#include "gui/GUIItems.h"
#include "platform/WinApp.h"

#include <memory>

class CStartupRead;
class CTrayStart;
class CLayoutPreload;
class CMouse;
class CMirtConfig;
class IGenDevice;
class IMouseConfig;

class CMirtAppApp : public CWinApp {
public:
    CMirtAppApp();
    ~CMirtAppApp() override;

    BOOL InitInstance() override;

    IGenDevice* m_pDevice = nullptr;              // held by the device layer; the main window gets its address
    IMouseConfig* m_pMainWindowConfig = nullptr;  // what the main window is given
    IMouseConfig* m_pStartupConfig = nullptr;     // what the start-up read fills
    CGUIItems m_languageItems;                    // the items of "Language.xml"; owns the language tables

private:
    // Told of every new CMouse of the device layer: the main window, when there is one, reads the new model on
    // its own thread (a posted message). Runs on the thread that called the device layer.
    static void OnModelChange(CMouse* mouse, void* context);

    void PrepareProgramFolderAndLanguage();
    // Without a mouse the program says so and ends.
    void ShowNoMouse();
    // The start-up read (the dock's behind the splash); false when the program is to end without its main window.
    bool ReadDeviceAtStartup();
    void RunMainWindow();
    // False when a start-up thread still runs and what it uses must stay as it is.
    bool StopStartupRead();
    void ShutDown(std::unique_ptr<CMirtConfig> config);

    std::unique_ptr<CStartupRead> m_startupRead;
    std::unique_ptr<CLayoutPreload> m_preload;  // the first screen's pictures and fonts, read while start-up goes on
    std::unique_ptr<CTrayStart> m_trayStart;    // the tray program being started, when the registry key is there
    CSingleInstance m_instance;                 // held until the application object goes, at the process exit
};

#include "MirtApp/MirtAppApp.h"

#include "MirtApp/AppRegistry.h"
#include "MirtApp/DeviceStartup.h"
#include "MirtApp/DockStartupRead.h"
#include "MirtApp/MainWindowPages.h"
#include "MirtApp/MirtAppDlg.h"
#include "MirtApp/popups/MirtWarningDlg.h"
#include "MirtApp/Resource.h"
#include "MirtApp/popups/SorlaSplashScreenDialog.h"
#include "MirtApp/TrayLauncher.h"
#include "gui/base/AppDir.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/LanguageTables.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/layout/LayoutPreload.h"
#include "gui/base/ProgressMessenger.h"
#include "gui/widgets/ListPanel.h"
#include "model/MirtConfig.h"
#include "model/device/DeviceObjects.h"
#include "model/device/Mouse.h"
#include "model/device/ServiceThreadContext.h"
#include "platform/Log.h"

#include <objbase.h>

namespace {

void ChooseLanguageTable(int languageId)
{
    auto found = g_languageTables.find(languageId);
    if (found == g_languageTables.end())
        found = g_languageTables.find(0);
    g_pLangTable = found == g_languageTables.end() ? nullptr : found->second;
}

}  // namespace

CMirtAppApp::CMirtAppApp() : CWinApp(L"VeskDravConfig")
{
}

CMirtAppApp::~CMirtAppApp() = default;

void CMirtAppApp::OnModelChange(CMouse* mouse, void* context)
{
    // m_pMainWnd is set on the window's thread before the window runs; during its run the device layer is
    // called only from that thread, so this reads it there.
    if (auto* app = static_cast<CMirtAppApp*>(context))
        PostModelChange(mouse, app->m_pMainWnd);
}

void CMirtAppApp::PrepareProgramFolderAndLanguage()
{
    SetCurrentDirectoryW(g_szAppDir);
    BuildLanguageIdMap();
    BuildGuiVocabulary();
    LoadLayoutXml(&m_languageItems, L"Language.xml", nullptr, false);

    AppRegistrySettings settings = ReadAppRegistry();
    if (settings.keyAvailable) {
        // An empty or unusable folder leaves the program folder current.
        if (!settings.installDir.empty())
            SetCurrentDirectoryW(settings.installDir.c_str());
        m_trayStart = std::make_unique<CTrayStart>(TrayProgramPath(settings.installDir, g_szAppDir));
    }
    ChooseLanguageTable(settings.languageId);
    g_nDropdownTemplateId = IDD_EMPTY_POPUP;
    g_nListPanelTemplateId = IDD_EMPTY_POPUP;
}

BOOL CMirtAppApp::InitInstance()
{
    if (m_instance.Check() != InstanceCheck::First)
        return FALSE;
    // The first screen's pictures and fonts are read from here on, on a thread of their own. Reading them needs no
    // display, so they come while the display is set up (the class's icon is the process's first use of it).
    SetAppDirFromModule();
    m_preload = std::make_unique<CLayoutPreload>(FirstScreenLayouts());
    if (!RegisterSingleInstanceClass(m_hInstance, IDR_MAINFRAME))
        return FALSE;

    // No common control is registered here: each is where its first window is made (EnsureCommonControls), so
    // comctl32.dll loads only once one is needed, after the main window shows.
    CWinApp::InitInstance();
    AfxEnableControlContainer();
    SetRegistryKey(L"Local AppWizard-Generated Applications");
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    PrepareProgramFolderAndLanguage();

    auto config = std::make_unique<CMirtConfig>();
    m_pStartupConfig = config.get();
    CreateDeviceObject(m_pDevice, &OnModelChange, this, m_pStartupConfig);
    if (!HasMouse(*m_pDevice))
        ShowNoMouse();
    else if (ReadDeviceAtStartup())
        RunMainWindow();
    if (!StopStartupRead()) {
        (void)config.release();
        return FALSE;
    }
    ShutDown(std::move(config));
    return FALSE;
}

void CMirtAppApp::ShowNoMouse()
{
    // The popup alone: a main window behind it would stand there with nothing to show.
    CMirtWarningDlg popup(nullptr, L"NoMousePopup.xml");
    (void)popup.DoModal();
}

bool CMirtAppApp::ReadDeviceAtStartup()
{
    m_startupRead = std::make_unique<CStartupRead>(*m_pDevice, *m_pStartupConfig);
    if (!m_startupRead->Start([] { g_splashScreen.CloseSplashWhenVisible(); }))
        return false;
    if (m_startupRead->IsDock())
        g_splashScreen.DoModal();
    // Closed by the user before the dock was read: the program ends without its main window.
    return m_startupRead->Finished();
}

void CMirtAppApp::RunMainWindow()
{
    m_pMainWindowConfig = m_pStartupConfig;
    try {
        CMirtAppDlg dialog(&m_pDevice, m_pMainWindowConfig);
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
    } catch (...) {
        m_pMainWnd = nullptr;
        LogMessage(L"The main window ended with an exception");
    }
}

bool CMirtAppApp::StopStartupRead()
{
    // A thread still inside a device call after the wait keeps what it uses, and the process exit takes it down.
    if (!m_startupRead || m_startupRead->Stop(CDockStartupRead::kStopWaitMs))
        return true;
    // Still inside the device layer: the device and the configuration stay, and so does the object, whose
    // destructor would wait once more.
    LogMessage(L"A start-up thread did not end; leaving its objects to the process exit");
    (void)m_startupRead.release();
    return false;
}

void CMirtAppApp::ShutDown(std::unique_ptr<CMirtConfig> config)
{
    m_trayStart.reset();
    m_preload.reset();
    m_startupRead.reset();
    EndLoadProgress();
    // A service thread or a write that did not end keeps the device objects and the configuration it uses.
    const bool ended = !CServiceThreadContext::AnyLeftRunning() && ReleaseDeviceObjects();
    if (!ended) {
        LogMessage(L"A thread still used the device; leaving it to the process exit");
        (void)config.release();
    }
    m_pDevice = nullptr;
    config.reset();
    m_pStartupConfig = m_pMainWindowConfig = nullptr;
    CoUninitialize();
}

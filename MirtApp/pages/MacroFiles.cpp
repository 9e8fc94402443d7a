#include "MirtApp/pages/MacroFiles.h"

#include "MirtApp/pages/DataFileDialog.h"
#include "MirtApp/pages/PageHost.h"
#include "model/Macro.h"
#include "model/device/IGenDevice.h"

namespace {
constexpr const wchar_t* kExportWarningPopup = L"ExportMacroWarningPopup.xml";
}  // namespace

bool CMacroFiles::Import()
{
    IGenDevice* device = m_host.Device();
    if (device == nullptr)
        return false;
    const std::optional<CString> path = ChooseFileToOpen(m_host.Window(), kMacroFiles);
    // A damaged or foreign file is refused by the device layer and changes nothing.
    return path && device->ImportMacro(path->GetString(), &m_host.Config());
}

void CMacroFiles::Export(CMacro& macro)
{
    IGenDevice* device = m_host.Device();
    if (device == nullptr)
        return;
    // The device writes the file from what it holds: a macro not yet applied cannot be exported.
    if (!device->HasMacro(&macro)) {
        CString message;
        message.Format(L": %s", macro.GetName());
        (void)m_host.ShowWarning(kExportWarningPopup, message.GetString());
        return;
    }
    if (const std::optional<CString> path = ChooseFileToSave(m_host.Window(), kMacroFiles, macro.GetName()))
        (void)device->ExportMacro(path->GetString(), &macro);
}

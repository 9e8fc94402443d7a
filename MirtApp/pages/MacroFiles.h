#pragma once
// CMacroFiles: a macro written to, and read from, a macro file of the user's choice through the device layer.
class CMacro;
class IPageHost;

class CMacroFiles {
public:
    explicit CMacroFiles(IPageHost& host) : m_host(host) {}

    // Asks for a file and adds its macro to the configuration; false when none was chosen or the file was refused.
    bool Import();
    // Asks where and writes the macro there; a macro the device does not hold yet gets the warning instead.
    void Export(CMacro& macro);

private:
    IPageHost& m_host;
};

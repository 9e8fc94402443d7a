#include "DeviceTestSupport.h"

#include "model/Macro.h"
#include "model/device/Mouse.h"
#include "model/device/ServiceAccess.h"

namespace {

class ImportExport : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        AttachOnly({Model::WirelessMouse});
        ASSERT_TRUE(ReadFully(m_mouse, m_config));
    }
    void TearDown() override
    {
        // Names are noted before any file exists, so some deletions find nothing; their result is
        // ignored.
        for (const std::wstring& f : m_files)
            DeleteFileW(f.c_str());
        DeviceTest::TearDown();
    }
    std::wstring File(const wchar_t* name)
    {
        m_files.push_back(TempFile(name));
        // Returned by value, because the next push_back may move the stored strings.
        return m_files.back();
    }
    DWORD DeviceMacroCount()
    {
        ComPtr<IMacroCollection> macros;
        ComPtr<IDevice> device = Device(Model::WirelessMouse);
        // A missing device or macro feature counts as zero macros.
        if (!device || !GetFeature(device.Get(), macros))
            return 0;
        DWORD n = 0;
        // Indices rise until GetMacro fails. With two macros, calls 0 and 1 succeed, call 2 fails
        // and n is 2.
        for (ComPtr<IDeviceMacro> m; SUCCEEDED(macros->GetMacro(n, m.GetAddressOf()));)
            ++n;
        return n;
    }

    CMouse m_mouse{Row(Model::WirelessMouse)};
    CMirtConfig m_config;
    std::vector<std::wstring> m_files;
};

TEST_F(ImportExport, AnExportedProfileImportsAsANewProfileWithItsSettings)
{
    IMouseProfile* p0 = m_config.GetProfile(0);
    m_config.SetStageDpi(2, 2500, p0);
    ASSERT_TRUE(m_config.SetButtonAssignment(4, MakeRecord(BF_DOUBLE_CLICK), p0));
    // The edits have to be on the device before the export, since the imported copy is checked for
    // exactly this stage value and button.
    ASSERT_TRUE(WriteAndWait(m_mouse, m_config, SYNC_WRITE_ALL));
    EXPECT_TRUE(m_mouse.HasProfile(p0));

    const std::wstring path = File(L"profile.tkp");
    ASSERT_TRUE(m_mouse.ExportProfile(path.c_str(), p0));
    const uint32_t before = m_config.GetProfileCount();
    ASSERT_TRUE(m_mouse.ImportProfile(path.c_str(), &m_config));
    ASSERT_EQ(m_config.GetProfileCount(), before + 1);
    // An import appends, so the old count is the index of the new profile: with five profiles
    // before, it is at index 5.
    IMouseProfile* imported = m_config.GetProfile(before);
    EXPECT_EQ(imported->GetName(), p0->GetName()) << "names are not tested on import";
    EXPECT_FALSE(IdOf(imported).IsZero());
    // The copy gets an id of its own; with a shared id the two profiles could not be told apart by
    // id.
    EXPECT_NE(IdOf(imported), IdOf(p0));
    EXPECT_EQ(m_config.GetStageDpi(2, imported), 2500u);
    AssignmentRecord rec;
    m_config.GetButtonAssignment(rec, 4, imported);
    EXPECT_EQ(rec.function, BF_DOUBLE_CLICK);
    EXPECT_EQ(ProfileCount(Model::WirelessMouse), before + 1);
}

TEST_F(ImportExport, AProfileOrMacroTheDeviceDoesNotKnowIsNotExported)
{
    // Both exist only in the configuration. No write follows, so the device has never been told of
    // them.
    IMouseProfile* added = m_config.AddProfile(L"Only Here");
    CMacro* macro = m_config.AddMacro(L"Only Here");
    EXPECT_FALSE(m_mouse.HasProfile(added));
    EXPECT_FALSE(m_mouse.ExportProfile(File(L"none.tkp").c_str(), added));
    EXPECT_FALSE(m_mouse.HasMacro(macro));
    EXPECT_FALSE(m_mouse.ExportMacro(File(L"none.tkm").c_str(), macro));
    EXPECT_FALSE(m_mouse.ImportProfile(File(L"missing.tkp").c_str(), &m_config));
    EXPECT_FALSE(m_mouse.ImportMacro(File(L"missing.tkm").c_str(), &m_config));
}

TEST_F(ImportExport, MacroExportAndImport)
{
    CMacro* macro = m_config.AddMacro(L"Combo");
    // Key events on both sides of a delay, so the comparison after the import covers both kinds of
    // event and their order.
    const MacroEventList events = {
        {MACROEVENT_KEY, 0x1D, 0xFF}, {MACROEVENT_DELAY, 25, 0}, {MACROEVENT_KEY, 0x1D, 0x01}};
    macro->GetEvents() = events;
    ASSERT_TRUE(WriteAndWait(m_mouse, m_config, SYNC_WRITE_ALL));
    ASSERT_TRUE(m_mouse.HasMacro(macro));
    const std::wstring path = File(L"combo.tkm");
    ASSERT_TRUE(m_mouse.ExportMacro(path.c_str(), macro));

    // The name is taken: the import fails and adds nothing anywhere, however often it is tried (the device holds
    // only so many macros).
    const DWORD onDevice = DeviceMacroCount();
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_FALSE(m_mouse.ImportMacro(path.c_str(), &m_config));
    EXPECT_EQ(DeviceMacroCount(), onDevice);
    EXPECT_EQ(m_config.GetMacroCount(), 1u);

    // This frees the name in the configuration only. Nothing is written before the import, so the
    // name that blocked the earlier attempts was the one in the configuration.
    m_config.DeleteMacro(macro);
    ASSERT_TRUE(m_mouse.ImportMacro(path.c_str(), &m_config));
    CMacro* imported = m_config.FindMacroByName(L"Combo");
    ASSERT_NE(imported, nullptr);
    EXPECT_FALSE(imported->GetId().IsZero());
    EXPECT_EQ(imported->GetEvents(), events);
    EXPECT_EQ(imported->GetFilePath(), path.c_str());
}

// The service accepted the file, and a later read of what it holds fails: the import adds nothing, neither to the
// configuration nor to the device.
TEST_F(ImportExport, AnImportThatFailsHalfWayAddsNothing)
{
    IMouseProfile* p0 = m_config.GetProfile(0);
    CMacro* macro = m_config.AddMacro(L"Half");
    macro->GetEvents() = {{MACROEVENT_DELAY, 10, 0}};
    ASSERT_TRUE(WriteAndWait(m_mouse, m_config, SYNC_WRITE_ALL));
    const std::wstring profilePath = File(L"half.tkp");
    const std::wstring macroPath = File(L"half.tkm");
    ASSERT_TRUE(m_mouse.ExportProfile(profilePath.c_str(), p0));
    ASSERT_TRUE(m_mouse.ExportMacro(macroPath.c_str(), macro));
    m_config.DeleteMacro(macro);
    ASSERT_TRUE(WriteAndWait(m_mouse, m_config, SYNC_WRITE_ALL));

    struct Case {
        const wchar_t* failing;
        bool profile;
    };
    // Every read after the service's own import, of both imports.
    constexpr Case cases[] = {
        {L"IDeviceProfile::GetName", true},         {L"IDeviceProfile::GetId", true},
        {L"IDpiSettings::GetStageCount", true},     {L"IButtonAssignments::GetAssignments", true},
        {L"IKeyAssignments::GetAssignments", true}, {L"GetColor", true},
        {L"IDeviceMacro::GetName", false},          {L"IDeviceMacro::GetId", false},
        {L"IDeviceMacro::GetEvents", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        const uint32_t profiles = m_config.GetProfileCount();
        const DWORD deviceProfiles = ProfileCount(Model::WirelessMouse);
        const uint32_t macros = m_config.GetMacroCount();
        const DWORD deviceMacros = DeviceMacroCount();
        Fail(c.failing, 1);  // once: the undo that follows may use the same call
        if (c.profile)
            EXPECT_FALSE(m_mouse.ImportProfile(profilePath.c_str(), &m_config));
        else
            EXPECT_FALSE(m_mouse.ImportMacro(macroPath.c_str(), &m_config));
        m_control->ClearFailures();
        EXPECT_EQ(m_config.GetProfileCount(), profiles);
        EXPECT_EQ(ProfileCount(Model::WirelessMouse), deviceProfiles);
        EXPECT_EQ(m_config.GetMacroCount(), macros);
        EXPECT_EQ(DeviceMacroCount(), deviceMacros);
    }
    // Nothing was left behind: the next imports are taken, and the device and the configuration agree.
    ASSERT_TRUE(m_mouse.ImportProfile(profilePath.c_str(), &m_config));
    ASSERT_TRUE(m_mouse.ImportMacro(macroPath.c_str(), &m_config));
    EXPECT_EQ(ProfileCount(Model::WirelessMouse), m_config.GetProfileCount());
    EXPECT_EQ(DeviceMacroCount(), m_config.GetMacroCount());
}

}  // namespace

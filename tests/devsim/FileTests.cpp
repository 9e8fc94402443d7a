// Profile and macro files: an export imports back as a new object with the same content; damaged, truncated,
// oversized, foreign or out-of-range files are refused and change nothing.
#include "DevSimTestSupport.h"
#include "devsim/SimCodec.h"
#include <fstream>
#include <array>
#include <functional>

namespace {

// Profiles and macros are exported to one temporary file, imported back and compared. The damage
// tests make bad files in two ways: by altering the bytes of a good file, or by putting a wrong
// value into a state and encoding it with the simulator's own codec, so that only the content is
// at fault. After each refused import the dump of the simulated world must equal the one taken
// before. Each damage test ends by importing an undamaged file, which shows that the refusals came
// from the damage.
DeviceMacroEvent MacroEvent(DWORD kind, WORD code, WORD flags)
{
    DeviceMacroEvent e{};
    e.kind = kind;
    e.code = code;
    e.flags = flags;
    return e;
}

// Reads the file unchanged, without newline translation or skipped white space. A file that cannot
// be opened gives an empty vector, so callers check for that.
std::vector<uint8_t> ReadBytes(const std::wstring& path)
{
    std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::wstring& path, const std::vector<uint8_t>& bytes)
{
    // Truncates first, so a short case keeps no tail of a longer file written before it.
    std::ofstream out(std::string(path.begin(), path.end()), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class FileTest : public DevSimTest {
protected:
    void SetUp() override
    {
        DevSimTest::SetUp();
        // The process id keeps test processes that run at the same time from sharing a file.
        m_path = TempPath(L"vesk-devsim-file-" + std::to_wstring(GetCurrentProcessId()) + L".tkp");
    }
    // Runs after a failed assertion too, so the file does not stay behind.
    void TearDown() override { DeleteFileW(m_path.c_str()); }

    // Returns the text that m_control gives for the simulated state, or an empty string on
    // failure. The text is copied before the guard frees it.
    std::wstring Dump()
    {
        CTaskMem<wchar_t> text;
        return SUCCEEDED(m_control->Dump(text.GetAddressOf())) ? text.Get() : L"";
    }

    std::wstring m_path;
};

TEST_F(FileTest, AnExportedProfileImportsAsANewProfileWithTheSameSettings)
{
    ComPtr<IDeviceProfile> source = Profile(1);
    ASSERT_HRESULT_SUCCEEDED(source->SetName(L"Sniper"));
    // The property is passed as the whole 128-character buffer, and sizeof gives its size in
    // bytes, not in characters.
    wchar_t application[128] = L"aim.exe";
    ComPtr<IProfileProperties> properties = ProfileFeature<IProfileProperties>(1);
    ASSERT_HRESULT_SUCCEEDED(properties->SetProperty(PROFILE_PROP_APPLICATION, application, 0, sizeof application, 0));
    const DpiPair stages[] = {{400, 400}, {800, 800}};
    ASSERT_HRESULT_SUCCEEDED(ProfileFeature<IDpiSettings>(1)->SetStages(2, stages));
    DeviceAssignment key{1, 0x02, kAssignKey};
    SetAssignmentDword(key, 12, 0x2C);
    ASSERT_HRESULT_SUCCEEDED(ProfileFeature<IKeyAssignments>(1)->SetAssignments(1, &key));
    ASSERT_HRESULT_SUCCEEDED(source->Export(m_path.c_str()));

    ComPtr<IDeviceProfile> imported;
    ASSERT_HRESULT_SUCCEEDED(Profiles()->ImportProfile(m_path.c_str(), imported.GetAddressOf()));
    // The import must be a new profile with an id of its own, placed after the five existing ones,
    // at index 5.
    EXPECT_FALSE(IsEqualGUID(IdOf(imported.Get()), IdOf(source.Get())));
    EXPECT_TRUE(IsEqualGUID(IdOf(imported.Get()), IdOf(Profile(5).Get())));
    EXPECT_EQ(NameOf(imported.Get()), L"Sniper");

    // The import's settings, through the dump of both profiles without their ids and indexes.
    const std::wstring dump = Dump();
    // Finds the row that begins with the given index, then the name in it, and cuts from the name
    // to the next line indented by four spaces. What stands before the name is left out, as it
    // must differ.
    auto section = [&](const std::wstring& from) {
        const size_t start = dump.find(L"\"Sniper\"", dump.find(from));
        return dump.substr(start, dump.find(L"\n    ", start) - start);
    };
    EXPECT_EQ(section(L"    1 "), section(L"    5 "));

    // Repeats the round trip for a macro and overwrites the same file.
    ComPtr<IDeviceMacro> macro;
    ASSERT_HRESULT_SUCCEEDED(DeviceFeature<IMacroCollection>()->CreateMacro(macro.GetAddressOf()));
    ASSERT_HRESULT_SUCCEEDED(macro->SetName(L"Burst"));
    // The second value is the number of events and must match those that follow.
    DeviceMacroEvents events{0, 1, {MacroEvent(kMacroKey, 0x39, kMacroKeyUp)}};
    ASSERT_HRESULT_SUCCEEDED(macro->SetEvents(&events));
    ASSERT_HRESULT_SUCCEEDED(macro->Export(m_path.c_str()));
    ComPtr<IDeviceMacro> back;
    ASSERT_HRESULT_SUCCEEDED(DeviceFeature<IMacroCollection>()->ImportMacro(m_path.c_str(), back.GetAddressOf()));
    CTaskMem<wchar_t> name;
    CTaskMem<DeviceMacroEvents> read;
    ASSERT_HRESULT_SUCCEEDED(back->GetName(name.GetAddressOf()));
    ASSERT_HRESULT_SUCCEEDED(back->GetEvents(read.GetAddressOf()));
    EXPECT_STREQ(name.Get(), L"Burst");
    ASSERT_EQ(read->count, 1u);
    EXPECT_EQ(read->events[0].code, 0x39);
    EXPECT_EQ(read->events[0].flags, kMacroKeyUp);
}

// One row of a damage test: make receives the bytes of a good file and returns those to write, and
// name appears in the trace of a failure.
struct DamagedFile {
    const char* name;
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>& good)> make;
};

// Gives the damage functions a valid default profile, so that each breaks one rule only.
devsim::ProfileState ValidProfile()
{
    devsim::MouseState mouse;
    return devsim::MakeDefaultProfile(mouse, 0, L"Valid");
}

std::vector<uint8_t> Profiled(const std::function<void(devsim::ProfileState&)>& damage)
{
    devsim::ProfileState p = ValidProfile();
    damage(p);
    return devsim::EncodeProfile(p);
}

TEST_F(FileTest, DamagedProfileFilesAreRefusedAndChangeNothing)
{
    // The size must equal the number of rows: an extra element would have an empty make, and
    // calling that throws.
    const std::array<DamagedFile, 14> cases = {{
        {"empty", [](auto&) { return std::vector<uint8_t>(); }},
        {"truncated to half", [](auto& g) { return std::vector<uint8_t>(g.begin(), g.begin() + g.size() / 2); }},
        {"last byte missing", [](auto& g) { return std::vector<uint8_t>(g.begin(), g.end() - 1); }},
        {"trailing bytes",
         [](auto& g) {
             auto b = g;
             b.push_back(0);
             return b;
         }},
        {"oversized",
         [](auto& g) {
             auto b = g;
             // One byte over the limit, the smallest size that must be refused for its length.
             b.resize(devsim::kMaxFileBytes + 1);
             return b;
         }},
        {"flipped payload byte",
         [](auto& g) {
             auto b = g;
             // Flips a single bit and leaves the length alone, so the file's size cannot give the
             // damage away.
             b[40] ^= 0x10;
             return b;
         }},
        {"wrong version",
         [](auto& g) {
             auto b = g;
             b[8] = 2;
             return b;
         }},
        {"foreign magic",
         [](auto& g) {
             auto b = g;
             b[0] = 'X';
             return b;
         }},
        {"a macro file",
         [](auto&) {
             // A valid file of the other kind: it must be refused for what it is, not for any
             // damage.
             return devsim::EncodeMacro({GUID{1}, L"m", {}});
         }},
        {"too many stages",
         [](auto&) {
             return Profiled([](auto& p) {
                 // Capacity and list grow together to 12, so the two agree and only the number of
                 // stages is wrong.
                 p.dpi.capacity = 12;
                 p.dpi.stages.resize(12, DpiPair{800, 800});
             });
         }},
        {"stage outside the range", [](auto&) { return Profiled([](auto& p) {
                                                    p.dpi.stages[0] = {50, 50};
                                                }); }},
        {"brightness over 100", [](auto&) { return Profiled([](auto& p) { p.leds[0].brightness = 101; }); }},
        {"name too long", [](auto&) { return Profiled([](auto& p) { p.name.assign(300, L'x'); }); }},
        {"unknown assignment type", [](auto&) { return Profiled([](auto& p) { p.buttons[0].type = 7; }); }},
    }};
    ComPtr<IDeviceProfile> source = Profile(0);
    ASSERT_HRESULT_SUCCEEDED(source->Export(m_path.c_str()));
    const std::vector<uint8_t> good = ReadBytes(m_path);
    ASSERT_FALSE(good.empty());
    // Taken once before the loop: every row must leave this same state, so a change made by one
    // row would show in the later ones too.
    const std::wstring before = Dump();
    for (const DamagedFile& row : cases) {
        SCOPED_TRACE(row.name);
        WriteBytes(m_path, row.make(good));
        ComPtr<IDeviceProfile> imported;
        EXPECT_HRESULT_FAILED(Profiles()->ImportProfile(m_path.c_str(), imported.GetAddressOf()));
        EXPECT_FALSE(imported);
        EXPECT_EQ(Dump(), before);
    }
    WriteBytes(m_path, good);
    ComPtr<IDeviceProfile> imported;
    EXPECT_HRESULT_SUCCEEDED(Profiles()->ImportProfile(m_path.c_str(), imported.GetAddressOf())) << "the good file";
}

TEST_F(FileTest, DamagedMacroFilesAreRefusedAndChangeNothing)
{
    auto macro = [](const std::function<void(devsim::MacroState&)>& damage) {
        devsim::MacroState m{GUID{5}, L"Macro", {}};
        // Gives the macro one valid event, which the rows below alter or multiply.
        m.events.push_back(MacroEvent(kMacroDelay, 10, 0));
        damage(m);
        return devsim::EncodeMacro(m);
    };
    const std::array<DamagedFile, 6> cases = {{
        {"truncated",
         [&](auto&) {
             auto b = macro([](auto&) {});
             b.resize(b.size() - 5);
             return b;
         }},
        {"a profile file", [](auto&) { return devsim::EncodeProfile(ValidProfile()); }},
        {"too many events", [&](auto&) { return macro([](auto& m) { m.events.resize(4097, m.events[0]); }); }},
        {"unknown event kind", [&](auto&) { return macro([](auto& m) { m.events[0].kind = 9; }); }},
        {"null id", [&](auto&) { return macro([](auto& m) { m.id = GUID{}; }); }},
        {"name too long", [&](auto&) { return macro([](auto& m) { m.name.assign(256, L'm'); }); }},
    }};
    const std::wstring before = Dump();
    for (const DamagedFile& row : cases) {
        SCOPED_TRACE(row.name);
        // These rows build their bytes themselves, so an empty vector is passed as the good file.
        WriteBytes(m_path, row.make({}));
        ComPtr<IDeviceMacro> imported;
        EXPECT_HRESULT_FAILED(DeviceFeature<IMacroCollection>()->ImportMacro(m_path.c_str(), imported.GetAddressOf()));
        EXPECT_EQ(Dump(), before);
    }
    WriteBytes(m_path, macro([](auto&) {}));
    ComPtr<IDeviceMacro> imported;
    EXPECT_HRESULT_SUCCEEDED(DeviceFeature<IMacroCollection>()->ImportMacro(m_path.c_str(), imported.GetAddressOf()));
}

}  // namespace

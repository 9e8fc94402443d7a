// The state file: changes appended as records and read back in order, a record cut short ignored, a damaged file
// kept aside and reported instead of overwritten, and a dump that stays one line per item whatever the names hold.
#include "DevSimTestSupport.h"
#include "devsim/SimCodec.h"
#include "devsim/StateJournal.h"
#include <fstream>

namespace {

using devsim::ChangeRecord;
using devsim::ReadStateFile;

// Checks the state file at two levels. The journal tests work on byte vectors in memory: a framed
// full state comes first, change records follow, and reading replays them up to the last good one.
// The fixture tests go through the control interface and the real file, and start the peer program
// when the file has to be read by a process that holds no state yet.
std::vector<uint8_t> Bytes(const char* text)
{
    return std::vector<uint8_t>(text, text + strlen(text));
}

// Returns a new vector made from copies of the parts, so a caller may assign the result to one of
// its own inputs.
std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The payloads take the shapes a change can have: same length, growing at the end, shrinking in
// the middle, becoming empty and starting from empty.
TEST(StateJournal, RecordsTurnEachPayloadIntoTheNext)
{
    const std::vector<std::vector<uint8_t>> payloads = {
        Bytes("profile one; profile two; macro"),
        Bytes("profile ONE; profile two; macro"),
        Bytes("profile ONE; profile two; macro; macro two"),
        Bytes("profile; macro"),
        Bytes(""),
        Bytes("from nothing"),
    };
    std::vector<uint8_t> file = devsim::FrameStatePayload(payloads[0]);
    // A record describes the step from one payload to the next, so it fits only after its
    // predecessor. Pass i reads the whole file again and replays i records.
    for (size_t i = 1; i < payloads.size(); ++i) {
        const std::vector<uint8_t> record = ChangeRecord(payloads[i - 1], payloads[i]);
        file = Concat({file, record});
        const auto content = ReadStateFile(file);
        ASSERT_TRUE(content) << i;
        EXPECT_EQ(content->payload, payloads[i]) << i;
        EXPECT_EQ(content->end, file.size()) << i;
        EXPECT_EQ(content->records, i);
    }
    // Turning "one" into "ONE" replaces 3 bytes; everything else in the record may take 20 at
    // most.
    EXPECT_LE(ChangeRecord(payloads[0], payloads[1]).size(), 20u + 3u) << "a small change is a small record";
}

TEST(StateJournal, ARecordCutShortOrDamagedEndsTheJournalAndTheStateBeforeItCounts)
{
    const std::vector<uint8_t> a = Bytes("state A"), b = Bytes("state B, longer"), c = Bytes("state C");
    // A full state A and one good record leading to B. Whatever damaged tail follows, reading must
    // end at B.
    const std::vector<uint8_t> base = Concat({devsim::FrameStatePayload(a), ChangeRecord(a, b)});
    const std::vector<uint8_t> last = ChangeRecord(b, c);
    struct Case {
        const char* what;
        std::vector<uint8_t> tail;
    };
    std::vector<Case> cases = {
        {"cut in the header", std::vector<uint8_t>(last.begin(), last.begin() + 7)},
        {"cut before the checksum", std::vector<uint8_t>(last.begin(), last.end() - 2)},
        {"zeros after a power loss", std::vector<uint8_t>(64, 0)},
        {"a wrong checksum", last},
        {"a length past the payload", last},
    };
    // These two edits address their cases by position, so a case inserted earlier in the list
    // shifts them.
    cases[3].tail[16] ^= 0x40;
    // 0x7F claims 127 kept bytes, while state B has 15.
    cases[4].tail[8] = 0x7F;  // bytes kept at the start: more than the payload has
    for (const Case& c : cases) {
        const auto content = ReadStateFile(Concat({base, c.tail}));
        ASSERT_TRUE(content) << c.what;
        EXPECT_EQ(content->payload, b) << c.what;
        EXPECT_EQ(content->end, base.size()) << c.what << ": the next record overwrites the damaged one";
    }
    // Damage in the full state leaves nothing earlier to fall back on, so there is no result at
    // all, just as for an empty file.
    std::vector<uint8_t> badBase = base;
    badBase[17] ^= 1;
    EXPECT_FALSE(ReadStateFile(badBase)) << "a damaged base is a damaged file";
    EXPECT_FALSE(ReadStateFile(Bytes("")));
}

class StateFileTest : public DevSimTest {
protected:
    std::wstring StatePath()
    {
        CTaskMem<wchar_t> path;
        return SUCCEEDED(m_control->GetStatePath(path.GetAddressOf())) ? path.Get() : L"";
    }
    // Takes the getter as a member pointer, so the kept-aside report and the dump share one path.
    // A failed call and a null text both give an empty string.
    std::wstring Text(HRESULT (STDMETHODCALLTYPE IDevSimControl::*get)(LPWSTR*))
    {
        CTaskMem<wchar_t> text;
        return SUCCEEDED((m_control.Get()->*get)(text.GetAddressOf())) && text ? text.Get() : L"";
    }
    static std::wstring Peer() { return TestExeFolder() + L"devsim_peer.exe"; }
};

TEST_F(StateFileTest, ManyChangesReadBackInAFreshProcessAndTheFileStaysBounded)
{
    ComPtr<IDeviceProfile> profile = Profile(1);
    ASSERT_TRUE(profile);
    for (int i = 0; i < 5000; ++i)
        ASSERT_HRESULT_SUCCEEDED(profile->SetName(std::to_wstring(i).c_str()));
    EXPECT_EQ(RunProgram(Peer(), L"expect-name 1 4999"), 0);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(StatePath().c_str(), GetFileExInfoStandard, &data));
    EXPECT_LT(data.nFileSizeLow, 1024u * 1024u) << "the whole state is written again before the records pile up";
}

TEST_F(StateFileTest, ADamagedStateFileIsKeptAsideReportedAndNotOverwritten)
{
    const std::wstring path = StatePath();
    ASSERT_HRESULT_SUCCEEDED(Profile(0)->SetName(L"Before"));
    // The array includes its terminating zero, so both the write and the later comparison use
    // sizeof and not the text length.
    const char garbage[] = "not a state file at all";
    {
        // The inner scope closes the stream, so the bytes are in the file before the peer opens
        // it.
        std::ofstream out(std::string(path.begin(), path.end()), std::ios::binary | std::ios::trunc);
        out.write(garbage, sizeof garbage);
    }
    // A fresh process reads the file: it starts from the defaults and renames the damaged file aside.
    EXPECT_EQ(RunProgram(Peer(), L"expect-name 0 \"Profile 1\""), 0);
    const std::wstring kept = Text(&IDevSimControl::GetKeptAside);
    ASSERT_FALSE(kept.empty()) << "the damaged file is reported";
    // The report can hold several lines; the first is the path. Without a line break the whole
    // text is taken.
    const std::wstring keptPath = kept.substr(0, kept.find(L'\n'));
    EXPECT_EQ(keptPath.rfind(path + L".damaged-", 0), 0u);
    std::ifstream in(std::string(keptPath.begin(), keptPath.end()), std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(content, std::string(garbage, sizeof garbage)) << "kept as it was";
    EXPECT_NE(Text(&IDevSimControl::Dump).find(L"damaged state file kept aside: " + keptPath), std::wstring::npos);

    ASSERT_EQ(RunProgram(Peer(), L"rename 0 After"), 0);
    EXPECT_EQ(RunProgram(Peer(), L"expect-name 0 After"), 0) << "a new state file is written beside the kept one";
    // Windows does not delete a file while this stream holds it open. Once it is gone, the report
    // must be empty again.
    in.close();
    DeleteFileW(keptPath.c_str());
    EXPECT_EQ(Text(&IDevSimControl::GetKeptAside), L"");
}

// The name mixes a line break, an escape character, a tab and quotes. The dump must show them as
// \n, \x1B, \t and \", and none of the raw control characters searched for may remain.
TEST_F(StateFileTest, TheDumpEscapesControlCharactersInNames)
{
    ASSERT_HRESULT_SUCCEEDED(Profile(0)->SetName(L"two\nlines\x1B[2J\t\"quoted\""));
    const std::wstring dump = Text(&IDevSimControl::Dump);
    EXPECT_NE(dump.find(L"\"two\\nlines\\x1B[2J\\t\\\"quoted\\\"\""), std::wstring::npos);
    EXPECT_EQ(dump.find(L'\x1B'), std::wstring::npos);
    EXPECT_EQ(dump.find(L"two\nlines"), std::wstring::npos);
}

}  // namespace

// Every loader takes damaged input without crashing or reading past its buffer and ends in its failure result.
// The damaged inputs are made from the real files the build generated, so they look like what a user could have.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gui/base/KeyboardDef.h"
#include "gui/LangTable.h"
#include "gui/PictureFile.h"
#include "gui/SkinResources.h"
#include "platform/ComInitGuard.h"
#include "tests/gui/DistFiles.h"
#include "tests/gui/TestFiles.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Damage = std::function<Bytes(Bytes)>;

// The bytes come in by value, so each case damages its own copy and the good file stays whole for
// the next case.
Bytes Cut(Bytes b, size_t size)
{
    // The minimum keeps this from growing the data: a size past the end leaves the input as it
    // was, where a bare resize would pad it with zeros.
    b.resize(std::min(size, b.size()));
    return b;
}

// With the default fill, four added bytes read as a count or length of 0xA5A5A5A5 rather than as
// zero.
Bytes Grow(Bytes b, size_t extra, uint8_t fill = 0xA5)
{
    b.insert(b.end(), extra, fill);
    return b;
}

// The offset is not checked here: offset + 4 must lie within b, which the tests secure by
// asserting a minimum size or by building the file themselves. Copying bytes also works for
// unaligned fields, such as the BMP file size at offset 2.
Bytes SetU32(Bytes b, size_t offset, uint32_t value)
{
    std::memcpy(b.data() + offset, &value, sizeof value);
    return b;
}

// Writes two bytes, so a neighbouring field keeps its value: the BMP bit depth at 28 changes
// without touching the compression at 30.
Bytes SetU16(Bytes b, size_t offset, uint16_t value)
{
    std::memcpy(b.data() + offset, &value, sizeof value);
    return b;
}

// Reads in the machine's byte order, low byte first on Windows: the bytes 02 01 00 00 give 258.
uint32_t U32(const Bytes& b, size_t offset)
{
    uint32_t value;
    std::memcpy(&value, b.data() + offset, sizeof value);
    return value;
}

// Hands the loader an exactly sized heap copy, so that a read past the end is a read past the allocation.
template <typename Load>
bool LoadExact(const Bytes& bytes, Load load)
{
    // Empty input becomes a null pointer with size 0, since new uint8_t[0] would give a non-null
    // one. The "missing file" cases reach the loader this way.
    std::unique_ptr<uint8_t[]> copy(bytes.empty() ? nullptr : new uint8_t[bytes.size()]);
    if (copy)
        std::memcpy(copy.get(), bytes.data(), bytes.size());
    // The copy is freed on return, so whatever a test asks the loaded object afterwards must come
    // from data the loader has taken over, not from pointers into this buffer.
    return load(copy.get(), bytes.size());
}

// One row of a test table: the change made to the good file and what the loader must then return.
// The name goes into the trace, so a failure says which row it was.
struct DamageCase {
    const char* name;
    Damage damage;
    bool result;
};

TEST(BadInput, KeyboardDefinition)
{
    const Bytes good = ReadDistFile(L"bin\\KeyboardDef.bin");
    // Guards the fixed offsets used below: the reads at 0 and 4 and the cut of 10 bytes from the
    // end.
    ASSERT_GT(good.size(), 200u);
    const uint32_t count = U32(good, 0);
    // End of the first record: the count, the name length, the name itself and 164 fixed bytes. A
    // name of 6 bytes puts it at 4 + 4 + 6 + 164 = 178.
    const size_t firstRecord = 4 + 4 + U32(good, 4) + 164;
    // The count and the length must match exactly, so a count one too low fails just as bytes left
    // over do. The huge name length 0xFFFFFFF0 checks the bounds arithmetic: adding the 164 fixed
    // bytes in 32 bits would wrap to 148 and seem to fit.
    const std::array<DamageCase, 13> cases = {{
        {"as generated", [](Bytes b) { return b; }, true},
        {"missing file", [](Bytes) { return Bytes(); }, false},
        {"shorter than the count", [](Bytes b) { return Cut(b, 3); }, false},
        {"count only", [](Bytes b) { return Cut(b, 4); }, false},
        {"cut inside a name length", [](Bytes b) { return Cut(b, 6); }, false},
        {"cut inside the last record", [](Bytes b) { return Cut(b, b.size() - 10); }, false},
        {"bytes after the last record", [](Bytes b) { return Grow(b, 168); }, false},
        {"odd length", [](Bytes b) { return Grow(b, 1); }, false},
        {"count one too many", [count](Bytes b) { return SetU32(b, 0, count + 1); }, false},
        {"count one too few", [count](Bytes b) { return SetU32(b, 0, count - 1); }, false},
        {"count of four billion", [](Bytes b) { return SetU32(b, 0, 0xFFFFFFFF); }, false},
        {"count zero", [](Bytes b) { return SetU32(b, 0, 0); }, false},
        {"a name length past the end", [](Bytes b) { return SetU32(b, 4, 0xFFFFFFF0); }, false},
    }};
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh object, because a definition takes a load only once; a shared
        // one would refuse every case after the first.
        CKeyboardDef def;
        Bytes input = c.damage(good);
        EXPECT_EQ(LoadExact(input, [&](const void* d, size_t n) { return def.LoadDefinition(d, n); }), c.result);
        // An upper bound that must hold after a failed load too, however far the loader came
        // before it gave up.
        EXPECT_LE(def.GetUsableKeyCount(), count);
        EXPECT_FALSE(def.LoadDefinition(nullptr, 0));  // the once-only guard keeps answering nothing new
    }
    // An odd name length inside a record that still fits is read with the whole code units it holds.
    Bytes oddName = SetU32(Cut(good, firstRecord), 0, 1);
    // Raises the name length by one; the line below adds the byte it now covers, so the 164 fixed
    // bytes still follow the name in full.
    oddName = SetU32(oddName, 4, U32(oddName, 4) + 1);
    // The position uses the length from the good file, as the one in oddName is already raised. A
    // 6-byte name becomes 7 bytes with the zero at offset 14, and those 7 bytes hold three whole
    // two-byte units.
    oddName.insert(oddName.begin() + 8 + U32(good, 4), 0x00);
    CKeyboardDef def;
    EXPECT_TRUE(LoadExact(oddName, [&](const void* d, size_t n) { return def.LoadDefinition(d, n); }));
    EXPECT_EQ(def.GetUsableKeyCount(), 1u);
}

TEST(BadInput, KeyDefaults)
{
    const Bytes good = ReadDistFile(L"bin\\KeyDefaults.bin");
    // The count and one 8-byte entry take 12 bytes, so this asks for more than a single entry and
    // keeps the cuts below within the data.
    ASSERT_GT(good.size(), 12u);
    const uint32_t count = U32(good, 0);
    // What decides is whether the whole 8-byte entries after the count equal it. With two entries
    // the file has 20 bytes: 25 bytes still hold two and pass, 17 hold one and 28 hold three, and
    // both fail.
    const std::array<DamageCase, 10> cases = {{
        {"as generated", [](Bytes b) { return b; }, true},
        {"five stray bytes are tolerated", [](Bytes b) { return Grow(b, 5); }, true},
        {"missing file", [](Bytes) { return Bytes(); }, false},
        {"shorter than the count", [](Bytes b) { return Cut(b, 2); }, false},
        {"one entry short", [](Bytes b) { return Cut(b, b.size() - 8); }, false},
        {"cut inside an entry", [](Bytes b) { return Cut(b, b.size() - 3); }, false},
        {"one entry too many", [](Bytes b) { return Grow(b, 8); }, false},
        {"count one too many", [count](Bytes b) { return SetU32(b, 0, count + 1); }, false},
        {"count of four billion", [](Bytes b) { return SetU32(b, 0, 0xFFFFFFFF); }, false},
        {"count zero with entries", [](Bytes b) { return SetU32(b, 0, 0); }, false},
    }};
    // The key used as a probe: its default code is {0x02, 0} after a good load and must be
    // something else after a refused one.
    const int32_t someKey = HashKeyName(L"1 !");
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        CKeyboardDef def;
        EXPECT_EQ(LoadExact(c.damage(good), [&](const void* d, size_t n) { return def.LoadDefaults(d, n); }), c.result);
        // A rejected file stores nothing at all.
        EXPECT_EQ(def.GetDefaultCode(someKey) == (KeyCode{0x02, 0}), c.result);
    }
}

TEST(BadInput, LanguageFile)
{
    const Bytes good = ReadDistFile(L"lang\\English.lang");
    ASSERT_GT(good.size(), 100u);
    // Keeps the parse result and the lookup apart. They agree in every row below: a refused text
    // translates nothing, and an accepted one, even cut in half, still knows the first key.
    struct Case {
        const char* name;
        Damage damage;
        bool result;
        bool translatesFirstKey;
    };
    const std::array<Case, 9> cases = {{
        {"as generated", [](Bytes b) { return b; }, true, true},
        {"missing file", [](Bytes) { return Bytes(); }, false, false},
        {"one byte", [](Bytes b) { return Cut(b, 1); }, false, false},
        {"display name only", [](Bytes b) { return Cut(b, 20); }, false, false},
        {"cut in the middle", [](Bytes b) { return Cut(b, b.size() / 2); }, true, true},
        {"odd length", [](Bytes b) { return Grow(b, 1, 'x'); }, true, true},
        {"oversized with noise after the end mark", [](Bytes b) { return Grow(b, 1 << 20, 0x41); }, true, true},
        {"no line ends at all",
         [](Bytes b) {
             // Walks the text in two-byte units, low byte first, and stops before an incomplete
             // one. Line ends turn into spaces of the same width, so the length stays and just the
             // line structure is lost.
             for (size_t i = 0; i + 1 < b.size(); i += 2)
                 if (b[i] == '\r' || b[i] == '\n')
                     b[i] = ' ';
             return b;
         },
         false, false},
        {"all zero", [](Bytes b) { return Bytes(b.size(), 0); }, false, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, so a translation from an earlier good file cannot hide a
        // failed parse.
        CLangTable table;
        EXPECT_EQ(LoadExact(c.damage(good), [&](const void* d, size_t n) { return table.ParseText(d, n); }), c.result);
        CString text;
        EXPECT_EQ(table.Translate(L"$defaultkey", text), c.translatesFirstKey);
    }
}

class BadInputFiles : public ::testing::Test {
protected:
    // Declared before the folder, so it is constructed first and destroyed last; the OLE picture
    // loader needs COM during the tests.
    CComInitGuard m_com;
    // Stands in for the program folder: the resource functions find files written here by their
    // bare names.
    CTempProgramFolder m_folder;
};

// Both ways a skin picture is loaded (picture object and bitmap) refuse a BMP whose headers do not fit the file.
TEST_F(BadInputFiles, PictureFile)
{
    // A 24-bit picture: rows of 48 bytes, 8 of them, after 54 header bytes, 438 bytes in all. The
    // cases below are measured against these numbers.
    const Bytes good = BmpFile(16, 8, [](int x, int y) { return RGB(x * 10, y * 20, 0); });
    const uint32_t length = static_cast<uint32_t>(good.size());
    // A wrong file-size field alone is tolerated; missing pixels are not. The pixels start at 54,
    // so an info header of 124 bytes, ending at 138, would overlap them. A full 8-bit colour table
    // takes 1024 bytes, more than the whole file. 0x10001 times 0x10001 wraps to 0x20001 in 32
    // bits, and the height 0x80000000 has no positive counterpart there, so both must be caught
    // before such arithmetic is relied on.
    const std::array<DamageCase, 28> cases = {{
        {"as written", [](Bytes b) { return b; }, true},
        {"stored top-down", [](Bytes b) { return SetU32(b, 22, static_cast<uint32_t>(-8)); }, true},
        {"bytes after the pixels", [](Bytes b) { return Grow(b, 64); }, true},
        {"empty file", [](Bytes) { return Bytes(); }, false},
        {"file header only", [](Bytes b) { return Cut(b, 14); }, false},
        {"cut inside the info header", [](Bytes b) { return Cut(b, 30); }, false},
        {"not a picture", [](Bytes b) { return Bytes(b.size(), 'z'); }, false},
        {"no BM signature", [](Bytes b) { return SetU16(b, 0, 0x5A5A); }, false},
        {"a file size field past the end, every pixel inside",
         [length](Bytes b) { return SetU32(b, 2, length + 4096); }, true},
        {"a file size field of 0", [](Bytes b) { return SetU32(b, 2, 0); }, true},
        {"pixels cut short", [length](Bytes b) { return SetU32(Cut(b, length - 1), 2, length - 1); }, false},
        {"info header size unknown", [](Bytes b) { return SetU32(b, 14, 41); }, false},
        {"info header running into the pixels", [](Bytes b) { return SetU32(b, 14, 124); }, false},
        {"info header larger than the file", [](Bytes b) { return SetU32(Cut(b, 60), 14, 124); }, false},
        {"a height far larger than the data", [](Bytes b) { return SetU32(b, 22, 0x7FFFFF); }, false},
        {"a width far larger than the data", [](Bytes b) { return SetU32(b, 18, 0x7FFFFF); }, false},
        {"width and height whose product overflows",
         [](Bytes b) { return SetU32(SetU32(b, 18, 0x10001), 22, 0x10001); }, false},
        {"the most negative height", [](Bytes b) { return SetU32(b, 22, 0x80000000); }, false},
        {"negative width", [](Bytes b) { return SetU32(b, 18, static_cast<uint32_t>(-16)); }, false},
        {"zero height", [](Bytes b) { return SetU32(b, 22, 0); }, false},
        {"no planes", [](Bytes b) { return SetU16(b, 26, 0); }, false},
        {"bit depth 7", [](Bytes b) { return SetU16(b, 28, 7); }, false},
        {"8 bits without room for the colour table", [](Bytes b) { return SetU16(b, 28, 8); }, false},
        {"colour table larger than the depth allows", [](Bytes b) { return SetU32(b, 46, 257); }, false},
        {"compressed as JPEG", [](Bytes b) { return SetU32(b, 30, BI_JPEG); }, false},
        {"run-length coding on a 24-bit picture", [](Bytes b) { return SetU32(b, 30, BI_RLE8); }, false},
        {"pixel offset past the end", [](Bytes b) { return SetU32(b, 10, 0x7FFFFFF0); }, false},
        {"pixel offset inside the header", [](Bytes b) { return SetU32(b, 10, 20); }, false},
    }};
    // Numbers the files, so each case loads a path of its own and cannot meet the picture of an
    // earlier one.
    int n = 0;
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring name = L"skins\\damaged" + std::to_wstring(n++) + L".bmp";
        m_folder.Write(name, c.damage(good));
        const std::wstring path = m_folder.Root() + name;
        CBitmap picture;
        EXPECT_EQ(LoadPictureFile(path.c_str(), picture), c.result);
        // A refused picture must leave the bitmap object without a handle, not with a half-made
        // one.
        EXPECT_EQ(picture.m_hObject != nullptr, c.result);
        HBITMAP bitmap = LoadBitmapFile(path.c_str());
        EXPECT_EQ(bitmap != nullptr, c.result);
        // LoadBitmapFile hands over a bare handle that the caller must delete, while the CBitmap
        // above frees its own.
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
    }
    // The form that goes through the OLE picture loader takes a wrong file-size field too.
    Bytes indexed = BmpFile(BmpForm::Indexed8, 16, 8, [](int x, int) { return RGB(x * 10, 0, 0); });
    // The size field claims 4096 bytes more than the file has, as in the 24-bit case above.
    m_folder.Write(L"skins\\indexed.bmp", SetU32(indexed, 2, static_cast<uint32_t>(indexed.size()) + 4096));
    CBitmap picture;
    EXPECT_TRUE(LoadPictureFile((m_folder.Root() + L"skins\\indexed.bmp").c_str(), picture));
    HBITMAP indexedBitmap = LoadBitmapFile((m_folder.Root() + L"skins\\indexed.bmp").c_str());
    EXPECT_NE(indexedBitmap, nullptr);
    if (indexedBitmap != nullptr)
        ::DeleteObject(indexedBitmap);

    // An absent file and an empty path are ordinary failures as well: false from one loader, a
    // null handle from the other.
    CBitmap bitmap;
    EXPECT_FALSE(LoadPictureFile((m_folder.Root() + L"skins\\absent.bmp").c_str(), bitmap));
    EXPECT_FALSE(LoadPictureFile(L"", bitmap));
    EXPECT_EQ(LoadBitmapFile((m_folder.Root() + L"skins\\absent.bmp").c_str()), nullptr);
}

TEST_F(BadInputFiles, WholeFileResources)
{
    m_folder.Write(L"bin\\empty.bin", {});
    m_folder.Write(L"bin\\one.bin", {7});
    // A sparse file just over the size the cache reads whole.
    std::wstring hugePath = m_folder.Root() + L"bin\\huge.bin";
    m_folder.Write(L"bin\\huge.bin", {});
    // The file must exist already, hence the empty write before. It is opened without sharing, so
    // it has to be closed before the loads; otherwise the expected size 0 could come from a failed
    // open instead of the size limit.
    HANDLE f = ::CreateFileW(hugePath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER size;
    // 64 MB plus one byte, 67108865. Setting the end of the file there gives it that length
    // without writing the data.
    size.QuadPart = (64LL << 20) + 1;
    ASSERT_TRUE(::SetFilePointerEx(f, size, nullptr, FILE_BEGIN) && ::SetEndOfFile(f));
    ::CloseHandle(f);

    struct Case {
        const wchar_t* name;
        size_t size;
    };
    // Absent, empty and oversized files all come out as size 0, so a caller cannot tell them apart
    // by size.
    constexpr std::array<Case, 4> cases = {{{L"absent.bin", 0}, {L"empty.bin", 0}, {L"one.bin", 1}, {L"huge.bin", 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.name).c_str());
        EXPECT_EQ(GetSkinBinary(c.name).size(), c.size);
        // The result is dereferenced unchecked, so even an absent file must yield a resource
        // object, one of size 0.
        EXPECT_EQ(GetSkinResource(c.name, SKINRES_BINARY)->size, static_cast<int>(c.size));
    }
    // What the keyboard definition makes of an unreadable file: the failure result, and the program goes on.
    CKeyboardDef def;
    auto data = GetSkinBinary(L"absent.bin");
    EXPECT_FALSE(def.LoadDefinition(data.data(), data.size()));
    // With nothing loaded, the lookup by code answers hash 0.
    EXPECT_EQ(def.GetKeyHashByCode(0x1E), 0);
}

}  // namespace

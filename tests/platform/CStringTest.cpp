/*
 * Exercises the wide string class: printf-style formatting, comparison, slicing, searching,
 * editing in place, direct buffer access, UTF-8 conversion and string resources. Larger groups are
 * tables whose loop checks one row at a time under a trace that names it. In the formatting,
 * slicing and search tables the result is computed while the table is built, so the loop merely
 * compares.
 */
#include "TestDialogs.h"
#include "platform/CString.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

// Turns variable arguments into one string so that a table row can format in a single expression.
// The argument list must stay open until FormatV has read it.
CString Formatted(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    CString s;
    s.FormatV(format, args);
    va_end(args);
    return s;
}

struct FormatCase {
    const wchar_t* expected;
    CString actual;
};

TEST(CStringFormat, ProducesWhatPrintfWouldWithWideTextSemantics)
{
    // Plain %s takes wide text here and %S or %hs narrow text, as in the Windows wide functions.
    // In [%5.3d] the precision first turns 7 into 007 and the width then adds two spaces; %*d
    // takes its width, 5, from the arguments. The array size must match the rows: a missing row
    // would leave a null expected pointer, which does not equal an empty string.
    const std::array<FormatCase, 26> cases{{
        {L"42", Formatted(L"%d", 42)},
        {L"-7", Formatted(L"%i", -7)},
        {L"50%", Formatted(L"%d%%", 50)},
        {L"1.05", Formatted(L"%d.%02d", 1, 5)},
        {L"3.14", Formatted(L"%.2f", 3.14159)},
        {L"7.00", Formatted(L"%d.00", 7)},
        {L"ab", Formatted(L"%s%s", L"a", L"b")},
        {L"x\\y\\z.tkp", Formatted(L"%s\\%s\\%s.%s", L"x", L"y", L"z", L"tkp")},
        {L"Stage03", Formatted(L"%s%02d", L"Stage", 3)},
        {L"narrow", Formatted(L"%S", "narrow")},
        {L"wide narrow", Formatted(L"%ls %hs", L"wide", "narrow")},
        {L"ff FF 0A", Formatted(L"%x %X %02X", 255, 255, 10)},
        {L"0x1f", Formatted(L"0x%x", 31)},
        {L"4294967295", Formatted(L"%u", 0xFFFFFFFFu)},
        {L"-123456", Formatted(L"%ld", -123456L)},
        {L"9000000000", Formatted(L"%I64d", 9000000000LL)},
        {L"9000000000", Formatted(L"%lld", 9000000000LL)},
        {L"Z!", Formatted(L"%c%c", L'Z', L'!')},
        {L"[   ab]", Formatted(L"[%5s]", L"ab")},
        {L"[ab   ]", Formatted(L"[%-5s]", L"ab")},
        {L"[abc]", Formatted(L"[%.3s]", L"abcdef")},
        {L"[  007]", Formatted(L"[%5.3d]", 7)},
        {L"[   42]", Formatted(L"[%*d]", 5, 42)},
        {L"\u00c4rger \u20ac", Formatted(L"%s %c", L"\u00c4rger", L'\u20ac')},
        {L"(null)", Formatted(L"%s", static_cast<const wchar_t*>(nullptr))},
        {L" : Profile 1 [80%]", Formatted(L" : %s [%i%%]", L"Profile 1", 80)},
    }};
    for (const FormatCase& c : cases) {
        // The trace stream takes narrow text, hence the conversion to UTF-8.
        SCOPED_TRACE(testing::Message() << "expected " << CString(c.expected).ToUtf8());
        EXPECT_STREQ(c.expected, c.actual);
    }
}

TEST(CStringFormat, AppendFormatKeepsWhatIsThere)
{
    CString s(L"Battery: ");
    s.AppendFormat(L"%d%%", 75);
    EXPECT_STREQ(L"Battery: 75%", s);
}

struct CompareCase {
    const wchar_t* a;
    const wchar_t* b;
    // Both results are compared for equality, so the compare methods must return exactly -1, 0 or
    // 1, not just a number of the right sign.
    int exact;
    int noCase;
};

TEST(CStringCompare, ExactAndCaseFreeComparesGiveTheSign)
{
    // Exact comparison goes by character code: Z (0x5A) sorts before a (0x61), so Zeta comes
    // before alpha, but after it once case is ignored. The umlaut row shows that ignoring case
    // reaches beyond ASCII.
    const std::array<CompareCase, 7> cases{{
        {L"Profile", L"Profile", 0, 0},
        {L"profile", L"PROFILE", 1, 0},
        {L"Apple", L"banana", -1, -1},
        {L"", L"", 0, 0},
        {L"abc", L"abcd", -1, -1},
        {L"\u00e4rger", L"\u00c4RGER", 1, 0},
        {L"Zeta", L"alpha", -1, 1},
    }};
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(CString(c.a).ToUtf8() + " vs " + CString(c.b).ToUtf8());
        EXPECT_EQ(c.exact, CString(c.a).Compare(c.b));
        EXPECT_EQ(c.noCase, CString(c.a).CompareNoCase(c.b));
    }
}

TEST(CStringCompare, OperatorsCompareExactly)
{
    CString a(L"Macro");
    EXPECT_TRUE(a == L"Macro");
    EXPECT_FALSE(a == L"macro");
    EXPECT_TRUE(a != CString(L"MACRO"));
    EXPECT_TRUE(CString(L"A") < CString(L"B"));
    // The map orders its keys with the string's own less-than operator, so a comes first although
    // b was inserted first.
    std::map<CString, int> byName{{L"b", 2}, {L"a", 1}};
    EXPECT_EQ(L"a", byName.begin()->first);
}

struct SliceCase {
    const char* name;
    CString actual;
    const wchar_t* expected;
};

TEST(CStringSlice, MidLeftRightClampOutOfRangeArguments)
{
    const CString s(L"Hello World");
    // Arguments out of range are clamped rather than refused. In Mid(-3, 2) the start becomes 0
    // while the count stays 2, which gives He.
    const std::array<SliceCase, 10> cases{{
        {"Mid(6)", s.Mid(6), L"World"},
        {"Mid(0, 5)", s.Mid(0, 5), L"Hello"},
        {"Mid(6, 99)", s.Mid(6, 99), L"World"},
        {"Mid(99)", s.Mid(99), L""},
        {"Mid(-3, 2)", s.Mid(-3, 2), L"He"},
        {"Left(5)", s.Left(5), L"Hello"},
        {"Left(-1)", s.Left(-1), L""},
        {"Left(99)", s.Left(99), L"Hello World"},
        {"Right(5)", s.Right(5), L"World"},
        {"Right(99)", s.Right(99), L"Hello World"},
    }};
    for (const SliceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.expected, c.actual);
    }
}

struct FindCase {
    const char* name;
    int actual;
    int expected;
};

TEST(CStringFind, FindAndReverseFindReturnIndexOrMinusOne)
{
    // Results count from the start of the whole text, even when the search starts later. Looking
    // for 0x from index 4 skips the one at 3 and returns 11.
    const CString s(L"FW:0x1A;HW:0x2B");
    const std::array<FindCase, 8> cases{{
        {"Find(str)", s.Find(L"HW:"), 8},
        {"Find(str, after)", s.Find(L"0x", 4), 11},
        {"Find(ch)", s.Find(L':'), 2},
        {"Find(ch, start)", s.Find(L':', 3), 10},
        {"Find(missing)", s.Find(L"XY"), -1},
        {"Find(start past end)", s.Find(L"FW", 99), -1},
        {"ReverseFind", s.ReverseFind(L':'), 10},
        {"ReverseFind(missing)", s.ReverseFind(L'#'), -1},
    }};
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.actual);
    }
}

TEST(CStringEdit, CaseReplaceAndTrim)
{
    CString s(L"Stra\u00dfe \u00e4bc");
    s.MakeUpper();
    EXPECT_STREQ(L"STRA\u00dfE \u00c4BC", s);  // sharp s has no one-letter upper case
    // This lowers the string that was just raised to upper case, as both methods change the object
    // in place.
    EXPECT_STREQ(L"stra\u00dfe \u00e4bc", s.MakeLower());

    CString path(L"a\\\\b\\\\c");
    // Once the escapes are resolved, each pair of backslashes in the text becomes a single one,
    // and the return value counts the two replacements.
    EXPECT_EQ(2, path.Replace(L"\\\\", L"\\"));
    EXPECT_STREQ(L"a\\b\\c", path);
    // An empty search text matches nothing, so the string stays as it is.
    EXPECT_EQ(0, path.Replace(L"", L"x"));
    CString growing(L"aa");
    // Replaced text is not searched again. Otherwise a replacement that contains the search text
    // would never come to an end.
    EXPECT_EQ(2, growing.Replace(L"a", L"aa"));
    EXPECT_STREQ(L"aaaa", growing);

    CString padded(L" \t key \r\n");
    // Trimming changes the object itself, so the one-sided trims work on temporary copies and
    // leave the padding for the last call.
    EXPECT_STREQ(L"key \r\n", CString(padded).TrimLeft());
    EXPECT_STREQ(L" \t key", CString(padded).TrimRight());
    EXPECT_STREQ(L"key", padded.Trim());
    EXPECT_STREQ(L"", CString(L"   ").Trim());
    EXPECT_STREQ(L"mid", CString(L"--mid--").Trim(L"-"));
}

TEST(CStringBuffer, ApiWritesThroughGetBufferAndReleaseBufferEndsAtTheNul)
{
    CString s;
    wchar_t* buffer = s.GetBuffer(16);
    // The buffer is requested as 16 characters without the terminator, while the system call
    // counts the terminator in its size, hence 17.
    ASSERT_GT(GetEnvironmentVariableW(L"SystemRoot", buffer, 17), 0u);
    s.ReleaseBuffer();
    EXPECT_EQ(0, s.CompareNoCase(L"C:\\windows"));

    CString fixed(L"abcdef");
    fixed.GetBuffer();
    // A given length cuts the string there, even though the terminator in the buffer sits at index
    // 6.
    fixed.ReleaseBuffer(3);
    EXPECT_STREQ(L"abc", fixed);
    EXPECT_EQ(3, fixed.GetLength());
}

TEST(CStringBasics, ConstructionConcatenationAndUtf8)
{
    CString empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_STREQ(L"", empty);
    EXPECT_STREQ(L"", CString(static_cast<const wchar_t*>(nullptr)));
    EXPECT_STREQ(L"ab", CString(L"abc", 2));
    EXPECT_STREQ(L"---", CString(L'-', 3));

    // Each plus needs a string object on one side, because two literals cannot be added.
    CString s = L"Vesk" + CString(L" ") + L"Drav";
    s += L'!';
    EXPECT_STREQ(L"Vesk Drav!", s);
    EXPECT_EQ(10, s.GetLength());
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());

    CString utf = CString::FromUtf8("\xc3\x84rger \xe2\x82\xac");
    EXPECT_STREQ(L"\u00c4rger \u20ac", utf);
    EXPECT_EQ("\xc3\x84rger \xe2\x82\xac", utf.ToUtf8());
    // The byte 0xFF never occurs in valid UTF-8, so it turns into the replacement character
    // instead of making the conversion fail.
    EXPECT_STREQ(L"\ufffd", CString::FromUtf8("\xff"));
}

TEST(CStringBasics, LoadStringReadsTheProgramsStringTable)
{
    CString s;
    ASSERT_TRUE(s.LoadString(IDS_GREETING));
    EXPECT_STREQ(L"Hello \u00c4rger", s);
    EXPECT_FALSE(s.LoadString(IDS_GREETING + 1));
    EXPECT_STREQ(L"Hello \u00c4rger", s);  // unchanged on failure
}

}  // namespace

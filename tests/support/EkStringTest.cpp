/*
 * Checks the byte-oriented string helpers against expectations built apart from the code under
 * test. Covered are the national letter table and its upper-case folding, folded comparison,
 * repetition and padding, blank trimming, substring copy with signed positions, occurrence search,
 * and field picking with quote grouping. Folding is checked over all 256 byte values against
 * ExpectedFolding, which maps a-z and the lower byte of each kAccentedPairs entry to its partner
 * and leaves every other byte alone. In CopyPart and FindText, positions are 1-based and negative
 * values count from the end, as the case tables show.
 */
#include "support/EkString.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

namespace kelvar {
namespace {

// The sixteen accented pairs, upper then lower: Latin-1 first, then code page 437.
const std::vector<std::pair<unsigned char, unsigned char>> kAccentedPairs = {
    {0xC5, 0xE5}, {0xC4, 0xE4}, {0xD6, 0xF6}, {0xDC, 0xFC}, {0xC9, 0xE9}, {0xC6, 0xE6},
    {0xC7, 0xE7}, {0xD1, 0xF1}, {0x8F, 0x86}, {0x8E, 0x84}, {0x99, 0x94}, {0x9A, 0x81},
    {0x90, 0x82}, {0x92, 0x91}, {0x80, 0x87}, {0xA5, 0xA4}};

// Expected upper-case partner of every byte, built independently of the table under test.
std::vector<unsigned char> ExpectedFolding() {
    // Starts from the identity mapping, so every byte not named below folds to itself.
    std::vector<unsigned char> upper(256);
    for (int b = 0; b < 256; ++b) {
        upper[b] = static_cast<unsigned char>(b);
    }
    for (int b = 'a'; b <= 'z'; ++b) {
        upper[b] = static_cast<unsigned char>(b - 'a' + 'A');
    }
    // Only lower-to-upper is mapped. An upper byte stays where it is, which is why folding twice
    // changes nothing.
    for (const auto& [up, low] : kAccentedPairs) {
        upper[low] = up;
    }
    return upper;
}

// The 256 byte values in order, so index b of the result holds byte b.
std::string AllBytes() {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    return all;
}

// The first 42 entries are 26 ASCII capitals followed by the 16 accented uppers. At offset
// NationalHalf the lower partners follow in the same order, so entries k and k+42 form a pair;
// 68+k is 42+26+k.
TEST(NationalLetters, HoldsUpperHalfThenLowerPartnersInOrder) {
    ASSERT_EQ(NationalLetters.size(), 84u);
    EXPECT_EQ(NationalHalf, 42);
    EXPECT_EQ(NationalLetters.substr(0, 26), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(NationalLetters.substr(42, 26), "abcdefghijklmnopqrstuvwxyz");
    for (size_t k = 0; k < kAccentedPairs.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(static_cast<unsigned char>(NationalLetters[26 + k]), kAccentedPairs[k].first);
        EXPECT_EQ(static_cast<unsigned char>(NationalLetters[68 + k]), kAccentedPairs[k].second);
    }
}

TEST(NationalLetters, HasNoByteTwice) {
    // A byte found twice would have two positions in the table, so the set must be as large as the
    // table.
    const std::set<char> distinct(NationalLetters.begin(), NationalLetters.end());
    EXPECT_EQ(distinct.size(), NationalLetters.size());
}

// Every byte value is folded, not just letters, so bytes outside the table are shown to pass
// through unchanged.
TEST(UpperNational, FoldsExactlyTheLowerTableBytes) {
    const std::vector<unsigned char> expected = ExpectedFolding();
    const std::string folded = UpperNational(AllBytes());
    ASSERT_EQ(folded.size(), 256u);
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(static_cast<unsigned char>(folded[b]), expected[b]) << "byte " << b;
    }
}

TEST(UpperNational, IsIdempotent) {
    const std::string once = UpperNational(AllBytes());
    EXPECT_EQ(UpperNational(once), once);
}

TEST(UpperNational, MatchesWorkedExamples) {
    // Bytes that are in no kAccentedPairs entry, such as \xEF, \xDF, \xF8 and \xFF, stay as they
    // are.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"T\xE4m\xE4 on \xC5ke", "T\xC4M\xC4 ON \xC5KE"},
        {"na\xEFve", "NA\xEFVE"},
        {"stra\xDF"
         "e",
         "STRA\xDF"
         "E"},
        {"ABC 123 !?", "ABC 123 !?"},
        {"\x84\x94\x91\x87\xA4\x86\x82\x81", "\x8E\x99\x92\x80\xA5\x8F\x90\x9A"},
        {"\xF8\xFF\xDF", "\xF8\xFF\xDF"},
    };
    for (const auto& [text, upper] : cases) {
        EXPECT_EQ(UpperNational(text), upper) << text;
    }
}

TEST(UpperNational, InPlaceChangesTheVariable) {
    std::string text = "\xE5ke, \x86ke";
    UpperNationalInPlace(text);
    EXPECT_EQ(text, "\xC5KE, \x8FKE");
}

// Both sides are folded, then compared byte for byte. The two encodings fold to different upper
// bytes, so \xE5 and \x8F differ while \x86 and \x8F match. Each case is also run with its
// arguments swapped.
TEST(SameNational, ComparesFoldedTextsByteForByte) {
    struct Case {
        std::string a, b;
        bool same;
    };
    const std::vector<Case> cases = {
        {"\xC4\xE4ni", "\xC4\xC4NI", true},
        {"ab", "ab ", false},
        {"", "", true},
        {"\xE5", "\x8F", false},
        {"\x86", "\x8F", true},
        {"\xE5", "\xC5", true},
        {"stra\xDF", "STRA\xDF", true},
        {"\xFF", "\x9F", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameNational(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameNational(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

TEST(RepeatChar, RepeatsOrGivesEmptyText) {
    // A count of zero or below, down to INT32_MIN, gives the empty text.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {3, "xxx"}, {1, "x"}, {0, ""}, {-5, ""}, {INT32_MIN, ""}};
    for (const auto& [count, expected] : cases) {
        EXPECT_EQ(RepeatChar('x', count), expected) << count;
    }
}

TEST(PadText, CutsOrFillsToTheWidth) {
    // A positive width fills on the right or cuts, giving exactly that many characters. A negative
    // width fills on the left but never cuts, so -2 keeps "abc".
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {6, "abc***"}, {2, "ab"}, {0, ""}, {-6, "***abc"}, {-2, "abc"}, {3, "abc"}, {-3, "abc"}};
    for (const auto& [width, expected] : cases) {
        EXPECT_EQ(PadText("abc", '*', width), expected) << width;
    }
    EXPECT_EQ(PadText("", ' ', 3), "   ");
    EXPECT_EQ(PadText("", ' ', -3), "   ");
}

TEST(PadText, NegativeWidthNeverShortensAndOtherWidthsAreExact) {
    const std::string text = "timer";
    // Checks the rule over widths -12..12: negative widths give at least the text length with the
    // text at the end, and other widths give exactly the width.
    for (int32_t width = -12; width <= 12; ++width) {
        const std::string padded = PadText(text, ' ', width);
        if (width < 0) {
            EXPECT_EQ(padded.size(), std::max<size_t>(text.size(), -width)) << width;
            EXPECT_EQ(padded.substr(padded.size() - text.size()), text) << width;
        } else {
            EXPECT_EQ(padded.size(), static_cast<size_t>(width)) << width;
        }
    }
}

TEST(TrimBlanksLeft, DropsLeadingSpacesAndTabsOnly) {
    // Only spaces and tabs are dropped; a newline or carriage return stops the trim, and blanks at
    // the end are kept.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  \t a b \t", "a b \t"}, {" \t ", ""},    {"", ""}, {"x", "x"},
        {"\n x", "\n x"},          {"\r12", "\r12"}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(TrimBlanksLeft(text), expected) << text;
    }
}

TEST(CopyPart, FollowsPositionAndLengthConventions) {
    struct Case {
        int32_t pos, len;
        std::string expected;
    };
    // Positions are 1-based, and 0 acts as 1. A negative position counts from the end (-2 starts
    // at "e") and clamps at the first character when it lies before it. A length of 0 means up to
    // the end. A negative length stops that many characters before the end ({2, -1} gives "bcde").
    // A start past the end gives the empty text. INT32 extremes must not overflow.
    const std::vector<Case> cases = {
        {2, 3, "bcd"},
        {0, 3, "abc"},
        {3, 0, "cdef"},
        {-2, 0, "ef"},
        {2, -1, "bcde"},
        {2, -2, "bcd"},
        {-3, -1, "de"},
        {7, 0, ""},
        {1, -10, ""},
        {-10, 2, "ab"},
        {0, 0, "abcdef"},
        {-1, 0, "f"},
        {1, -1, "abcde"},
        {6, 5, "f"},
        {-6, 1, "a"},
        {-7, 1, "a"},
        {1, INT32_MAX, "abcdef"},
        {-3, INT32_MAX, "def"},
        {INT32_MAX, INT32_MAX, ""},
        {1, INT32_MIN, ""},
        {INT32_MIN, 0, "abcdef"},
        {INT32_MIN, -1, "abcdef"},
        {INT32_MIN, INT32_MIN, ""},
        {INT32_MAX, INT32_MIN, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CopyPart("abcdef", c.pos, c.len), c.expected) << c.pos << ", " << c.len;
    }
}

TEST(CopyPart, EmptyTextGivesEmptyText) {
    for (const int32_t pos : {INT32_MIN, -1, 0, 1, INT32_MAX}) {
        for (const int32_t len : {INT32_MIN, -1, 0, 1, INT32_MAX}) {
            EXPECT_EQ(CopyPart("", pos, len), "") << pos << ", " << len;
        }
    }
}

// One FindText call: count picks the occurrence (negative counts from the last), start is the
// 1-based search start, and exact false folds case. found and pos are the expected results, with
// pos 0 when nothing is found.
struct FindCase {
    std::string sought, searched;
    int32_t count, start;
    bool exact;
    bool found;
    int32_t pos;
};

void ExpectFinds(const std::vector<FindCase>& cases) {
    for (const auto& c : cases) {
        // Presetting pos to -99 shows that FindText writes pos even when it fails.
        int32_t pos = -99;
        EXPECT_EQ(FindText(pos, c.sought, c.searched, c.count, c.start, c.exact), c.found)
            << c.sought << " in " << c.searched << " count " << c.count << " start " << c.start;
        EXPECT_EQ(pos, c.pos) << c.sought << " in " << c.searched << " count " << c.count
                              << " start " << c.start;
    }
}

TEST(FindText, FindsTheNthDotForwardAndBackward) {
    // A count of 0 acts as 1, and so does a start of 0. Counting back still sees only matches at
    // or after start, so {-1, 5} fails while {-1, 3} finds the dot at 4.
    ExpectFinds({
        {".", "a.b.c", 1, 1, true, true, 2},
        {".", "a.b.c", 2, 1, true, true, 4},
        {".", "a.b.c", 3, 1, true, false, 0},
        {".", "a.b.c", -1, 1, true, true, 4},
        {".", "a.b.c", -2, 1, true, true, 2},
        {".", "a.b.c", 1, 3, true, true, 4},
        {".", "a.b.c", 1, -1, true, true, 4},
        {".", "a.b.c", -1, 5, true, false, 0},
        {".", "a.b.c", 0, 0, true, true, 2},
        {".", "a.b.c", -3, 1, true, false, 0},
        {".", "a.b.c", -1, 3, true, true, 4},
    });
}

TEST(FindText, CountsOverlappingOccurrences) {
    // A match may begin inside the previous one, so "aaaa" holds three "aa" matches, at 1, 2 and
    // 3.
    ExpectFinds({
        {"aa", "aaaa", 1, 1, true, true, 1},
        {"aa", "aaaa", 3, 1, true, true, 3},
        {"aa", "aaaa", 4, 1, true, false, 0},
        {"aa", "aaaa", -1, 1, true, true, 3},
        {"aa", "aaaa", -3, 1, true, true, 1},
    });
}

TEST(FindText, FoldsWithinOneEncodingWhenNotExact) {
    // Folding stays within one encoding: a lower byte matches only the upper byte of its own
    // encoding, never the other one's.
    ExpectFinds({
        {"\xE4", "\xC4\xE4ni", 1, 1, false, true, 1},
        {"\xE4", "\xC4\xE4ni", 2, 1, false, true, 2},
        {"\xE4", "\xC4\xE4ni", 1, 1, true, true, 2},
        {"a", "A", 1, 1, true, false, 0},
        {"\xE5", "x\xC5", 1, 1, false, true, 2},
        {"\x86", "x\x8F", 1, 1, false, true, 2},
        {"\xE5", "\x8F", 1, 1, false, false, 0},
        {"\x86", "\xC5", 1, 1, false, false, 0},
    });
}

TEST(FindText, FindsTheLastSeparatorOfAPath) {
    ExpectFinds({
        {"\\", "C:\\dir\\app.exe", -1, 1, true, true, 7},
        {".", "C:\\dir\\app.exe", -1, 1, true, true, 11},
        {".", "C:\\dir\\app", -1, 1, true, false, 0},
    });
}

TEST(FindText, HandlesEmptyAndTooLongSoughtTexts) {
    // An empty sought text matches at every position from 1 to length+1, so "abc" has four empty
    // matches and a fifth fails. A sought text longer than the searched text never matches.
    ExpectFinds({
        {"abcd", "abc", 1, 1, true, false, 0},
        {"abc", "abc", -1, 1, true, true, 1},
        {"", "abc", 1, 1, true, true, 1},
        {"", "abc", -1, 1, true, true, 4},
        {"", "abc", 4, 1, true, true, 4},
        {"", "abc", 5, 1, true, false, 0},
        {"", "", 1, 1, true, true, 1},
        {"a", "", 1, 1, true, false, 0},
    });
}

TEST(FindText, ClampsAStartBelowOneAndSurvivesExtremeArguments) {
    // Counts and starts at the INT32 limits must fail or clamp without overflowing.
    ExpectFinds({
        {".", "a.b.c", 1, -10, true, true, 2},
        {".", "a.b.c", -2, -10, true, true, 2},
        {".", "a.b.c", 1, INT32_MIN, true, true, 2},
        {".", "a.b.c", 1, INT32_MAX, true, false, 0},
        {".", "a.b.c", INT32_MIN, 1, true, false, 0},
        {".", "a.b.c", INT32_MAX, 1, true, false, 0},
        {"", "", INT32_MIN, INT32_MIN, true, false, 0},
    });
}

TEST(QuotedField, PicksFieldsWithQuoteGrouping) {
    struct Case {
        std::string text;
        char sep;
        int32_t n;
        std::string expected;
    };
    // Field numbers are 1-based, and numbers out of range give the empty text. A quote opens a
    // group only at the start of a field, and a doubled quote inside it gives one quote. Text
    // after the closing quote is appended ("ab"cd gives abcd), and an unclosed group runs to the
    // end. Commas keep empty fields. A run of spaces counts as one separator, but leading spaces
    // still leave an empty first field.
    const std::vector<Case> cases = {
        {"100,200,300,400", ',', 1, "100"},
        {"100,200,300,400", ',', 4, "400"},
        {"100,200,300,400", ',', 5, ""},
        {"100,200,300,400", ',', 0, ""},
        {"100,200,300,400", ',', INT32_MIN, ""},
        {"\"a,b\",c", ',', 1, "a,b"},
        {"\"a,b\",c", ',', 2, "c"},
        {"\"a\"\"b\"", ',', 1, "a\"b"},
        {"\"a\"\"b\",c", ',', 1, "a\"b"},
        {"\"a\"\"b\",c", ',', 2, "c"},
        {"x,\"a\"\"b\"", ',', 1, "x"},
        {"x,\"a\"\"b\"", ',', 2, "a\"b"},
        {"a\"\"b", ',', 1, "a\"\"b"},
        {"\"\"", ',', 1, ""},
        {"\"\"\"\"", ',', 1, "\""},
        {"\"ab\"cd,e", ',', 1, "abcd"},
        {"\"ab\"cd,e", ',', 2, "e"},
        {"\"ab,c", ',', 1, "ab,c"},
        {"\"ab,c", ',', 2, ""},
        {"x\"a,b\"", ',', 2, "b\""},
        {"a,,b", ',', 2, ""},
        {"a,,b", ',', 3, "b"},
        {"a,,b", ',', 4, ""},
        {"a,", ',', 2, ""},
        {"", ',', 1, ""},
        {"a   b c", ' ', 2, "b"},
        {"a   b c", ' ', 3, "c"},
        {"a   b", ' ', 2, "b"},
        {"a   b", ' ', 3, ""},
        {"  a b", ' ', 1, ""},
        {"  a b", ' ', 2, "a"},
        {"\"a b\" c", ' ', 1, "a b"},
        {"\"a b\" c", ' ', 2, "c"},
        {"a;b,c", ';', 2, "b,c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuotedField(c.text, c.sep, c.n), c.expected)
            << c.text << " sep '" << c.sep << "' field " << c.n;
    }
}

} // namespace
} // namespace kelvar

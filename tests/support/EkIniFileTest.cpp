// The settings document's lookups and writes on lines held in memory.
#include "support/EkFiles.h"
#include "support/EkStrNum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvar {
namespace {

using Lines = std::vector<std::string>;

// Appends each line in order through Lines directly rather than through WriteString, so the read
// test can still expect Modified to be false after a lookup.
void Fill(TIniFile& doc, const Lines& lines) {
    for (const std::string& line : lines) {
        doc.Lines.Append(line);
    }
}

// Collects the texts by walking from First along Next; used to compare a whole document, or the
// Sections list, against a plain vector.
Lines LinesOf(const TLista& list) {
    Lines texts;
    for (const TListaRivi* line = list.First; line != nullptr; line = line->Next) {
        texts.push_back(line->Text);
    }
    return texts;
}

// A section line must start with '[' and may carry text after the closing bracket, while a leading
// space or ';' disqualifies it; note that "[]x" passes but a bare "[]" does not.
TEST(TIniFile, IsSectionLine) {
    const struct {
        const char* Line;
        bool Expected;
    } cases[] = {
        {"[Timer1]", true}, {"[Timer1] ; first timer", true},
        {"[]x", true},      {"[ ]", true},
        {"[a] ", true},     {"[]", false},
        {"[ab", false},     {"a[b]", false},
        {"", false},        {" [a]", false},
        {";[a]", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TIniFile::IsSectionLine(c.Line), c.Expected) << c.Line;
    }
}

// One lookup: the document to load, the section and key asked for, and whether ReadString should
// report the key as found.
struct TReadCase {
    const char* Name;
    Lines Document;
    const char* Section;
    const char* Key;
    bool Found;
    const char* Value; // the default "def" when not found
};

// Latin-1 and code page 437 forms of a-umlaut; each folds only within its own code page.
const std::string kLatinLowerA = "\xe4", kLatinUpperA = "\xc4";
const std::string kDosLowerA = "\x84", kDosUpperA = "\x8e";

// Taken together these cases fix ReadString's rules. The header must be exactly "[" + section +
// "]" on its own line, with no trailing space or comment. The key is everything before the first
// '=', spaces included, and is compared without regard to letter case. The value is everything
// after that '='. The search starts at the first matching header and stops at the next section
// line.
const TReadCase kReadCases[] = {
    {"plain key", {"[Timer1]", "Name=uusi"}, "Timer1", "Name", true, "uusi"},
    {"names ignore letter case", {"[timer1]", "nAmE=x"}, "TIMER1", "NAME", true, "x"},
    {"empty value", {"[S]", "k="}, "S", "k", true, ""},
    {"empty document", {}, "S", "k", false, "def"},
    {"missing section", {"[S]", "k=1"}, "T", "k", false, "def"},
    {"missing key", {"[S]", "k=1"}, "S", "j", false, "def"},
    {"header followed by a space", {"[Timer1] ", "Name=uusi"}, "Timer1", "Name", false, "def"},
    {"header with trailing text",
     {"[Timer1] ; first timer", "Lock=1"},
     "Timer1",
     "Lock",
     false,
     "def"},
    {"space before equals belongs to the key", {"[S]", "Name = uusi"}, "S", "Name", false, "def"},
    {"key with its space", {"[S]", "Name = uusi"}, "S", "Name ", true, " uusi"},
    {"space after equals belongs to the value", {"[S]", "Name= uusi"}, "S", "Name", true, " uusi"},
    {"line starting with equals is no key", {"[S]", "=uusi"}, "S", "", false, "def"},
    {"line without equals is no key", {"[S]", "Name"}, "S", "Name", false, "def"},
    {"value keeps later equals", {"[S]", "a=b=c"}, "S", "a", true, "b=c"},
    {"comment line is skipped", {"[S]", ";Name=x"}, "S", ";Name", false, "def"},
    {"comment does not hide a later key", {"[S]", ";Name=x", "Name=y"}, "S", "Name", true, "y"},
    {"key before any section", {"k=1", "[S]"}, "S", "k", false, "def"},
    {"next section ends the search", {"[A]", "x=1", "[B]", "k=2"}, "A", "k", false, "def"},
    {"only the first occurrence of a section",
     {"[A]", "x=1", "[B]", "[A]", "k=2"},
     "A",
     "k",
     false,
     "def"},
    {"first of two keys wins", {"[A]", "k=1", "k=2"}, "A", "k", true, "1"},
    {"blank line does not end a section", {"[A]", "", "k=1"}, "A", "k", true, "1"},
    {"bracket without close is no section line", {"[A]", "[B", "k=1"}, "A", "k", true, "1"},
    {"header needs no blank line before it", {"[A]", "x=1", "[B]", "k=2"}, "B", "k", true, "2"},
    {"national letters fold in Latin-1",
     {"[" + kLatinUpperA + "]", kLatinLowerA + "=1"},
     kLatinLowerA.c_str(),
     kLatinUpperA.c_str(),
     true,
     "1"},
    {"national letters fold in code page 437",
     {"[" + kDosUpperA + "]", kDosLowerA + "=1"},
     kDosLowerA.c_str(),
     kDosUpperA.c_str(),
     true,
     "1"},
    {"code pages do not fold into each other",
     {"[" + kDosUpperA + "]", "k=1"},
     kLatinLowerA.c_str(),
     "k",
     false,
     "def"},
};

// Each case gets a fresh document; after the lookup the lines must be unchanged and Modified still
// false.
TEST(TIniFile, ReadStringFindsFirstKeyOfFirstSection) {
    for (const TReadCase& c : kReadCases) {
        SCOPED_TRACE(c.Name);
        TIniFile doc;
        Fill(doc, c.Document);
        // Preset to a third text, so each case proves ReadString assigns either the found value or
        // the default "def".
        std::string value = "unchanged";
        EXPECT_EQ(doc.ReadString(c.Section, c.Key, "def", value), c.Found);
        EXPECT_EQ(value, c.Value);
        EXPECT_EQ(LinesOf(doc.Lines), c.Document);
        EXPECT_FALSE(doc.Modified);
    }
}

// A missing key yields the default and false. A present key yields true and the number at the
// start of its text: trailing letters are ignored, and no digits, or an empty value, give 0. The
// minimum is spelled -2147483647 - 1 because the literal 2147483648 does not fit an int before
// negation.
TEST(TIniFile, ReadIntegerReadsTheTextLeniently) {
    const struct {
        const char* Stored;
        int32_t Default;
        bool Found;
        int32_t Expected;
    } cases[] = {
        {nullptr, 7, false, 7}, {nullptr, -2147483647 - 1, false, -2147483647 - 1},
        {"-5", 7, true, -5},    {"12abc", 7, true, 12},
        {"abc", 7, true, 0},    {"", 7, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored == nullptr ? "(missing)" : c.Stored);
        TIniFile doc;
        Fill(doc, {"[S]"});
        if (c.Stored != nullptr) {
            doc.Lines.Append(std::string("n=") + c.Stored);
        }
        // Preset to 99, which no case expects, so every case shows the output is written.
        int32_t value = 99;
        EXPECT_EQ(doc.ReadInteger("S", "n", c.Default, value), c.Found);
        EXPECT_EQ(value, c.Expected);
    }
}

// One write: the document before, the section, key and value passed to WriteString, and the whole
// document expected afterwards.
struct TWriteCase {
    const char* Name;
    Lines Document;
    const char* Section;
    const char* Key;
    const char* Value;
    Lines Expected;
    bool ReadsBack = true; // false where ReadString's whole-header match cannot see the key
};

// WriteString finds "[Timer1] " where ReadString does not, yet treats "[Timer10]" and "Name = a"
// as different names. It rewrites only the first matching key, in the caller's spelling, even when
// the text is unchanged. A new key goes right after the last non-blank line before the next
// section line, so blank lines inside a section stay where they are. A missing section is appended
// after one blank line, in the caller's spelling.
const TWriteCase kWriteCases[] = {
    {"header followed by a space is written into",
     {"[Timer1] ", "Name=a"},
     "Timer1",
     "Name",
     "b",
     {"[Timer1] ", "Name=b"},
     false},
    {"longer section name is another section",
     {"[Timer10]", "Name=a"},
     "Timer1",
     "Name",
     "b",
     {"[Timer10]", "Name=a", "", "[Timer1]", "Name=b"}},
    {"spaced key is another key",
     {"[S]", "Name = a"},
     "S",
     "Name",
     "b",
     {"[S]", "Name = a", "Name=b"}},
    {"comment key is never matched",
     {"[S]", ";Name=x"},
     "S",
     "Name",
     "v",
     {"[S]", ";Name=x", "Name=v"}},
    {"first of two keys is rewritten", {"[S]", "k=1", "k=2"}, "S", "k", "3", {"[S]", "k=3", "k=2"}},
    {"key missing from a doubled section goes to the first",
     {"[A]", "x=1", "", "[B]", "y=1", "", "[A]", "k=2"},
     "A",
     "k",
     "3",
     {"[A]", "x=1", "k=3", "", "[B]", "y=1", "", "[A]", "k=2"}},
    {"key goes before all blank lines ahead of the next section",
     {"[A]", "x=1", "", "", "[B]"},
     "A",
     "k",
     "1",
     {"[A]", "x=1", "k=1", "", "", "[B]"}},
    {"blank line inside a section stays",
     {"[A]", "x=1", "", "y=1", "[B]"},
     "A",
     "k",
     "1",
     {"[A]", "x=1", "", "y=1", "k=1", "[B]"}},
    {"key into a section that is only a header before blanks",
     {"[A]", "", ""},
     "A",
     "k",
     "1",
     {"[A]", "k=1", "", ""}},
    {"key into an empty section directly followed by the next",
     {"[A]", "[B]"},
     "A",
     "k",
     "1",
     {"[A]", "k=1", "[B]"}},
    {"key keeps the caller's spelling", {"[S]", "name=a"}, "s", "NAME", "b", {"[S]", "NAME=b"}},
    {"new section keeps the caller's spelling",
     {"[S]", "k=1"},
     "tImEr",
     "Name",
     "x",
     {"[S]", "k=1", "", "[tImEr]", "Name=x"}},
    {"same value still rewrites the line",
     {"[S]", "k = 1", "k=1"},
     "S",
     "k",
     "1",
     {"[S]", "k = 1", "k=1"}},
    {"national letters match",
     {"[" + kLatinUpperA + "]", kLatinLowerA + "=0"},
     kLatinLowerA.c_str(),
     kLatinUpperA.c_str(),
     "1",
     {"[" + kLatinUpperA + "]", kLatinUpperA + "=1"}},
};

// Every write sets Modified, even when the text written equals what was there.
TEST(TIniFile, WriteStringChangesOnlyItsLine) {
    for (const TWriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.Name);
        TIniFile doc;
        Fill(doc, c.Document);
        doc.WriteString(c.Section, c.Key, c.Value);
        EXPECT_EQ(LinesOf(doc.Lines), c.Expected);
        EXPECT_TRUE(doc.Modified);
        std::string value;
        // ReadString is then asked for the key it was just given to write; the document's lines
        // have already been compared above.
        EXPECT_EQ(doc.ReadString(c.Section, c.Key, "", value), c.ReadsBack);
        // None of the case values is empty, so a miss, which leaves the default "" in value, can
        // never compare equal by chance.
        EXPECT_EQ(value == c.Value, c.ReadsBack);
    }
}

// Sections lists only the sections WriteString had to create. Writing to the existing "A" adds
// nothing, and "b" matches "B" without regard to case, so it adds nothing either.
TEST(TIniFile, WriteStringRecordsOnlyNewSections) {
    TIniFile doc;
    Fill(doc, {"[A]", "x=1"});
    doc.WriteString("A", "y", "2");
    EXPECT_EQ(LinesOf(doc.Sections), Lines{});
    doc.WriteString("B", "y", "2");
    doc.WriteString("b", "z", "3");
    EXPECT_EQ(LinesOf(doc.Sections), Lines{"B"});
}

// In an empty document no blank line precedes the new section. The text is exactly IntToText's,
// and both int32 extremes read back unchanged through ReadInteger.
TEST(TIniFile, WriteIntegerWritesPlainDecimal) {
    const int32_t values[] = {0, -5, 2147483647, -2147483647 - 1};
    for (const int32_t v : values) {
        TIniFile doc;
        doc.WriteInteger("S", "n", v);
        EXPECT_EQ(LinesOf(doc.Lines), (Lines{"[S]", "n=" + IntToText(v)}));
        int32_t back = 0;
        EXPECT_TRUE(doc.ReadInteger("S", "n", 1, back));
        EXPECT_EQ(back, v);
    }
}

// 70000 characters puts the first '=' past any 16-bit position; both the lookup and the rewrite
// must still split the line there.
TEST(TIniFile, KeyAfterFirstEqualsBeyond65535Characters) {
    const std::string longKey(70000, 'k');
    TIniFile doc;
    Fill(doc, {"[S]", longKey + "=v"});
    std::string value;
    EXPECT_TRUE(doc.ReadString("S", longKey, "", value));
    EXPECT_EQ(value, "v");
    doc.WriteString("S", longKey, "w");
    EXPECT_EQ(LinesOf(doc.Lines), (Lines{"[S]", longKey + "=w"}));
}

} // namespace
} // namespace kelvar

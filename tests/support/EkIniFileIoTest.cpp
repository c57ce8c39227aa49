// The settings document against real files in a temporary directory.
#include "support/EkFiles.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Walks the singly linked list from First through Next, collecting each line's text.
Lines LinesOf(const TLista& list) {
    Lines texts;
    for (const TListaRivi* line = list.First; line != nullptr; line = line->Next) {
        texts.push_back(line->Text);
    }
    return texts;
}

// The names are sorted so the comparisons do not depend on the order in which the directory lists
// them.
std::vector<std::string> EntriesOf(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a fresh temporary directory; dir_ must stay declared before file_, because
// file_'s initializer uses it.
class IniFileTest : public ::testing::Test {
protected:
    TTempDir dir_;
    const std::string file_ = dir_.File("Timer.ini");
};

// One WriteString case: the file's lines before the write, the section, key and value written, and
// the lines expected after the flush.
struct TExample {
    const char* Name;
    Lines Before;
    const char* Section;
    const char* Key;
    const char* Value;
    Lines After;
};

// Sections and keys match case-insensitively, and an existing key line is rewritten with the
// caller's spelling. A new key goes after the section's last line and before the blank lines that
// follow it. A new section is added at the end, after one blank line unless the text already ends
// with one or is empty.
const TExample kWriteExamples[] = {
    {"1 key present",
     {"[Kellomaro]", "Horizontal=0", "Paikka=100,100,230,150"},
     "kellomaro",
     "PAIKKA",
     "120,80,230,150",
     {"[Kellomaro]", "Horizontal=0", "PAIKKA=120,80,230,150"}},
    {"2 section followed by another, key missing",
     {"[Kellomaro]", "Horizontal=1", "", "[Timer1]", "Name=uusi"},
     "Kellomaro",
     "Paikka",
     "120,80,230,150",
     {"[Kellomaro]", "Horizontal=1", "Paikka=120,80,230,150", "", "[Timer1]", "Name=uusi"}},
    {"3 last section, key missing",
     {"[Timer1]", "Name=uusi"},
     "Timer1",
     "Lock",
     "0",
     {"[Timer1]", "Name=uusi", "Lock=0"}},
    {"4 last section with trailing blank lines",
     {"[Timer1]", "Name=uusi", "", ""},
     "Timer1",
     "Lock",
     "0",
     {"[Timer1]", "Name=uusi", "Lock=0", "", ""}},
    {"5 section missing",
     {"[Kellomaro]", "Horizontal=0"},
     "Timer2",
     "Name",
     "uusi",
     {"[Kellomaro]", "Horizontal=0", "", "[Timer2]", "Name=uusi"}},
    {"6 section missing after a blank line",
     {"[Kellomaro]", "Horizontal=0", ""},
     "Timer2",
     "Name",
     "uusi",
     {"[Kellomaro]", "Horizontal=0", "", "[Timer2]", "Name=uusi"}},
    {"6 section missing in an empty document",
     {},
     "Timer2",
     "Name",
     "uusi",
     {"[Timer2]", "Name=uusi"}},
    {"7 header with trailing text",
     {"[Timer1] ; first timer", "Name=uusi"},
     "Timer1",
     "Lock",
     "1",
     {"[Timer1] ; first timer", "Name=uusi", "Lock=1"}},
};

TEST_F(IniFileTest, WriteStringExamplesReachTheFileByteForByte) {
    for (const TExample& example : kWriteExamples) {
        SCOPED_TRACE(example.Name);
        WriteBytes(file_, CrLfText(example.Before));
        TIniFile doc;
        doc.Init(file_);
        doc.WriteString(example.Section, example.Key, example.Value);
        doc.Flush();
        // Flush clears Modified once the file is written.
        EXPECT_FALSE(doc.Modified);
        EXPECT_EQ(ReadBytes(file_), CrLfText(example.After));
        doc.Done();
    }
}

TEST_F(IniFileTest, SectionAddedByWriteIsRecordedAfterLoadedOnes) {
    WriteBytes(file_, CrLfText({"[Kellomaro]", "Horizontal=0", "[Timer1] ; first timer"}));
    TIniFile doc;
    doc.Init(file_);
    // The recorded section name is the header line without its first and last byte, so "[Timer1] ;
    // first timer" becomes "Timer1] ; first time".
    EXPECT_EQ(LinesOf(doc.Sections), (Lines{"Kellomaro", "Timer1] ; first time"}));
    doc.WriteString("Timer2", "Name", "uusi");
    EXPECT_EQ(LinesOf(doc.Sections), (Lines{"Kellomaro", "Timer1] ; first time", "Timer2"}));
    doc.Empty();
}

TEST_F(IniFileTest, HeaderWithTrailingTextIsWrittenButNotRead) {
    WriteBytes(file_, CrLfText({"[Timer1] ; first timer", "Name=uusi"}));
    TIniFile doc;
    doc.Init(file_);
    doc.WriteString("Timer1", "Lock", "1");
    std::string value;
    // Lookup by "Timer1" does not match that recorded name, so ReadString returns false and hands
    // back the default.
    EXPECT_FALSE(doc.ReadString("Timer1", "Lock", "0", value));
    EXPECT_EQ(value, "0");
    doc.Empty();
}

TEST_F(IniFileTest, LoadSplitsLinesAtCarriageReturnsOnly) {
    const std::string longLine(100000, 'x');
    // A CR as the last byte of the first 64 KiB read and its LF as the first of the next.
    const std::string straddling(65535, 's');
    const struct {
        const char* Name;
        std::string Bytes;
        Lines Expected;
    } cases[] = {
        {"CR LF line ends", "a\r\nb\r\n", {"a", "b"}},
        {"empty file", "", {}},
        {"one blank line", "\r\n", {""}},
        {"last line without line end", "a\r\nb", {"a", "b"}},
        {"lone LF stays in the line", "a\nb\r\n", {"a\nb"}},
        {"LF-only file is one line", "a\nb\nc\n", {"a\nb\nc\n"}},
        {"CR alone ends a line", "a\rb", {"a", "b"}},
        {"CR CR LF gives a blank line", "a\r\r\nb", {"a", "", "b"}},
        {"LF after CR LF starts a line", "a\r\n\nb", {"a", "\nb"}},
        {"Ctrl-Z ends the text",
         "a\r\nb\x1a"
         "c\r\nd\r\n",
         {"a", "b"}},
        {"Ctrl-Z right after a line end", "a\r\n\x1a\r\n", {"a"}},
        {"Ctrl-Z at the start",
         "\x1a"
         "a\r\n",
         {}},
        {"other control characters stay",
         std::string("a\0b\tc\r\n", 7),
         {std::string("a\0b\tc", 5)}},
        {"long line", longLine + "\r\nb", {longLine, "b"}},
        {"line end across read chunks", straddling + "\r\nb", {straddling, "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(file_, c.Bytes);
        TIniFile doc;
        doc.Init(file_);
        EXPECT_EQ(LinesOf(doc.Lines), c.Expected);
        // Loading never marks the document modified.
        EXPECT_FALSE(doc.Modified);
    }
}

TEST_F(IniFileTest, FlushEndsEveryLineWithCrLfAndReadsBackTheSameLines) {
    const Lines lines{"[S]", "a=1", "", "lone\nfeed", " spaced "};
    TIniFile doc;
    doc.Init(file_);
    for (const std::string& line : lines) {
        doc.Lines.Append(line);
    }
    // The lines are appended straight to the list, so Modified is set by hand to make Flush write.
    doc.Modified = true;
    doc.Flush();
    // Every line ends with CR LF, even one that contains its own LF; read back, that LF stays
    // inside the line because only CR splits lines.
    EXPECT_EQ(ReadBytes(file_), CrLfText(lines));
    doc.Init(file_);
    EXPECT_EQ(LinesOf(doc.Lines), lines);
    doc.Empty();
}

TEST_F(IniFileTest, FlushWithoutChangesLeavesTheFileAlone) {
    const std::string bytes = "[S]\nk=1"; // a form Flush would never write
    WriteBytes(file_, bytes);
    // The write time is moved back a day so that any rewrite by Flush would show.
    const fs::file_time_type old = fs::last_write_time(file_) - std::chrono::hours(24);
    fs::last_write_time(file_, old);
    TIniFile doc;
    doc.Init(file_);
    doc.Flush();
    doc.Empty();
    doc.Flush();
    doc.Done();
    EXPECT_EQ(ReadBytes(file_), bytes);
    EXPECT_EQ(fs::last_write_time(file_), old);
}

TEST_F(IniFileTest, EmptiedModifiedDocumentCutsTheFileToZeroLength) {
    WriteBytes(file_, CrLfText({"[S]", "k=1"}));
    TIniFile doc;
    doc.Init(file_);
    doc.WriteString("S", "k", "2");
    doc.Empty();
    // Empty after a change keeps Modified set, and the following Flush cuts the file to zero bytes
    // without removing it.
    EXPECT_TRUE(doc.Modified);
    doc.Flush();
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_EQ(fs::file_size(file_), 0u);
}

TEST_F(IniFileTest, AfterEmptyTheFileHoldsOnlyLaterWrites) {
    WriteBytes(file_, CrLfText({"[Old]", "k=1", "", "[Timer1]", "Name=a"}));
    TIniFile doc;
    doc.Init(file_);
    doc.Empty();
    doc.WriteString("Kellomaro", "Horizontal", "1");
    doc.WriteString("Timer1", "Name", "b");
    // Done writes the pending changes, empties the lists and keeps FileName.
    doc.Done();
    EXPECT_EQ(ReadBytes(file_),
              CrLfText({"[Kellomaro]", "Horizontal=1", "", "[Timer1]", "Name=b"}));
    EXPECT_EQ(doc.FileName, file_);
    EXPECT_EQ(doc.Lines.Count, 0);
    EXPECT_EQ(doc.Sections.Count, 0);
}

TEST_F(IniFileTest, MissingFileGivesEmptyDocumentAndFirstFlushCreatesIt) {
    TIniFile doc;
    doc.Init(file_);
    EXPECT_EQ(doc.Lines.Count, 0);
    EXPECT_FALSE(doc.Modified);
    doc.Flush();
    // Flushing an unchanged document does not create a missing file.
    EXPECT_FALSE(fs::exists(file_));
    doc.WriteString("S", "k", "v");
    doc.Flush();
    EXPECT_EQ(ReadBytes(file_), CrLfText({"[S]", "k=v"}));
    // No other file is left in the directory.
    EXPECT_EQ(EntriesOf(dir_.Path()), std::vector<std::string>{"Timer.ini"});
    doc.Empty();
}

TEST_F(IniFileTest, DirectoryAsFileNameIsAFileThatCannotBeOpened) {
    TIniFile doc;
    doc.Init(dir_.Path().string());
    EXPECT_EQ(doc.Lines.Count, 0);
    doc.WriteString("S", "k", "v");
    // Writing to a directory fails without an exception and keeps the change pending.
    EXPECT_NO_THROW(doc.Flush());
    EXPECT_TRUE(doc.Modified);
    EXPECT_TRUE(fs::is_directory(dir_.Path()));
    doc.Empty();
}

TEST_F(IniFileTest, UnwritablePlaceKeepsTheChangesForTheNextFlush) {
    const std::string nowhere = dir_.File("missing/Timer.ini");
    TIniFile doc;
    doc.Init(nowhere);
    doc.WriteString("S", "k", "v");
    doc.Flush();
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.Lines.Count, 2);
    fs::create_directory(dir_.File("missing"));
    // Once the directory exists, the same pending lines are written.
    doc.Flush();
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(ReadBytes(nowhere), CrLfText({"[S]", "k=v"}));
    doc.Empty();
}

TEST_F(IniFileTest, InitAgainDropsUnflushedChanges) {
    WriteBytes(file_, CrLfText({"[S]", "k=1"}));
    TIniFile doc;
    doc.Init(file_);
    doc.WriteString("S", "k", "2");
    // A second Init reloads from disk and drops the unflushed change, so the Done that follows
    // leaves the file as it was.
    doc.Init(file_);
    EXPECT_FALSE(doc.Modified);
    std::string value;
    doc.ReadString("S", "k", "", value);
    EXPECT_EQ(value, "1");
    EXPECT_EQ(LinesOf(doc.Sections), Lines{"S"});
    doc.Done();
    EXPECT_EQ(ReadBytes(file_), CrLfText({"[S]", "k=1"}));
}

TEST_F(IniFileTest, EmptyNameMeansTheDefaultSettingsFile) {
    // With the program at `.../Timer`, an empty name loads `.../Timer.ini`.
    ScopedExecutablePath exe(dir_.File("Timer"));
    WriteBytes(file_, CrLfText({"[S]", "k=1"}));
    TIniFile doc;
    doc.Init("");
    EXPECT_EQ(doc.FileName, file_);
    EXPECT_EQ(doc.Lines.Count, 2);
    doc.Empty();
}

TEST(IniFileErrors, ReadErrorIsRaisedAsIoError) {
    // Reading a process's own memory at address 0 fails with EIO after a successful open.
    TIniFile doc;
    // Opening /proc/self/mem succeeds, but reading from offset 0 fails with EIO; that read failure
    // is raised as TIoError, and the document is left empty.
    EXPECT_THROW(doc.Init("/proc/self/mem"), TIoError);
    EXPECT_EQ(doc.Lines.Count, 0);
}

// Writes past the limit fail (a short write first, then EFBIG), like a disk that fills up,
// without needing a small file system.
class ScopedFileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is lowered, so a write past the limit fails with EFBIG
    // instead of ending the test process; the hard limit is kept so it can be restored.
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;
    // Restores the old limit before the old signal handler.
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// A text of exactly `bytes` bytes of `fill` (a single line where the size allows one).
std::string TextOfSize(size_t bytes, char fill) {
    // For example, 5 gives "ooo" plus CR LF, and 1 gives a single "o" with no line end.
    return bytes < 2 ? std::string(bytes, fill) : std::string(bytes - 2, fill) + "\r\n";
}

TEST_F(IniFileTest, FailedWriteLeavesOldFileAndNoTemporaryFile) {
    // The sizes sit on and around 16384 bytes, and they are tried with a limit of zero bytes and
    // with room for all but the last byte.
    const size_t sizes[] = {1, 2000, 16383, 16384, 16385, 200000};
    for (const size_t size : sizes) {
        const std::string oldBytes = TextOfSize(size, 'o');
        // At least 2 bytes, so the new text has room for its CR LF.
        const std::string newBytes = TextOfSize(std::max<size_t>(size, 2), 'n');
        for (const rlim_t limit : {rlim_t{0}, rlim_t{newBytes.size() - 1}}) {
            SCOPED_TRACE("size " + std::to_string(size) + ", limit " + std::to_string(limit));
            WriteBytes(file_, oldBytes);
            TIniFile doc;
            doc.Init(file_);
            doc.Empty();
            // The line is stored without its CR LF, because Flush adds one.
            doc.Lines.Append(newBytes.substr(0, newBytes.size() - 2));
            doc.Modified = true;
            {
                ScopedFileSizeLimit full(limit);
                EXPECT_THROW(doc.Flush(), TIoError);
            }
            EXPECT_TRUE(doc.Modified);
            EXPECT_EQ(doc.Lines.Count, 1);
            // The failed flush leaves the old bytes and no other file in the directory, and the
            // change stays pending for the retry below.
            EXPECT_EQ(ReadBytes(file_), oldBytes);
            EXPECT_EQ(EntriesOf(dir_.Path()), std::vector<std::string>{"Timer.ini"});
            doc.Flush();
            EXPECT_FALSE(doc.Modified);
            EXPECT_EQ(ReadBytes(file_), newBytes);
        }
    }
}

TEST_F(IniFileTest, OneShotReadAndWriteUseTheirOwnDocument) {
    WriteBytes(file_, CrLfText({"[Kellomaro]", "Horizontal=1", "", "[Timer1]", "Name=uusi"}));
    TIniFile open;
    open.Init(file_);
    open.WriteString("Timer1", "Name", "unflushed");

    std::string value;
    // ReadSetting loads the file itself, so it sees the flushed "uusi" and not the unflushed
    // change held in `open`.
    EXPECT_TRUE(ReadSetting("Timer1", "Name", "def", value, file_));
    EXPECT_EQ(value, "uusi");
    // A missing key makes it return false with the default.
    EXPECT_FALSE(ReadSetting("Timer1", "Lock", "def", value, file_));
    EXPECT_EQ(value, "def");

    EXPECT_TRUE(WriteSetting("Kellomaro", "Paikka", "120,80,230,150", file_));
    EXPECT_EQ(ReadBytes(file_), CrLfText({"[Kellomaro]", "Horizontal=1", "Paikka=120,80,230,150",
                                          "", "[Timer1]", "Name=uusi"}));
    // WriteSetting does not touch the document that is already open.
    EXPECT_TRUE(open.Modified);
    EXPECT_EQ(open.Lines.Count, 5);

    // The document loaded earlier knows nothing of the one-shot write and overwrites it.
    open.Flush();
    EXPECT_EQ(ReadBytes(file_),
              CrLfText({"[Kellomaro]", "Horizontal=1", "", "[Timer1]", "Name=unflushed"}));
    open.Empty();
}

TEST_F(IniFileTest, OneShotOperationsOnMissingFiles) {
    std::string value;
    EXPECT_FALSE(ReadSetting("S", "k", "def", value, file_));
    EXPECT_EQ(value, "def");
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_TRUE(WriteSetting("S", "k", "v", file_));
    EXPECT_EQ(ReadBytes(file_), CrLfText({"[S]", "k=v"}));
    // For a file in a missing directory, WriteSetting still returns true and creates nothing.
    EXPECT_TRUE(WriteSetting("S", "k", "v", dir_.File("missing/x.ini")));
    EXPECT_FALSE(fs::exists(dir_.File("missing")));
}

TEST_F(IniFileTest, ProgramSettingsDocumentStartsEmptyAndWorks) {
    // The program-wide Settings document starts with no lines and no pending change.
    EXPECT_EQ(Settings.Lines.Count, 0);
    EXPECT_FALSE(Settings.Modified);
    Settings.Init(file_);
    Settings.WriteInteger("Kellomaro", "Horizontal", 1);
    Settings.Done();
    EXPECT_EQ(ReadBytes(file_), CrLfText({"[Kellomaro]", "Horizontal=1"}));
    EXPECT_EQ(Settings.Lines.Count, 0);
    EXPECT_FALSE(Settings.Modified);
    // The file name is cleared so the global keeps no path into this test's temporary directory.
    Settings.FileName.clear();
}

} // namespace
} // namespace kelvar

/*
 * Checks ReplaceFileContents against a fresh TTempDir per test, with file_ naming Timer.ini inside
 * it. It checks that the written bytes match exactly, that no temporary file remains, and that a
 * new file's mode follows the umask while a replaced file keeps its mode. It also checks that
 * symbolic links are written through and kept, that places unable to hold a file are refused
 * without any change, and that a successful save removes only leftovers named like its own
 * temporary files. EntriesOf lists the directory sorted, so listings compare as whole vectors.
 */
#include "support/SafeFile.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvar {
namespace {

namespace fs = std::filesystem;

// Lists only the directory's immediate entries and does not recurse, sorted so that two listings
// compare equal whatever order directory_iterator yields.
std::vector<std::string> EntriesOf(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps the permission, setuid, setgid and sticky bits and drops the file type bits; if stat
// fails, info stays zeroed and the result is 0.
mode_t ModeOf(const std::string& file) {
    struct stat info {};
    stat(file.c_str(), &info);
    return info.st_mode & 07777;
}

// umask returns the previous mask, which is stored at construction and put back on destruction, so
// each loop round gets its own mask.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : old_(umask(mask)) {}
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;
    ~ScopedUmask() { umask(old_); }

private:
    mode_t old_;
};

class SafeFileTest : public ::testing::Test {
protected:
    TTempDir dir_;
    // Members are initialised in declaration order, so dir_ exists before File is called on it.
    const std::string file_ = dir_.File("Timer.ini");
};

TEST_F(SafeFileTest, WritesExactBytesAndLeavesNoTemporaryFile) {
    // The cases are CR LF text, an empty body, a 200000-byte body, and bytes with an embedded NUL,
    // built with an explicit length of 3 so the NUL is kept.
    for (const std::string& contents : {std::string("[S]\r\nk=v\r\n"), std::string(),
                                        std::string(200000, 'x'), std::string("a\0b", 3)}) {
        ASSERT_TRUE(ReplaceFileContents(file_, contents));
        EXPECT_EQ(ReadBytes(file_), contents);
        // After every save only Timer.ini is left, so whatever temporary file the write used has
        // been renamed or removed.
        EXPECT_EQ(EntriesOf(dir_.Path()), std::vector<std::string>{"Timer.ini"});
    }
}

TEST_F(SafeFileTest, NewFileGetsTheUsualModeLessTheUmask) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        ScopedUmask scoped(mask);
        // Removing the file each round makes the save create it afresh instead of replacing the
        // previous round's file.
        fs::remove(file_);
        ASSERT_TRUE(ReplaceFileContents(file_, "x"));
        // For example, mask 077 expects 0666 & ~077 = 0600, and mask 002 expects 0664.
        EXPECT_EQ(ModeOf(file_), 0666 & ~mask);
    }
}

TEST_F(SafeFileTest, ReplacedFileKeepsItsPermissionBits) {
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0755}, mode_t{0604}}) {
        WriteBytes(file_, "old");
        // chmod runs after WriteBytes, so the starting mode does not depend on the current umask.
        chmod(file_.c_str(), mode);
        ASSERT_TRUE(ReplaceFileContents(file_, "new"));
        EXPECT_EQ(ModeOf(file_), mode);
        EXPECT_EQ(ReadBytes(file_), "new");
    }
}

TEST_F(SafeFileTest, SymbolicLinksAreFollowedAndStay) {
    fs::create_directory(dir_.File("real"));
    // Each case is a link at Link storing LinkTo, an optional second link in a chain, and the file
    // Target that must receive the bytes; all paths are relative to the temporary directory.
    const struct {
        const char* Name;
        const char* Link;
        const char* LinkTo;
        const char* SecondLink; // a link the first one points at, or nullptr
        const char* SecondTo;
        const char* Target;
        bool TargetExists;
    } cases[] = {
        {"relative link", "a.ini", "real/a.ini", nullptr, nullptr, "real/a.ini", true},
        {"dangling link creates its target", "b.ini", "real/b.ini", nullptr, nullptr, "real/b.ini",
         false},
        {"chain of two links", "c.ini", "c2.ini", "c2.ini", "real/c.ini", "real/c.ini", true},
        {"link relative to its own directory", "real/d.ini", "../d-target.ini", nullptr, nullptr,
         "d-target.ini", true},
    };
    // All cases share one directory, so their names differ and create_symlink never meets an
    // existing name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string target = dir_.File(c.Target);
        if (c.TargetExists) {
            WriteBytes(target, "old");
        }
        // LinkTo is stored verbatim, so a relative target resolves against the link's own
        // directory: real/d.ini storing ../d-target.ini reaches d-target.ini at the top.
        fs::create_symlink(c.LinkTo, dir_.File(c.Link));
        if (c.SecondLink != nullptr) {
            fs::create_symlink(c.SecondTo, dir_.File(c.SecondLink));
        }
        ASSERT_TRUE(ReplaceFileContents(dir_.File(c.Link), "new"));
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_.File(c.Link))));
        // The stored link text is unchanged, so the save wrote through the link rather than
        // replacing it with a regular file.
        EXPECT_EQ(fs::read_symlink(dir_.File(c.Link)), c.LinkTo);
        EXPECT_EQ(ReadBytes(target), "new");
    }
}

TEST_F(SafeFileTest, AbsoluteLinkIsFollowed) {
    const std::string target = dir_.File("target.ini");
    WriteBytes(target, "old");
    // Unlike the previous test, this link stores the full path of its target.
    fs::create_symlink(target, file_);
    ASSERT_TRUE(ReplaceFileContents(file_, "new"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
    EXPECT_EQ(ReadBytes(target), "new");
}

TEST_F(SafeFileTest, PlacesThatTakeNoFileAreRefusedWithoutWriting) {
    fs::create_directory(dir_.File("adir"));
    // The two links point at each other, so the path never resolves to a file.
    fs::create_symlink("loop2.ini", dir_.File("loop1.ini"));
    fs::create_symlink("loop1.ini", dir_.File("loop2.ini"));
    WriteBytes(dir_.File("plain"), "x");
    // This snapshot is taken before any attempt; every refused case must leave exactly these
    // entries, with no temporary file.
    const std::vector<std::string> before = EntriesOf(dir_.Path());
    const struct {
        const char* Name;
        std::string Path;
    } cases[] = {
        {"directory", dir_.File("adir")},
        {"missing directory", dir_.File("missing/Timer.ini")},
        {"file used as a directory", dir_.File("plain/Timer.ini")},
        {"link loop", dir_.File("loop1.ini")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(ReplaceFileContents(c.Path, "new"));
        EXPECT_EQ(EntriesOf(dir_.Path()), before);
        EXPECT_TRUE(fs::is_empty(dir_.File("adir")));
    }
}

// A kill between creating the temporary file and renaming it leaves the file behind: the next
// save that succeeds removes it, and nothing else. A save that fails leaves it alone.
TEST_F(SafeFileTest, SuccessfulSaveRemovesOnlyLeftoverTemporaryFiles) {
    // Only a leading dot, Timer.ini, .tmp- and exactly eight lowercase hex digits mark a removable
    // leftover; uppercase, seven or nine digits, a g, no digits, no dot, another name or a
    // trailing tilde are kept.
    const struct {
        const char* Name;
        bool Removed;
    } siblings[] = {
        {".Timer.ini.tmp-0123abcd", true},   {".Timer.ini.tmp-ffffffff", true},
        {".Timer.ini.tmp-0123ABCD", false},  {".Timer.ini.tmp-0123abc", false},
        {".Timer.ini.tmp-0123abcde", false}, {".Timer.ini.tmp-0123abcg", false},
        {".Timer.ini.tmp-", false},          {"Timer.ini.tmp-0123abcd", false},
        {".Other.ini.tmp-0123abcd", false},  {".Timer.ini.tmp-0123abcd~", false},
    };
    for (const auto& sibling : siblings) {
        WriteBytes(dir_.File(sibling.Name), "left");
    }
    // Only plain files: a directory or a link of that name is not ours.
    fs::create_directory(dir_.File(".Timer.ini.tmp-deadbeef"));
    // The link points at Other.ini, whose unchanged content at the end shows that the link was
    // neither followed nor removed.
    fs::create_symlink("Other.ini", dir_.File(".Timer.ini.tmp-12345678"));
    WriteBytes(dir_.File("Other.ini"), "other");
    // A directory in the file's place refuses the save.
    fs::create_directory(file_);
    // The refused save must leave the leftovers in place, checked here on a name that a successful
    // save does remove.
    ASSERT_FALSE(ReplaceFileContents(file_, "refused"));
    EXPECT_TRUE(fs::exists(dir_.File(".Timer.ini.tmp-0123abcd")));

    // With the directory gone, the next save can succeed and run the cleanup.
    fs::remove(file_);
    ASSERT_TRUE(ReplaceFileContents(file_, "new"));
    EXPECT_EQ(ReadBytes(file_), "new");
    for (const auto& sibling : siblings) {
        SCOPED_TRACE(sibling.Name);
        EXPECT_EQ(fs::exists(dir_.File(sibling.Name)), !sibling.Removed);
    }
    EXPECT_TRUE(fs::is_directory(dir_.File(".Timer.ini.tmp-deadbeef")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_.File(".Timer.ini.tmp-12345678"))));
    EXPECT_EQ(ReadBytes(dir_.File("Other.ini")), "other");
}

} // namespace
} // namespace kelvar

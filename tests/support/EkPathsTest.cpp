/*
 * Covers the path helpers. DirOf, BaseNameOf and WithExtension are pure text operations. FileThere
 * and DirThere are checked against real entries in a temporary directory, including symbolic links
 * and dot names. HomeDir, SettingsPath and the default file names are resolved against an
 * executable path and a working directory set by the scoped helpers from TestFiles.h, which
 * restore both on destruction.
 */
#include "support/EkFiles.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kelvar {
namespace {

namespace fs = std::filesystem;

struct TTextCase {
    const char* Input;
    const char* Expected;
};

TEST(DirOf, KeepsTheDirectoryWithOneFinalSeparator) {
    // A run of separators just before the name collapses to one, but earlier doubles stay. A bare
    // name, or an empty path, gives "./".
    const TTextCase cases[] = {
        {"/opt/Prog/Timer.exe", "/opt/Prog/"},
        {"/opt/Prog//Timer.exe", "/opt/Prog/"},
        {"Timer.exe", "./"},
        {"/", "/"},
        {"//x", "/"},
        {"a//b//c", "a//b/"},
        {"", "./"},
        {"dir/", "dir/"},
    };
    for (const TTextCase& c : cases) {
        EXPECT_EQ(DirOf(c.Input), c.Expected) << c.Input;
    }
}

TEST(BaseNameOf, DropsDirectoryAndLastExtension) {
    // Only the extension after the last dot of the last component is dropped, so ".ini" leaves an
    // empty name.
    const TTextCase cases[] = {
        {"/opt/Prog/Timer.exe", "Timer"},
        {"/opt/Prog/archive.tar.gz", "archive.tar"},
        {"/my.dir/Timer", "Timer"},
        {".ini", ""},
        {"/opt/Prog/", ""},
        {"Timer", "Timer"},
    };
    for (const TTextCase& c : cases) {
        EXPECT_EQ(BaseNameOf(c.Input), c.Expected) << c.Input;
    }
}

TEST(WithExtension, ReplacesAddsOrRemovesTheExtension) {
    const struct {
        const char* Path;
        const char* Extension;
        const char* Expected;
    } cases[] = {
        {"/opt/Prog/Timer.exe", ".log", "/opt/Prog/Timer.log"},
        {"/opt/Prog/Timer.exe", "log", "/opt/Prog/Timer.log"},
        {"/opt/Prog/Timer.exe", "", "/opt/Prog/Timer"},
        {"/opt/Prog/Timer", ".log", "/opt/Prog/Timer.log"},
        {"/my.dir/Timer", ".log", "/my.log"}, // the directory's dot is the last one
        {"Timer", "", "Timer"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithExtension(c.Path, c.Extension), c.Expected) << c.Path << " " << c.Extension;
    }
}

// Symbolic links are followed and a dangling one is neither a file nor a directory. A dot-named
// directory is reported as neither, even with a final separator, while a dot-named file is a file.
// ".", ".." and "/" are directories.
TEST(FileThereAndDirThere, AnswerForEveryKindOfEntry) {
    TTempDir dir;
    fs::create_directory(dir.File("sub"));
    fs::create_directory(dir.File(".hidden"));
    WriteBytes(dir.File("file.ini"), "x");
    WriteBytes(dir.File(".file"), "x");
    fs::create_symlink("file.ini", dir.File("link.ini"));
    fs::create_symlink("sub", dir.File("linkdir"));
    fs::create_symlink("missing", dir.File("dangling"));
    ScopedCurrentDir cwd(dir.Path());
    const struct {
        std::string Name;
        bool File;
        bool Dir;
    } cases[] = {
        {"", false, false},
        {dir.File("file.ini"), true, false},
        {"file.ini", true, false},
        {dir.File(".file"), true, false},
        {dir.File("sub"), false, true},
        {dir.File("sub") + "/", false, true},
        {"sub", false, true},
        {dir.File(".hidden"), false, false},
        {dir.File(".hidden") + "/", false, false},
        {dir.File("missing"), false, false},
        {dir.File("link.ini"), true, false},
        {dir.File("linkdir"), false, true},
        {dir.File("dangling"), false, false},
        {".", false, true},
        {"..", false, true},
        {"/", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileThere(c.Name), c.File) << c.Name;
        EXPECT_EQ(DirThere(c.Name), c.Dir) << c.Name;
    }
}

// The executable at <tmp>/Prog/Timer, data in <tmp>/Data, the current directory <tmp>/cwd.
class ProgramPathsTest : public ::testing::Test {
protected:
    // Builds the layout the fixture's comment describes, inside the temporary directory.
    ProgramPathsTest() {
        fs::create_directory(dir_.File("Prog"));
        fs::create_directory(dir_.File("Data"));
        fs::create_directory(dir_.File("cwd"));
    }
    // dir_ is declared before prog_ and data_, so it exists before their initializers call
    // dir_.File. prog_ ends with a separator; data_ does not.
    TTempDir dir_;
    const std::string prog_ = dir_.File("Prog") + "/";
    const std::string data_ = dir_.File("Data");
};

// An empty, missing or dot-named directory falls back to the executable's directory. An existing
// one comes back exactly as given, with or without a final separator.
TEST_F(ProgramPathsTest, HomeDirIsAnExistingDirectoryOrTheExecutables) {
    ScopedExecutablePath exe(prog_ + "Timer");
    ScopedCurrentDir cwd(dir_.File("cwd"));
    fs::create_directory(dir_.File(".hidden"));
    const struct {
        std::string Dir;
        std::string Expected;
    } cases[] = {
        {"", prog_},
        {data_, data_},
        {data_ + "/", data_ + "/"},
        {dir_.File("missing"), prog_},
        {dir_.File(".hidden"), prog_},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HomeDir(c.Dir), c.Expected) << c.Dir;
    }
}

TEST_F(ProgramPathsTest, SettingsPathTakesTheFirstRuleThatApplies) {
    ScopedCurrentDir cwd(dir_.File("cwd"));
    WriteBytes(dir_.File("cwd/here.ini"), "x");
    // Cases are tried in the order the rules apply. A directory, existing or not, gets "/" plus
    // the executable's base name and ".ini" appended, hence the doubled separator. A short name
    // goes beside the executable. An existing relative file is kept as is. A full path that does
    // not exist is placed under the home directory.
    const struct {
        const char* Name;
        std::string Executable;
        std::string Input;
        std::string Expected;
    } cases[] = {
        {"empty name", prog_ + "Timer.exe", "", prog_ + "Timer.ini"},
        {"bare extension", prog_ + "Timer.exe", ".log", prog_ + "Timer.log"},
        {"existing directory", prog_ + "Timer.exe", data_, data_ + "/Timer.ini"},
        {"final separator doubles", prog_ + "Timer.exe", data_ + "/", data_ + "//Timer.ini"},
        {"missing directory with final separator", prog_ + "Timer", dir_.File("none") + "/",
         dir_.File("none") + "//Timer.ini"},
        {"short name", prog_ + "Timer.exe", "other.ini", prog_ + "other.ini"},
        {"existing relative file stays relative", prog_ + "Timer.exe", "here.ini", "here.ini"},
        {"missing full path goes under the home directory", prog_ + "Timer.exe", "/none/x.ini",
         prog_ + "/none/x.ini"},
        {"executable without extension", prog_ + "Timer", "", prog_ + "Timer.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ScopedExecutablePath exe(c.Executable);
        EXPECT_EQ(SettingsPath(c.Input), c.Expected);
    }
}

TEST_F(ProgramPathsTest, ExistingDotFileInCurrentDirectoryComesBeforeTheExtensionRule) {
    // The real path is restored only after the current directory, where ".log" would win.
    ScopedExecutablePath exe(prog_ + "Timer");
    ScopedCurrentDir cwd(dir_.File("cwd"));
    WriteBytes(dir_.File("cwd/.log"), "x");
    SetExecutablePath(prog_ + "Timer");
    // An existing ".log" in the working directory is taken as a file rather than as an extension.
    // DefaultLogFile then gives the same ".log", while DefaultIniFile, having no such file,
    // follows the executable.
    EXPECT_EQ(SettingsPath(".log"), ".log");
    EXPECT_EQ(DefaultLogFile(), ".log");
    EXPECT_EQ(DefaultIniFile(), prog_ + "Timer.ini");
}

// Changing the working directory must not move either default file away from the executable's
// directory.
TEST_F(ProgramPathsTest, DefaultFilesFollowTheExecutableNotTheCurrentDirectory) {
    for (const char* cwd : {"cwd", "Data"}) {
        ScopedCurrentDir scoped(dir_.File(cwd));
        ScopedExecutablePath exe(prog_ + "Timer.exe");
        EXPECT_EQ(ExecutablePath(), prog_ + "Timer.exe");
        EXPECT_EQ(DefaultIniFile(), prog_ + "Timer.ini");
        EXPECT_EQ(DefaultLogFile(), prog_ + "Timer.log");
    }
}

// An empty path drops the one set before it, so ExecutablePath reports the running program as read
// from /proc/self/exe, and DefaultIniFile is built from that path.
TEST(ExecutablePath, EmptyPathRestoresTheRunningProgram) {
    SetExecutablePath("/elsewhere/Timer");
    SetExecutablePath("");
    const std::string real = fs::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(ExecutablePath(), real);
    EXPECT_EQ(DefaultIniFile(), DirOf(real) + BaseNameOf(real) + ".ini");
}

} // namespace
} // namespace kelvar

#include "support/EkFiles.h"

namespace kelvar {
namespace {

namespace fs = std::filesystem;

struct TProgramPaths {
    std::string Executable;
    std::string LogFile;
    std::string IniFile;
};

std::string RealExecutablePath() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).string();
}

// Takes the executable's path as an argument so that the defaults can be computed before the
// stored paths exist.
std::string SettingsPathFor(const std::string& name, const std::string& executable) {
    const std::string home = DirOf(executable);
    const std::string base = BaseNameOf(executable);
    if (name.empty()) {
        return home + base + ".ini";
    }
    if (FileThere(name)) {
        return name;
    }
    if (DirThere(name) || name.back() == PathSeparator) {
        return name + PathSeparator + base + ".ini";
    }
    if (name.front() == '.') {
        return home + base + name;
    }
    return home + name;
}

TProgramPaths PathsFor(const std::string& executable) {
    TProgramPaths paths{executable, {}, {}};
    paths.LogFile = SettingsPathFor(".log", executable);
    paths.IniFile = SettingsPathFor("", executable);
    return paths;
}

// A function-local static: ready whenever it is first asked for, whatever the start-up order.
TProgramPaths& ProgramPaths() {
    static TProgramPaths paths = PathsFor(RealExecutablePath());
    return paths;
}

} // namespace

std::string ExecutablePath() {
    return ProgramPaths().Executable;
}

void SetExecutablePath(const std::string& path) {
    ProgramPaths() = PathsFor(path.empty() ? RealExecutablePath() : path);
}

std::string DefaultIniFile() {
    return ProgramPaths().IniFile;
}

std::string DefaultLogFile() {
    return ProgramPaths().LogFile;
}

std::string HomeDir(const std::string& dir) {
    return !dir.empty() && DirThere(dir) ? dir : DirOf(ExecutablePath());
}

std::string SettingsPath(const std::string& name) {
    return SettingsPathFor(name, ExecutablePath());
}

} // namespace kelvar

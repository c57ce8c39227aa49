#pragma once
// The settings document and the places of the program's files.

#include "support/EkString.h"
#include "support/IoError.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace kelvar {

// An INI-style settings document kept in memory line for line, so that writing a key changes
// only that key's line and everything else goes back to the file as it was. Section and key
// names match after UpperNational; nothing is trimmed. Plain object with Init and Done.
// Reading or writing a line that fails throws TIoError; a file that cannot be opened does not.
struct TIniFile {
    std::string FileName;
    TLista Sections; // section names in the order found or added; no lookup uses them
    TLista Lines;
    bool Modified = false; // the lines differ from the file

    // Takes fileName (DefaultIniFile() when empty) and loads it, dropping unflushed changes.
    void Init(const std::string& fileName);
    // Replaces the lines by the file's content; a file that cannot be read gives no lines.
    void Load();
    void Done();
    // Drops all lines; the next Flush after a write replaces the whole file.
    void Empty();
    // Writes the file when Modified, replacing it as a whole so that a failure leaves the old
    // file intact. A file that cannot be written is left alone quietly and Modified stays set.
    void Flush();

    static bool IsSectionLine(const std::string& line);
    bool ReadString(const std::string& section, const std::string& key, const std::string& def,
                    std::string& value);
    bool ReadInteger(const std::string& section, const std::string& key, int32_t def,
                     int32_t& value);
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int32_t value);
};

// The program's one settings document.
extern TIniFile Settings;

// One-shot access to a single key of fileName through a document of their own.
bool ReadSetting(const std::string& section, const std::string& key, const std::string& def,
                 std::string& value, const std::string& fileName);
// Always true; the file is rewritten with the one key changed or added.
bool WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& fileName);

// The platform's directory separator: "/" here, a backslash on Windows.
inline constexpr char PathSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

// Paths are looked at only for the separator and the last "."; the extension follows that dot.
std::string DirOf(const std::string& path); // with its final separator, or "./"
std::string BaseNameOf(const std::string& path);
// extension may come with or without its dot; empty removes the extension.
std::string WithExtension(const std::string& path, const std::string& extension);
bool FileThere(const std::string& name); // any entry that is not a directory
bool DirThere(const std::string& name);  // a directory that is not hidden
// dir when it is an existing directory, else the executable's directory.
std::string HomeDir(const std::string& dir);
// Full path of a settings-type file from a short name, a directory or a bare extension.
std::string SettingsPath(const std::string& name);

// The resolved path of the running program. Tests point it elsewhere with SetExecutablePath,
// which also recomputes the default files; an empty path restores the real one.
std::string ExecutablePath();
void SetExecutablePath(const std::string& path);
// SettingsPath("") and SettingsPath(".log"), computed once, on first use or by SetExecutablePath.
// Functions rather than variables, so that other units may use them during start-up.
std::string DefaultIniFile();
std::string DefaultLogFile();

} // namespace kelvar

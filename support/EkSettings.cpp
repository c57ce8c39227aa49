/*
 * Each call opens its own TIniFile on fileName, reads or writes one key and closes it with Done,
 * so nothing is kept between calls; Settings is a separate shared instance.
 */
#include "support/EkFiles.h"

namespace kelvar {

TIniFile Settings;

bool ReadSetting(const std::string& section, const std::string& key, const std::string& def,
                 std::string& value, const std::string& fileName) {
    TIniFile doc;
    doc.Init(fileName);
    const bool found = doc.ReadString(section, key, def, value);
    doc.Done();
    return found;
}

bool WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& fileName) {
    TIniFile doc;
    doc.Init(fileName);
    doc.WriteString(section, key, value);
    doc.Done();
    return true;
}

} // namespace kelvar

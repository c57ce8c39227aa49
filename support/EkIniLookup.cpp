/*
 * Finds and changes keys in the settings document's lines, comparing section headers and key names
 * after UpperNational folding. ReadString and WriteString both walk the shared Lines cursor from
 * the top, so each call moves it and leaves it where its scan ended. Reading needs a header line
 * that matches exactly, while writing accepts any line that starts with the header. WriteString
 * overwrites the key's line, inserts it into the section, or appends a new section, and always
 * marks the document modified.
 */
#include "support/EkFiles.h"

#include "support/EkStrNum.h"
#include "support/EkString.h"

namespace kelvar {
namespace {

// Appending, rather than "[" + name + "]", also keeps GCC 12's -Wrestrict false alarm away.
std::string Bracketed(const std::string& name) {
    std::string header(1, '[');
    header += name;
    header += ']';
    return header;
}

// Folding keeps every byte in place, so lengths can be compared before folding.
bool IsKeyLineFor(const std::string& line, const std::string& foldedKey) {
    const size_t equals = line.find('=');
    return equals != std::string::npos && equals != 0 && equals == foldedKey.size() &&
           UpperNational(line.substr(0, equals)) == foldedKey;
}

bool IsHeaderOf(const std::string& line, const std::string& foldedHeader) {
    return line.size() == foldedHeader.size() && !line.empty() && line[0] == '[' &&
           UpperNational(line) == foldedHeader;
}

// A prefix test: "[Timer1] ; first timer" starts section "Timer1", "[Timer10]" does not.
bool StartsWithHeader(const std::string& line, const std::string& foldedHeader) {
    return line.size() >= foldedHeader.size() && !line.empty() && line[0] == '[' &&
           UpperNational(line.substr(0, foldedHeader.size())) == foldedHeader;
}

// Leaves the cursor on the first of the blank lines that end at the current line, so that a key
// inserted there follows the section's last non-blank line.
void BackOverBlankLines(TLista& lines) {
    while (lines.Current != lines.First && lines.Current->Prev->Text.empty()) {
        lines.MoveBack(1);
    }
}

} // namespace

bool TIniFile::IsSectionLine(const std::string& line) {
    // Any line of three or more characters that starts with '[' and contains a ']' counts, so
    // "[]x" is a header as well as "[A]".
    return line.size() >= 3 && line[0] == '[' && line.find(']') != std::string::npos;
}

bool TIniFile::ReadString(const std::string& section, const std::string& key,
                          const std::string& def, std::string& value) {
    const std::string wantedHeader = Bracketed(UpperNational(section));
    const std::string wantedKey = UpperNational(key);
    bool inSection = false;
    bool stop = false;
    std::string found;
    Lines.Current = Lines.First;
    while (Lines.Current != nullptr && !stop) {
        const std::string& line = Lines.Current->Text;
        Lines.Current = Lines.Current->Next;
        // Blank lines and ';' comments are skipped both before and inside the section, so a
        // comment never ends it.
        if (line.empty() || line[0] == ';') {
            continue;
        }
        if (!inSection) {
            inSection = IsHeaderOf(line, wantedHeader);
        } else if (IsSectionLine(line)) {
            stop = true;
            inSection = false;
        } else if (IsKeyLineFor(line, wantedKey)) {
            stop = true;
            // The value is everything after the '=', untrimmed: "Time= 1.5" gives " 1.5".
            found = line.substr(wantedKey.size() + 1);
        }
    }
    const bool isFound = stop && inSection;
    value = isFound ? found : def;
    return isFound;
}

bool TIniFile::ReadInteger(const std::string& section, const std::string& key, int32_t def,
                           int32_t& value) {
    std::string text;
    const bool found = ReadString(section, key, IntToText(def), text);
    // Either the found text or def's text goes through TextToInt, so the result says only whether
    // the key line exists, not whether it held a number.
    value = TextToInt(text);
    return found;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    const std::string header = Bracketed(section);
    const std::string wantedHeader = UpperNational(header);
    const std::string wantedKey = UpperNational(key);
    const std::string keyLine = key + "=" + value;
    bool inSection = false;
    bool keyFound = false;
    Lines.Current = nullptr;
    while (!keyFound) {
        const TListaRivi* line = Lines.MoveForward(1);
        if (line == nullptr) {
            break;
        }
        if (!inSection) {
            inSection = StartsWithHeader(line->Text, wantedHeader);
        } else if (IsSectionLine(line->Text)) {
            // The cursor stays on the next section's header.
            keyFound = true;
            inSection = false;
        } else if (IsKeyLineFor(line->Text, wantedKey)) {
            keyFound = true;
        }
    }
    // An existing key line is overwritten. A following header means the section lacks the key, and
    // the key goes in ahead of the blank lines before that header. Reaching the end inside the
    // section appends the key, or inserts it before any trailing blank lines.
    if (inSection && keyFound) {
        Lines.Current->Text = keyLine;
    } else if (keyFound) {
        BackOverBlankLines(Lines);
        Lines.InsertBefore(keyLine);
    } else if (inSection) {
        Lines.Current = Lines.Last;
        if (!Lines.Last->Text.empty()) {
            Lines.Append(keyLine);
        } else {
            BackOverBlankLines(Lines);
            Lines.InsertBefore(keyLine);
        }
    } else {
        // A blank separator comes first unless the document is empty or already ends blank. The
        // header keeps section as given, unfolded.
        Sections.Append(section);
        if (Lines.Last != nullptr && !Lines.Last->Text.empty()) {
            Lines.Append("");
        }
        Lines.Append(header);
        Lines.Append(keyLine);
    }
    // Set on every path, even when the text is unchanged, so the next Flush rewrites the file.
    Modified = true;
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
    WriteString(section, key, IntToText(value));
}

} // namespace kelvar

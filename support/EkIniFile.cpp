#include "support/EkFiles.h"

#include "support/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace kelvar {
namespace {

constexpr char kEndOfText = 26; // Ctrl-Z
constexpr size_t kReadChunk = size_t{64} * 1024;

// Splits bytes into the settings file's lines: a carriage return ends a line and swallows a
// line feed right after it; a line feed alone is an ordinary character; Ctrl-Z ends the text.
class TLineSplitter {
public:
    explicit TLineSplitter(TIniFile& doc) : doc_(doc) {}

    // False once the end of the text is reached.
    bool Feed(std::string_view bytes) {
        for (const char c : bytes) {
            const bool lineFeedOfLineEnd = afterReturn_ && c == '\n';
            afterReturn_ = false;
            if (lineFeedOfLineEnd) {
                continue;
            }
            if (c == kEndOfText) {
                return false;
            }
            if (c == '\r') {
                EndLine();
                afterReturn_ = true;
            } else {
                line_ += c;
            }
        }
        return true;
    }

    // A last line without a line end still counts.
    void Finish() {
        if (!line_.empty()) {
            EndLine();
        }
    }

private:
    void EndLine() {
        doc_.Lines.Append(line_);
        if (TIniFile::IsSectionLine(line_)) {
            doc_.Sections.Append(line_.substr(1, line_.size() - 2));
        }
        line_.clear();
    }

    TIniFile& doc_;
    std::string line_;
    bool afterReturn_ = false;
};

using TFileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A file held open by another program may be free a moment later: one more attempt. A
// directory opens here but is no file to read: it counts as a file that cannot be opened.
TFileHandle OpenForReading(const std::string& fileName) {
    std::error_code error;
    if (std::filesystem::is_directory(fileName, error)) {
        return {nullptr, &std::fclose};
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (std::FILE* file = std::fopen(fileName.c_str(), "rb")) {
            return {file, &std::fclose};
        }
    }
    return {nullptr, &std::fclose};
}

void ReadLines(std::FILE* file, const std::string& fileName, TLineSplitter& splitter) {
    std::string chunk(kReadChunk, '\0');
    for (;;) {
        const size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        if (std::ferror(file)) {
            const int error = errno;
            throw TIoError(error, "reading " + fileName);
        }
        if (!splitter.Feed(std::string_view(chunk).substr(0, got)) || got < chunk.size()) {
            break;
        }
    }
    splitter.Finish();
}

std::string TextOf(const TLista& lines) {
    std::string text;
    for (const TListaRivi* line = lines.First; line != nullptr; line = line->Next) {
        text += line->Text;
        text += "\r\n";
    }
    return text;
}

} // namespace

void TIniFile::Init(const std::string& fileName) {
    FileName = fileName.empty() ? DefaultIniFile() : fileName;
    Load();
}

void TIniFile::Load() {
    Empty();
    if (const TFileHandle file = OpenForReading(FileName)) {
        TLineSplitter splitter(*this);
        ReadLines(file.get(), FileName, splitter);
    }
    Modified = false;
}

void TIniFile::Done() {
    Flush();
    Empty();
}

void TIniFile::Empty() {
    Lines.Done();
    Sections.Done();
}

void TIniFile::Flush() {
    if (!Modified) {
        return;
    }
    if (ReplaceFileContents(FileName, TextOf(Lines))) {
        Modified = false;
    }
}

} // namespace kelvar

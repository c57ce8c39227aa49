// The settings document on arbitrary file bytes: it must read them by the format's rules, take
// any run of reads and writes, and write a file that reads back as the lines it holds.
//
// Input layout: the file's bytes come first; its length is the last two bytes (little-endian)
// and a padding choice the byte before them; the rest drives the operations.

#include "support/EkFiles.h"
#include "support/EkStrNum.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/TestFiles.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvar {
namespace {

using TLines = std::vector<std::string>;

constexpr char kEndOfText = 26; // Ctrl-Z
// The document reads its file in pieces of this size; padding the file to just under it puts
// the fuzzed bytes, and so a carriage return and its line feed, across a boundary.
constexpr size_t kReadPiece = 64 * 1024;
constexpr size_t kMostOperations = 64;
// Each flush writes, syncs and reads back a file: a few per input keep the runs fast.
constexpr int kMostFlushes = 3;
constexpr size_t kMostTextLength = 40;

// Names the program itself uses, so that writes also land on existing sections and keys.
constexpr std::array<const char*, 8> kKnownNames = {"Kellomaro", "Horizontal", "Paikka", "Timer1",
                                                    "Timer2",    "Time",       "Name",   "Lock"};

enum class TOperation : uint8_t {
    Read,
    ReadInteger,
    Write,
    WriteInteger,
    Empty,
    FlushAndReload,
    kMaxValue = FlushAndReload
};

// The lines of a file by the format's rules alone: a carriage return ends a line and takes a
// line feed right after it along, a line feed alone is an ordinary character, Ctrl-Z ends the
// text, and a last line without a line end still counts.
TLines LinesOfFile(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find(kEndOfText));
    TLines lines;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\r');
        lines.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        const bool lineFeedFollows = end + 1 < bytes.size() && bytes[end + 1] == '\n';
        bytes.remove_prefix(end + (lineFeedFollows ? 2 : 1));
    }
    return lines;
}

std::string FileTextOf(const TLines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// A carriage return or a Ctrl-Z in a line cannot come back from the file as it was.
bool ReadsBackAsWritten(const TLines& lines) {
    return std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find_first_of(std::string_view("\r\x1a", 2)) != std::string::npos;
    });
}

TLines LinesOf(const TLista& list) {
    TLines lines;
    for (const TListaRivi* line = list.First; line != nullptr; line = line->Next) {
        lines.push_back(line->Text);
    }
    return lines;
}

// What Load records for each section line: the line without its first and last character.
TLines SectionsOf(const TLines& lines) {
    TLines sections;
    for (const std::string& line : lines) {
        if (TIniFile::IsSectionLine(line)) {
            sections.push_back(line.substr(1, line.size() - 2));
        }
    }
    return sections;
}

bool HasLine(const TLista& list, const std::string& text) {
    for (const TListaRivi* line = list.First; line != nullptr; line = line->Next) {
        if (line->Text == text) {
            return true;
        }
    }
    return false;
}

void CheckLoaded(const TIniFile& doc, std::string_view bytes) {
    const TLines lines = LinesOf(doc.Lines);
    FuzzCheck(lines == LinesOfFile(bytes), "loaded lines follow the format's rules");
    FuzzCheck(LinesOf(doc.Sections) == SectionsOf(lines), "loaded sections follow the lines");
    FuzzCheck(doc.Lines.Count == static_cast<int32_t>(lines.size()), "line count");
    FuzzCheck(!doc.Modified, "a fresh load is unmodified");
}

class TDocumentFuzz {
public:
    TDocumentFuzz(const uint8_t* data, size_t size) : input_(data, size) {}

    void Run() {
        const auto length = input_.ConsumeIntegral<uint16_t>();
        const auto padding = input_.ConsumeIntegral<uint8_t>();
        const std::string bytes = input_.ConsumeBytesAsString(length);
        // Rarely, and on a document of its own, so that most runs stay fast. The fuzzed bytes
        // then begin at the last byte of the first piece.
        if (padding == 0) {
            LoadAndCheck(std::string(kReadPiece - 1, 'x') + bytes, "padded.ini");
        }
        LoadAndCheck(bytes, "loaded.ini", doc_);
        for (size_t i = 0; i < kMostOperations && input_.remaining_bytes() > 0; ++i) {
            Apply(input_.ConsumeEnum<TOperation>());
        }
        FlushAndReload();
        doc_.Done();
    }

private:
    void LoadAndCheck(const std::string& bytes, const char* name) {
        TIniFile doc;
        LoadAndCheck(bytes, name, doc);
        doc.Done();
    }

    void LoadAndCheck(const std::string& bytes, const char* name, TIniFile& doc) {
        WriteBytes(dir_.File(name), bytes);
        doc.Init(dir_.File(name));
        CheckLoaded(doc, bytes);
    }

    void Apply(TOperation operation) {
        switch (operation) {
        case TOperation::Read:
            return Read();
        case TOperation::ReadInteger:
            return ReadInteger();
        case TOperation::Write:
            return WriteText();
        case TOperation::WriteInteger:
            return WriteNumber();
        case TOperation::Empty:
            doc_.Empty();
            FuzzCheck(doc_.Lines.Count == 0 && doc_.Lines.First == nullptr, "Empty drops lines");
            return;
        case TOperation::FlushAndReload:
            if (++flushes_ <= kMostFlushes) {
                FlushAndReload();
            }
            return;
        }
    }

    // Arguments are taken from the input one by one, in a fixed order.
    void Read() {
        const std::string section = Name();
        const std::string key = Name();
        const std::string def = Text();
        std::string value;
        if (!doc_.ReadString(section, key, def, value)) {
            FuzzCheck(value == def, "a missing key reads as the default");
        }
    }

    void ReadInteger() {
        const std::string section = Name();
        const std::string key = Name();
        const auto def = input_.ConsumeIntegral<int32_t>();
        int32_t number = 0;
        const bool found = doc_.ReadInteger(section, key, def, number);
        std::string text;
        FuzzCheck(doc_.ReadString(section, key, IntToText(def), text) == found,
                  "ReadInteger finds what ReadString finds");
        FuzzCheck(number == TextToInt(text), "ReadInteger reads the text as TextToInt does");
    }

    void WriteText() {
        const std::string section = Name();
        const std::string key = Name();
        const std::string value = Text();
        doc_.WriteString(section, key, value);
        CheckWritten(key, value);
    }

    void WriteNumber() {
        const std::string section = Name();
        const std::string key = Name();
        const auto number = input_.ConsumeIntegral<int32_t>();
        doc_.WriteInteger(section, key, number);
        CheckWritten(key, IntToText(number));
    }

    // Whichever of the four cases applies, the new key line ends up in the document.
    void CheckWritten(const std::string& key, const std::string& value) {
        FuzzCheck(doc_.Modified, "a write marks the document modified");
        FuzzCheck(HasLine(doc_.Lines, key + "=" + value), "the key line is in the document");
    }

    // Flushes to a file of its own and loads that file into a second document.
    void FlushAndReload() {
        const TLines written = LinesOf(doc_.Lines);
        doc_.FileName = dir_.File("flushed.ini");
        doc_.Modified = true;
        doc_.Flush();
        FuzzCheck(!doc_.Modified, "a successful flush clears Modified");
        const std::string bytes = ReadBytes(doc_.FileName);
        FuzzCheck(bytes == FileTextOf(written), "every line is written with CR LF after it");
        TIniFile reloaded;
        reloaded.Init(doc_.FileName);
        CheckLoaded(reloaded, bytes);
        if (ReadsBackAsWritten(written)) {
            FuzzCheck(LinesOf(reloaded.Lines) == written,
                      "the lines read back equal those written");
        }
        reloaded.Done();
    }

    // A name from the document itself, one the program uses, or any text.
    std::string Name() {
        switch (input_.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return NameFromDocument();
        case 1:
            return kKnownNames[input_.ConsumeIntegralInRange<size_t>(0, kKnownNames.size() - 1)];
        default:
            return Text();
        }
    }

    // The bracketed name of a section line, the key of a key line, or the whole line.
    std::string NameFromDocument() {
        if (doc_.Lines.Count == 0) {
            return {};
        }
        const TListaRivi* line = doc_.Lines.First;
        for (int32_t i = input_.ConsumeIntegralInRange(0, doc_.Lines.Count - 1); i > 0; --i) {
            line = line->Next;
        }
        const std::string& text = line->Text;
        const size_t close = text.find(']');
        if (TIniFile::IsSectionLine(text) && close != std::string::npos) {
            return text.substr(1, close - 1);
        }
        return text.substr(0, text.find('='));
    }

    std::string Text() { return input_.ConsumeRandomLengthString(kMostTextLength); }

    // One directory for the whole run; each input overwrites the same two files.
    static const TTempDir& Dir() {
        static const TTempDir dir;
        return dir;
    }

    FuzzedDataProvider input_;
    const TTempDir& dir_ = Dir();
    int flushes_ = 0;
    TIniFile doc_;
};

} // namespace
} // namespace kelvar

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kelvar::TDocumentFuzz(data, size).Run();
    return 0;
}

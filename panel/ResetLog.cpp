#include "panel/KelvarF.h"

#include "support/EkFiles.h"
#include "support/EkStrNum.h"
#include "support/EkString.h"
#include "support/EkTimes.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kelvar {
namespace {

constexpr int32_t kNameColumns = 25;

// Unbuffered, the line goes to the system in one write. A full disk can still take only its
// first bytes: those are cut off again, so that no torn line stays for later lines to follow.
void AppendAndClose(std::FILE* log, const std::string& line, const std::string& path) {
    std::setvbuf(log, nullptr, _IONBF, 0);
    std::error_code sizeError;
    const std::uintmax_t lineStart = std::filesystem::file_size(path, sizeError);
    errno = 0;
    const bool written = std::fwrite(line.data(), 1, line.size(), log) == line.size();
    const int writeError = errno;
    const bool closed = std::fclose(log) == 0;
    if (!written) {
        if (!sizeError) {
            std::filesystem::resize_file(path, lineStart, sizeError);
        }
        throw TIoError(writeError, "writing " + path);
    }
    if (!closed) {
        throw TIoError(errno, "closing " + path);
    }
}

// The executable's name with ".log" for its extension, beside it. Only the file name's own
// extension is replaced: a Linux program has none, and a dot in a directory name must not
// send the log elsewhere.
std::string LogPathOf(const std::string& executable) {
    return DirOf(executable) + BaseNameOf(executable) + ".log";
}

} // namespace

// A log that cannot be opened gets no line and the reset goes on; the user is not told.
void TAjastinFrame::WriteResetLog() {
    if (!(Shown > 0)) {
        return;
    }
    const std::string path = LogPathOf(ExecutablePath());
    std::FILE* log = std::fopen(path.c_str(), "ab");
    if (log == nullptr) {
        return;
    }
    const std::string date = DateKeyText(TodayKey());
    const std::string time = TimeKeyText(NowTimeKey());
    const std::string line = "Timer" + IntToText(TimerNo) + " " +
                             PadText(NimiEdit->Text(), ' ', kNameColumns) + ": " + date + " " +
                             time + " / " + ShownText() + "\r\n";
    AppendAndClose(log, line, path);
}

} // namespace kelvar

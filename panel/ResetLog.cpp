#include "panel/KelvarF.h"

#include "support/EkFiles.h"
#include "support/EkStrNum.h"
#include "support/EkString.h"
#include "support/EkTimes.h"

#include <cerrno>
#include <cstdio>

namespace kelvar {
namespace {

constexpr int32_t kNameColumns = 25;

// The line is far shorter than the stream's buffer, so the flush hands it to the system in
// one write: a failure leaves no torn line behind a later one.
void AppendAndClose(std::FILE* log, const std::string& line, const std::string& path) {
    errno = 0;
    const bool written =
        std::fwrite(line.data(), 1, line.size(), log) == line.size() && std::fflush(log) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(log) == 0;
    if (!written) {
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

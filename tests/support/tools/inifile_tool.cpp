// One save of the settings document, for the fault tests in safe_flush_faults.sh: loads FILE,
// replaces its whole content by a settings text of BYTES bytes and flushes it. The exit code
// says what happened, so the script can hold it against what is left on disk.
#include "support/EkFiles.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kelvar {
namespace {

enum TOutcome { kWritten = 0, kUsage = 2, kNotWritten = 3, kIoError = 4 };

// "[Kellomaro]" CR LF, then "Pad=" and the fill, CR LF.
constexpr size_t kFrameBytes = 19;

TOutcome SaveText(const std::string& file, size_t bytes) {
    TIniFile doc;
    try {
        doc.Init(file);
        doc.Empty();
        doc.WriteString("Kellomaro", "Pad",
                        std::string(bytes > kFrameBytes ? bytes - kFrameBytes : 0, 'n'));
        doc.Flush();
    } catch (const TIoError& error) {
        std::fprintf(stderr, "input/output error: %s\n", error.what());
        return kIoError;
    }
    return doc.Modified ? kNotWritten : kWritten;
}

} // namespace
} // namespace kelvar

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: inifile_tool FILE BYTES (at least 19)\n"
                   "exit 0 written, 3 not written (no error), 4 input/output error\n",
                   stderr);
        return kelvar::kUsage;
    }
    return kelvar::SaveText(argv[1], std::strtoul(argv[2], nullptr, 10));
}

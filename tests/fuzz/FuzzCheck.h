#pragma once
// What the fuzzers share: a failed property stops the run with a message, as a crash would,
// so that libFuzzer keeps the input that shows it.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kelvar {

inline void FuzzCheck(bool holds, const std::string& what) {
    if (!holds) {
        std::fprintf(stderr, "property failed: %s\n", what.c_str());
        std::abort();
    }
}

} // namespace kelvar

#include "support/EkFiles.h"

#include <string_view>

namespace kelvar {
namespace {

namespace fs = std::filesystem;

// A name beginning with "." is hidden here; "." and ".." themselves name ordinary directories.
bool IsHiddenName(const std::string& path) {
    const size_t end = path.find_last_not_of(PathSeparator);
    if (end == std::string::npos) {
        return false;
    }
    const size_t separator = path.rfind(PathSeparator, end);
    const size_t start = separator == std::string::npos ? 0 : separator + 1;
    const std::string_view name = std::string_view(path).substr(start, end - start + 1);
    return name.front() == '.' && name != "." && name != "..";
}

fs::file_status StatusOf(const std::string& name) {
    std::error_code error;
    return fs::status(name, error);
}

} // namespace

std::string DirOf(const std::string& path) {
    size_t last = path.rfind(PathSeparator);
    if (last == std::string::npos) {
        return std::string(".") + PathSeparator;
    }
    // A run of separators before the file name comes out as one.
    while (last > 0 && path[last - 1] == PathSeparator) {
        --last;
    }
    return path.substr(0, last + 1);
}

std::string BaseNameOf(const std::string& path) {
    const size_t separator = path.rfind(PathSeparator);
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The last dot of the whole path counts, also one in a directory name.
std::string WithExtension(const std::string& path, const std::string& extension) {
    const size_t dot = path.rfind('.');
    std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
    if (extension.empty()) {
        return stem;
    }
    return extension.front() == '.' ? stem + extension : stem + "." + extension;
}

bool FileThere(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    const fs::file_status status = StatusOf(name);
    return fs::exists(status) && !fs::is_directory(status);
}

bool DirThere(const std::string& name) {
    return !name.empty() && fs::is_directory(StatusOf(name)) && !IsHiddenName(name);
}

} // namespace kelvar

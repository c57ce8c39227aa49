#include "support/SafeFile.h"

#include "support/IoError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

namespace kelvar {
namespace {

namespace fs = std::filesystem;

// Linux gives up after 40 links as well.
constexpr int kMaxLinks = 40;
constexpr int kMaxNameTries = 100;

// The file that a path finally names, following symbolic links (also dangling ones, so that a
// link to a file not yet written still gets its target created). Null on a link loop.
std::optional<fs::path> FollowLinks(fs::path path) {
    for (int links = 0; links < kMaxLinks; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) {
            return path;
        }
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

struct TTarget {
    fs::path Path;
    bool Exists = false;
    mode_t Mode = 0;
};

// Where the content goes, or null when the program may not write there.
std::optional<TTarget> WritableTarget(const std::string& path) {
    const std::optional<fs::path> resolved = FollowLinks(path);
    if (!resolved) {
        return std::nullopt;
    }
    TTarget target{*resolved};
    struct stat info {};
    if (stat(target.Path.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            return std::nullopt;
        }
        return target;
    }
    // A read-only file stays as it is, even though its directory would take a replacement.
    if (!S_ISREG(info.st_mode) || faccessat(AT_FDCWD, target.Path.c_str(), W_OK, AT_EACCESS) != 0) {
        return std::nullopt;
    }
    target.Exists = true;
    target.Mode = info.st_mode & 07777;
    return target;
}

fs::path DirectoryOf(const fs::path& file) {
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

constexpr size_t kTempSuffixDigits = 8;

// ".Timer.ini.tmp-": hidden, and named after the file it replaces. Appended piece by piece,
// which keeps GCC 12's -Wrestrict false alarm out of Release builds.
std::string TempPrefixFor(const fs::path& target) {
    std::string prefix(1, '.');
    prefix += target.filename().string();
    prefix += ".tmp-";
    return prefix;
}

// ".Timer.ini.tmp-1a2b3c4d"
fs::path TempNameFor(const fs::path& target) {
    static std::mt19937 generator{std::random_device{}()};
    char suffix[kTempSuffixDigits + 1];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(generator()));
    return TempPrefixFor(target) + suffix;
}

// Exactly the names TempNameFor makes for this prefix, so that no other file is ever taken.
bool IsTempName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kTempSuffixDigits ||
        name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A failing device, as opposed to a place that takes no file: reported like a failed write.
bool IsDeviceError(int error) {
    return error == ENOSPC || error == EDQUOT || error == EIO;
}

// The temporary file: removed again unless it was renamed into place.
class TTempFile {
public:
    TTempFile() = default;
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    ~TTempFile() {
        if (fd_ >= 0) {
            close(fd_);
        }
        if (!path_.empty()) {
            unlink(path_.c_str());
        }
    }

    // False when the directory takes no new file; throws when the device fails.
    bool Create(const fs::path& target) {
        const fs::path dir = DirectoryOf(target);
        for (int attempt = 0; attempt < kMaxNameTries; ++attempt) {
            const fs::path name = dir / TempNameFor(target);
            fd_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                path_ = name;
                return true;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        if (IsDeviceError(errno)) {
            Fail("creating a file beside", target);
        }
        return false;
    }

    void KeepMode(mode_t mode) {
        if (fchmod(fd_, mode) != 0) {
            Fail("setting the permissions of", path_);
        }
    }

    // A short write is a failure too: on a plain file it only happens when the device is full.
    void Write(std::string_view contents) {
        while (!contents.empty()) {
            const ssize_t written = write(fd_, contents.data(), contents.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written < 0) {
                Fail("writing", path_);
            }
            if (static_cast<size_t>(written) < contents.size()) {
                errno = ENOSPC;
                Fail("short write to", path_);
            }
            contents.remove_prefix(static_cast<size_t>(written));
        }
    }

    // Never retried: after a failed sync the page cache may already have dropped the data.
    void SyncAndClose() {
        if (fdatasync(fd_) != 0) {
            Fail("syncing", path_);
        }
        const int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0) {
            Fail("closing", path_);
        }
    }

    void RenameOver(const fs::path& target) {
        if (rename(path_.c_str(), target.c_str()) != 0) {
            Fail("replacing", target);
        }
        path_.clear();
    }

private:
    [[noreturn]] static void Fail(const char* action, const fs::path& path) {
        const int error = errno; // before building the text can change it
        throw TIoError(error, std::string(action) + " " + path.string());
    }

    int fd_ = -1;
    fs::path path_;
};

// Makes the rename itself durable. A directory we may not open, or a file system that cannot
// sync directories (EINVAL), leaves nothing to sync: the new content is in place either way.
void SyncDirectoryOf(const fs::path& target) {
    const fs::path dir = DirectoryOf(target);
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    const int result = fsync(fd);
    const int error = errno;
    close(fd);
    if (result != 0 && error != EINVAL) {
        throw TIoError(error, "syncing the directory " + dir.string());
    }
}

// A kill between creating a temporary file and renaming it leaves the file behind; the next
// save that succeeds clears such leftovers. Best effort: the new content is in place already.
void RemoveLeftoverTemps(const fs::path& target) {
    const std::string prefix = TempPrefixFor(target);
    std::error_code error;
    for (fs::directory_iterator entry(DirectoryOf(target), error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code typeError;
        if (IsTempName(entry->path().filename().string(), prefix) &&
            entry->symlink_status(typeError).type() == fs::file_type::regular) {
            unlink(entry->path().c_str());
        }
    }
}

} // namespace

bool ReplaceFileContents(const std::string& path, std::string_view contents) {
    const std::optional<TTarget> target = WritableTarget(path);
    if (!target) {
        return false;
    }
    TTempFile temp;
    if (!temp.Create(target->Path)) {
        return false;
    }
    if (target->Exists) {
        temp.KeepMode(target->Mode);
    }
    temp.Write(contents);
    temp.SyncAndClose();
    temp.RenameOver(target->Path);
    RemoveLeftoverTemps(target->Path);
    SyncDirectoryOf(target->Path);
    return true;
}

} // namespace kelvar

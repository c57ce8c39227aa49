#pragma once
// Crash-safe replacement of a whole file: the new content goes to a temporary file in the same
// directory, reaches the disk, and only then is renamed over the old file. A crash, a kill or a
// full disk at any moment leaves either the old file or the new one, never a torn one.

#include <string>
#include <string_view>

namespace kelvar {

// Replaces the file at path with contents. A symbolic link at path is followed: its target is
// replaced and the link stays. An existing file keeps its permission bits; a new one gets the
// usual 0666 less the umask.
// Returns false and writes nothing when the file cannot be written: its directory takes no new
// file, or the existing file is read-only or not a plain file. Throws TIoError when the device
// fails on the way (no space to create, write, sync, close or rename); the old file is then left
// as it was (unless only the final sync of the directory failed) and no temporary file remains.
// A successful replacement also removes the temporary files that an earlier replacement of the
// same file left when the program was killed midway.
bool ReplaceFileContents(const std::string& path, std::string_view contents);

} // namespace kelvar

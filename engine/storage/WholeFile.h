// Whole-file reads through one open descriptor: the file's kind and size come from the open file,
// so a read costs no separate look-up of its path, and the bytes arrive in one read rather than in
// stream-buffer pieces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class WholeFileRead {
    Read,
    OpenFailed,      // nothing read; `error` holds the open's errno
    NotRegularFile,  // a folder, a pipe or a device, opened but not read
    ReadFailed,      // `out` holds the bytes before the failure; `error` its errno
};

// Replaces `out` with the file's bytes, read up to its end. The open never waits on a pipe.
WholeFileRead ReadWholeFile(const std::string& path, std::string& out, int& error);
WholeFileRead ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, int& error);

}  // namespace engine

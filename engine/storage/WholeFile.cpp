#include "engine/storage/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace {

template <class Buffer>
WholeFileRead ReadInto(const std::string& path, Buffer& out, int& error) {
    out.clear();
    // Non-blocking so that a pipe at the path is refused below instead of waiting for a writer;
    // on a regular file the flag changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return WholeFileRead::OpenFailed;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return WholeFileRead::NotRegularFile;
    }
    // One byte beyond the size at the open, so that the read that fills the size is not taken for
    // the end: the end is a read that gives nothing, as for a stream.
    out.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    WholeFileRead result = WholeFileRead::Read;
    for (;;) {
        if (filled == out.size()) out.resize(out.size() * 2);
        const ssize_t got = ::read(fd, out.data() + filled, out.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = errno;
            result = WholeFileRead::ReadFailed;
            break;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    out.resize(filled);
    return result;
}

}  // namespace

WholeFileRead ReadWholeFile(const std::string& path, std::string& out, int& error) { return ReadInto(path, out, error); }

WholeFileRead ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, int& error) { return ReadInto(path, out, error); }

}  // namespace engine

/*
 * Renames a damaged file to the first free numbered name beside it, letting the rename itself
 * refuse a taken name.
 */
#include "engine/storage/SetAside.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace engine {

std::optional<std::string> SetAside(const std::string& path, std::string& error) {
    for (int n = 1; n <= 1000; ++n) {
        // For "a.json" the names run "a.json.corrupt", "a.json.corrupt-2", up to
        // "a.json.corrupt-1000".
        std::string target = path + ".corrupt" + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return target;
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without no-replace renames: look first (racy only against another writer).
            struct stat existing {};
            if (::lstat(target.c_str(), &existing) == 0) continue;
            if (std::rename(path.c_str(), target.c_str()) == 0) return target;
        }
        // Only a taken name moves the search on; another failure ends it with the failed rename's
        // errno as text.
        error = std::error_code(errno, std::generic_category()).message();
        return std::nullopt;
    }
    error = "every name for a set-aside copy is taken";
    return std::nullopt;
}

}  // namespace engine

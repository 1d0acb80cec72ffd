/*
 * Maps a package address to a file on disk and answers it in the form of an HTTP response, so
 * callers handle it like a network reply.
 */
#include "engine/web/PackageFiles.h"

#include <fstream>
#include <sstream>

namespace engine {

bool IsPackageUrl(std::string_view url) { return url.starts_with(kPackageUrlScheme); }

std::optional<std::string> PackageFilePath(std::string_view url) {
    if (!IsPackageUrl(url)) return std::nullopt;
    url.remove_prefix(kPackageUrlScheme.size());
    const std::size_t bang = url.find("!/");
    if (bang == std::string_view::npos) return std::nullopt;
    const std::string_view package = url.substr(0, bang);
    const std::string_view entry = url.substr(bang + 2);
    if (entry.empty() || entry.back() == '/') return std::nullopt;
    // An archive's entry cannot leave the archive; neither may its folder form.
    for (std::size_t start = 0; start <= entry.size();) {
        // Whole segments are compared, so "a/../b" is refused but "a..b" passes; the last segment
        // ends at the entry's size.
        const std::size_t end = std::min(entry.find('/', start), entry.size());
        if (entry.substr(start, end - start) == "..") return std::nullopt;
        start = end + 1;
    }
    std::string path(package);
    if (!path.empty() && path.back() != '/') path += '/';
    path += kPackageFolder;
    path += '/';
    path += entry;
    return path;
}

HttpResponse ReadPackageFile(std::string_view url) {
    const std::optional<std::string> path = PackageFilePath(url);
    // Status 0 with an error text makes WebRequest report a connection error, whereas the 404
    // below becomes a protocol error.
    if (!path) return HttpResponse{0, {}, "", "Not an entry of the package: " + std::string(url)};
    std::ifstream file(*path, std::ios::binary);
    if (!file) return HttpResponse{404, {}, "", ""};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return HttpResponse{200, {}, bytes.str(), ""};
}

}  // namespace engine

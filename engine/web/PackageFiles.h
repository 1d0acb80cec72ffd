// The installed package's own files, as "jar:file://<package>!/<entry>" addresses name them. On a
// device the package is an archive; here it is the folder "Package" inside the package path (the
// application's data path, so data/Package/ ships what the archive would hold).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/web/WebRequest.h"

namespace engine {

inline constexpr std::string_view kPackageUrlScheme = "jar:file://";
inline constexpr std::string_view kPackageFolder = "Package";

bool IsPackageUrl(std::string_view url);

// The file an address names: "<package>/Package/<entry>". None for an address of another scheme,
// without "!/", with an empty entry, or with an entry that climbs out of the package ("..").
std::optional<std::string> PackageFilePath(std::string_view url);

// The answer a web request gets for a package address: 200 with the file's bytes, 404 for a
// missing entry, and a transport error for an address that names no entry. Blocking file I/O: run
// it on a worker.
HttpResponse ReadPackageFile(std::string_view url);

}  // namespace engine

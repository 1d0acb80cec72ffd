// BundleFolder: archives served by bundle name from one folder ("<folder>/<name>.bundle"), the
// stand-in for bundles that a real device would fetch or find in its download cache.
//
// Bundle names often come from downloaded data (a template or image name with a prefix), so a
// name is only ever a file name here: one with "/", "\", ".." or a NUL, or an empty one, is a miss
// and never reaches the file system.
#pragma once

#include "engine/storage/AssetBundle.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class BundleFolder {
public:
    static constexpr std::string_view kExtension = ".bundle";

    explicit BundleFolder(std::string folder) : folder_(std::move(folder)) {}
    const std::string& folder() const { return folder_; }

    static bool IsSafeBundleName(std::string_view name);
    // False for an unsafe name or a missing file.
    bool Contains(std::string_view name) const;
    // None (and `error`) for an unsafe name, a missing file or a malformed archive. The bundle is
    // named after `name`.
    std::shared_ptr<AssetBundle> Load(std::string_view name, std::string* error = nullptr) const;

private:
    std::string PathOf(std::string_view name) const;
    std::string folder_;
};

}  // namespace engine

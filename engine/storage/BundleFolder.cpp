/*
 * Checks a name before building a path from it, so Contains and Load look only at files directly
 * in the folder. Nothing is kept between calls: each Load reads and parses the file anew.
 */
#include "engine/storage/BundleFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

bool BundleFolder::IsSafeBundleName(std::string_view name) {
    if (name.empty()) return false;
    // The length 3 is given because the set includes a NUL, at which a view made from the bare
    // literal would end.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    // Two dots in a row are refused anywhere, even in "a..b".
    return name.find("..") == std::string_view::npos;
}

std::string BundleFolder::PathOf(std::string_view name) const { return folder_ + "/" + std::string(name) + std::string(kExtension); }

bool BundleFolder::Contains(std::string_view name) const {
    if (!IsSafeBundleName(name)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(PathOf(name), error);
}

std::shared_ptr<AssetBundle> BundleFolder::Load(std::string_view name, std::string* error) const {
    if (!IsSafeBundleName(name)) {
        if (error) *error = "not a bundle name: " + std::string(name);
        return nullptr;
    }
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) {
        if (error) *error = std::string(name) + ": no such bundle";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return AssetBundle::LoadFromMemory(text.str(), std::string(name), error);
}

}  // namespace engine

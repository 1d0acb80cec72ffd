// Resources: text and JSON assets read by extension-less path from the data folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct TextAsset {
    std::string name;  // file name without extension
    std::string path;  // extension-less path under the root, with '/'
    std::string text;
};

// Reads under one root folder. Paths use '/', have no extension and may not leave the root
// (absolute paths, "..", backslashes are refused as a miss). A miss gives nothing.
class ResourceStore {
public:
    explicit ResourceStore(std::string root = {}) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }
    void SetRoot(std::string root) { root_ = std::move(root); }

    // "Levels/Level1" reads Levels/Level1.json, .txt or .bytes (in that order of preference).
    std::optional<TextAsset> LoadText(std::string_view path) const;
    // Every asset directly in the folder ("" for the root), ordered by name; sub-folders included
    // when `recursive`.
    std::vector<TextAsset> LoadAll(std::string_view folder, bool recursive = false) const;
    bool Exists(std::string_view path) const { return LoadText(path).has_value(); }
    // The raw bytes of "<path><extension>" ("Atlases/DefaultAtlas", ".png"); nothing on a miss.
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path, std::string_view extension) const;

    static bool IsSafePath(std::string_view path);

private:
    std::string root_;
};

// Reads the current engine's data folder (its application dataPath).
class Resources {
public:
    static std::optional<TextAsset> LoadText(std::string_view path);
    static std::vector<TextAsset> LoadAll(std::string_view folder, bool recursive = false);
};

}  // namespace engine

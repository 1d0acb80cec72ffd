// AssetBundle: a data-only archive of named text assets, loaded from one file at once.
//
// The file is a JSON object {"assets": [{"name": "...", "text": "..."}, ...]}; names are the
// assets' names without folder or extension, each once.
#pragma once

#include "engine/storage/Resources.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetBundle {
public:
    // None (and `error` filled) for a missing, unreadable or malformed file.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string_view text, std::string name, std::string* error = nullptr);
    // For tests and tools: a bundle of the given assets.
    static std::shared_ptr<AssetBundle> FromAssets(std::string name, std::map<std::string, std::string> assets);

    const std::string& name() const { return name_; }
    bool Contains(std::string_view assetName) const;
    // The named asset; none when it is missing or the bundle was unloaded.
    std::optional<TextAsset> LoadAsset(std::string_view assetName) const;
    // Closes the archive. Assets loaded before stay with their holders; the flag is kept for
    // callers that ask to drop them too, which data-only assets never need.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return unloaded_; }

private:
    std::string name_;
    std::map<std::string, std::string, std::less<>> assets_;
    bool unloaded_ = false;
};

}  // namespace engine

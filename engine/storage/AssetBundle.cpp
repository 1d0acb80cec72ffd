/*
 * Reads a bundle of named texts from a JSON document and serves them by name until it is unloaded.
 * Loading from a file passes its text to the in-memory reader, which checks every entry before the
 * bundle is built, so a refused document yields null and a message, never part of its assets.
 * Unloading sets a flag and drops the texts, after which lookups find nothing.
 */
#include "engine/storage/AssetBundle.h"

#include "engine/storage/AssetJson.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Lets a caller report and return null in one statement; `error` may be null.
std::shared_ptr<AssetBundle> Refuse(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return nullptr;
}
}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refuse(error, path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // Only the part after the last '/' becomes the name: "data/ui.bundle" gives "ui.bundle".
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return LoadFromMemory(text.str(), std::move(name), error);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string_view text, std::string name, std::string* error) {
    std::string parseError;
    const auto document = AssetValue::Parse(text, &parseError);
    if (!document) return Refuse(error, name + ": " + parseError);
    const AssetValue* assets = document->Find("assets");
    if (!assets || !assets->isArray()) return Refuse(error, name + ": no \"assets\" list");
    std::map<std::string, std::string> entries;
    for (const AssetValue& entry : *assets->AsArray()) {
        const AssetValue* assetName = entry.Find("name");
        const AssetValue* assetText = entry.Find("text");
        if (!assetName || !assetName->isString() || !assetText || !assetText->isString())
            return Refuse(error, name + ": an asset without a name and a text");
        // emplace leaves an existing entry alone and reports false, which is how a repeated name
        // is noticed.
        if (!entries.emplace(*assetName->AsString(), *assetText->AsString()).second)
            return Refuse(error, name + ": asset " + *assetName->AsString() + " twice");
    }
    return FromAssets(std::move(name), std::move(entries));
}

std::shared_ptr<AssetBundle> AssetBundle::FromAssets(std::string name, std::map<std::string, std::string> assets) {
    auto bundle = std::make_shared<AssetBundle>();
    bundle->name_ = std::move(name);
    for (auto& [key, text] : assets) bundle->assets_.emplace(key, std::move(text));
    return bundle;
}

bool AssetBundle::Contains(std::string_view assetName) const { return !unloaded_ && assets_.find(assetName) != assets_.end(); }

std::optional<TextAsset> AssetBundle::LoadAsset(std::string_view assetName) const {
    if (unloaded_) return std::nullopt;
    const auto found = assets_.find(assetName);
    if (found == assets_.end()) return std::nullopt;
    return TextAsset{found->first, found->first, found->second};
}

// The argument has no effect: either value drops the texts.
void AssetBundle::Unload(bool) {
    unloaded_ = true;
    assets_.clear();
}

}  // namespace engine

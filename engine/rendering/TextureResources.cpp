// The texture provider table and its load cache.
#include "engine/rendering/TextureResources.h"

#include "engine/rendering/ImageConversion.h"
#include "engine/encoding/Encoding.h"
#include "engine/scene/Engine.h"
#include "engine/storage/AssetBundle.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {
// std::less<> lets both maps be searched by string_view without building a string.
struct Table {
    std::map<std::string, TextureResources::Provider, std::less<>> providers;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> loaded;
};
Table& TheTable() {
    // Built on first use, so it is ready even for a Register call made during static
    // initialisation.
    static Table table;
    return table;
}

// Returns null when there is no current engine, no file or no decodable image; Load does not cache
// that.
std::shared_ptr<Texture2D> LoadPng(std::string_view path) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    auto bytes = ResourceStore(engine->application().dataPath).LoadBytes(path, ".png");
    if (!bytes) return nullptr;
    auto texture = std::make_shared<Texture2D>(0, 0);
    if (!ImageConversion::LoadImage(*texture, *bytes)) return nullptr;
    // The name is the part after the last slash: "ui/icons/star" becomes "star", and a path
    // without a slash is used whole.
    texture->SetName(std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1)));
    return texture;
}
}  // namespace

// Registering a path again replaces its provider, but a texture already cached is still served
// until Unload.
void TextureResources::Register(std::string path, Provider provider) { TheTable().providers[std::move(path)] = std::move(provider); }

std::shared_ptr<Texture2D> TextureResources::Load(std::string_view path) {
    Table& table = TheTable();
    if (auto it = table.loaded.find(path); it != table.loaded.end()) return it->second;
    std::shared_ptr<Texture2D> texture;
    // A registered provider rules out the PNG file, even when it is empty or returns null.
    if (auto provider = table.providers.find(path); provider != table.providers.end()) {
        if (provider->second) texture = provider->second();
    } else {
        texture = LoadPng(path);
    }
    // Failures are not remembered, so a later Load tries again.
    if (texture) table.loaded[std::string(path)] = texture;
    return texture;
}

bool TextureResources::IsLoaded(std::string_view path) { return TheTable().loaded.find(path) != TheTable().loaded.end(); }

// Drops just the cache's reference: holders of the shared_ptr keep their texture, and the provider
// stays registered.
void TextureResources::Unload(std::string_view path) {
    Table& table = TheTable();
    if (auto it = table.loaded.find(path); it != table.loaded.end()) table.loaded.erase(it);
}

// Bypasses the cache, so IsLoaded and Unload know nothing of these textures.
std::shared_ptr<Texture2D> TextureResources::LoadFromBundle(const AssetBundle& bundle, std::string_view name) {
    const auto asset = bundle.LoadAsset(name);
    if (!asset) return nullptr;
    const auto bytes = Encoding::Base64Decode(asset->text);
    if (!bytes) return nullptr;
    auto texture = std::make_shared<Texture2D>(0, 0);
    if (!ImageConversion::LoadImage(*texture, *bytes)) return nullptr;
    texture->SetName(std::string(name));
    return texture;
}

void TextureResources::Reset() {
    TheTable().providers.clear();
    TheTable().loaded.clear();
}

}  // namespace engine

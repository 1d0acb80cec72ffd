// The texture provider table and its load cache.
#include "engine/rendering/TextureResources.h"

namespace engine {

namespace {
struct Table {
    std::map<std::string, TextureResources::Provider, std::less<>> providers;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> loaded;
};
Table& TheTable() {
    static Table table;
    return table;
}
}  // namespace

void TextureResources::Register(std::string path, Provider provider) { TheTable().providers[std::move(path)] = std::move(provider); }

std::shared_ptr<Texture2D> TextureResources::Load(std::string_view path) {
    Table& table = TheTable();
    if (auto it = table.loaded.find(path); it != table.loaded.end()) return it->second;
    auto provider = table.providers.find(path);
    if (provider == table.providers.end() || !provider->second) return nullptr;
    auto texture = provider->second();
    if (texture) table.loaded[std::string(path)] = texture;
    return texture;
}

bool TextureResources::IsLoaded(std::string_view path) { return TheTable().loaded.find(path) != TheTable().loaded.end(); }

void TextureResources::Unload(std::string_view path) {
    Table& table = TheTable();
    if (auto it = table.loaded.find(path); it != table.loaded.end()) table.loaded.erase(it);
}

void TextureResources::Reset() {
    TheTable().providers.clear();
    TheTable().loaded.clear();
}

}  // namespace engine

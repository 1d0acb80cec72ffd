/*
 * Picks placeholder names and portraits by reducing a seed to an index into a list. Names come
 * from RandomHelper's pool, portraits from the database's paths, which are loaded into textures on
 * each request before the pick.
 */
#include "game/leaderboards/placeholders/RandomPortraitsAndNames.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/rendering/TextureResources.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::PuzzleCloud {

void PortraitsTextureDatabase::Describe(core::reflection::Registry& registry) {
    registry.Class<PortraitsTextureDatabase>()
        .Attribute(runtime::util::SingletonAssetPath{AssetPath})
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(PortraitsTextureDatabase, portraitTextures);
}

std::vector<std::shared_ptr<engine::Texture>> PortraitsTextureDatabase::Textures() const {
    std::vector<std::shared_ptr<engine::Texture>> textures;
    for (const std::string& path : portraitTextures) {
        if (auto texture = engine::TextureResources::Load(path)) textures.push_back(std::move(texture));
    }
    return textures;
}

std::string RandomNames::GetRandomName(std::int32_t seed) { return std::string(nameList()[IndexForSeed(seed, nameList().size())]); }

std::shared_ptr<engine::Texture> RandomPortraitsAndNames::PortraitFrom(const std::vector<std::shared_ptr<engine::Texture>>& portraits,
                                                                       std::int32_t seed) {
    if (portraits.empty()) return nullptr;
    // Seed -7 over 5 portraits gives |-7 rem 5| = 2. The count is that of the textures that
    // loaded, so one failing path changes the picks: seed 7 takes index 2 of 5, but index 3 of 4.
    return portraits[IndexForSeed(seed, portraits.size())];
}

std::shared_ptr<engine::Texture> RandomPortraitsAndNames::GetRandomPortrait(std::int32_t seed) {
    const auto database = PortraitsTextureDatabase::Instance();
    return database ? PortraitFrom(database->Textures(), seed) : nullptr;
}

}  // namespace VantrelModules::PuzzleCloud

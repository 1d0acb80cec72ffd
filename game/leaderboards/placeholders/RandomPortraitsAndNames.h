// Placeholder names and portraits for players who appear without their own: picked from fixed
// lists by a seed (StableTextHash of the player's id), so a player keeps them across runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "runtime/util/assets/SingletonAsset.h"
#include "runtime/util/random/RandomHelper.h"

namespace engine {
class Texture;
}

namespace VantrelModules::PuzzleCloud {

// The shipped portraits (resource "Portraits/PortraitsDatabase"): texture resource paths, in the
// asset's order. Loaded once for the run, on the first portrait asked for.
class PortraitsTextureDatabase : public runtime::util::SingletonAsset<PortraitsTextureDatabase> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.PortraitsTextureDatabase";
    static constexpr const char* AssetPath = "Assets/Resources/Portraits/PortraitsDatabase.asset";
    static void Describe(core::reflection::Registry& registry);

    std::vector<std::string> portraitTextures;

    // The textures that load, in order; a path without a texture is left out.
    std::vector<std::shared_ptr<engine::Texture>> Textures() const;
};

class IRandomPortraitsAndNames {
public:
    virtual ~IRandomPortraitsAndNames() = default;
    // None when there are no portraits.
    virtual std::shared_ptr<engine::Texture> GetRandomPortrait(std::int32_t seed) = 0;
    virtual std::string GetRandomName(std::int32_t seed) = 0;
};

class RandomNames {
public:
    static const std::array<std::string_view, Random::RandomHelper::NamePoolSize>& nameList() { return Random::RandomHelper::NamePool(); }
    static std::string GetRandomName(std::int32_t seed);
};

// Over the portrait database; the names are RandomNames'.
class RandomPortraitsAndNames final : public IRandomPortraitsAndNames {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.RandomPortraitsAndNames";
    std::shared_ptr<engine::Texture> GetRandomPortrait(std::int32_t seed) override;
    std::string GetRandomName(std::int32_t seed) override { return RandomNames::GetRandomName(seed); }
    // The pick of a list: none for an empty one.
    static std::shared_ptr<engine::Texture> PortraitFrom(const std::vector<std::shared_ptr<engine::Texture>>& portraits, std::int32_t seed);
};

}  // namespace VantrelModules::PuzzleCloud

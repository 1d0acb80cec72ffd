// SoundReference: an asset that holds one sound entry, so content can name a sound as an asset of
// its own. Nothing in the game reads one; it only has to load.
#pragma once

#include "game/audio/SoundDefinition.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AssetValue;
}
namespace core::reflection {
class Registry;
}

namespace AudioSystem {

class SoundReference {
public:
    static constexpr std::string_view QualifiedName = "AudioSystem.SoundReference";

    audio::SoundDefinition soundDefinition;

    // The held entry, as the interface the players of sounds take.
    audio::ISoundDefinition& SoundDefinition() { return soundDefinition; }

    // Reads {"class": "AudioSystem.SoundReference", "soundDefinition": {...}}; a missing
    // "soundDefinition" leaves an empty entry. Another class name or a malformed entry gives an
    // error text and no asset.
    static std::optional<SoundReference> FromAsset(const engine::AssetValue& value, const audio::SoundDefinition::ClipLookup& clipLookup,
                                                   std::string* error);
    // The asset at a resource path, its clips found through the run's sound assets; null with the
    // error logged when it is missing or malformed.
    static std::shared_ptr<SoundReference> Load(const std::string& path);
};

// Under its class name, so content that names the class finds it.
void RegisterSideFeaturesCommonTypes(core::reflection::Registry& registry);

}  // namespace AudioSystem

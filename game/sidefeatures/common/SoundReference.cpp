/*
 * Reads a sound reference asset from JSON and loads one by its resource path. Loading fetches the
 * text, parses it and passes the tree to the reader, which checks the class name and then the held
 * entry. The reader reports failure through an error text, and the loader turns each failure into
 * a log line and a null result.
 */
#include "game/sidefeatures/common/SoundReference.h"

#include "core/reflection/Registry.h"
#include "engine/console/Debug.h"
#include "engine/storage/AssetJson.h"
#include "engine/storage/Resources.h"
#include "game/audio/SoundAssets.h"

namespace AudioSystem {

// The error pointer may be null, in which case a refusal of the value or its class goes
// unexplained.
std::optional<SoundReference> SoundReference::FromAsset(const engine::AssetValue& value, const audio::SoundDefinition::ClipLookup& clipLookup,
                                                        std::string* error) {
    if (!value.isObject()) {
        if (error) *error = "a sound reference is an object";
        return std::nullopt;
    }
    // A missing or null class name is accepted; a name that is not a string, or a different one,
    // is refused.
    if (const engine::AssetValue* name = value.Find("class"); name && !name->isNull()) {
        const std::string* text = name->AsString();
        if (!text || *text != QualifiedName) {
            if (error) *error = "the asset is not a " + std::string(QualifiedName);
            return std::nullopt;
        }
    }
    SoundReference reference;
    if (const engine::AssetValue* entry = value.Find("soundDefinition"); entry && !entry->isNull()) {
        // The nested reader gets the same error pointer, so the text it writes reaches the caller
        // unchanged.
        std::optional<audio::SoundDefinition> read = audio::SoundDefinition::FromAsset(*entry, clipLookup, error);
        if (!read) return std::nullopt;
        reference.soundDefinition = std::move(*read);
    }
    return reference;
}

std::shared_ptr<SoundReference> SoundReference::Load(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogError("Sound reference \"" + path + "\" not found");
        return nullptr;
    }
    std::string error;
    auto value = engine::AssetValue::Parse(text->text, &error);
    std::optional<SoundReference> read;
    // Parsing and reading share one error string, so the single branch below reports whichever
    // step failed. A failed parse skips the reader and leaves the result empty.
    if (value) read = FromAsset(*value, [](const std::string& clip) { return audio::SoundAssets::Current().Clip(clip); }, &error);
    if (!read) {
        engine::Debug::LogError("Sound reference \"" + path + "\" is malformed: " + error);
        return nullptr;
    }
    return std::make_shared<SoundReference>(std::move(*read));
}

void RegisterSideFeaturesCommonTypes(core::reflection::Registry& registry) { registry.Class<SoundReference>().Constructor<>(); }

}  // namespace AudioSystem

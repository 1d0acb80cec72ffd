// A reference to a built-in text resource by path, read afresh on every access.
#pragma once

#include "engine/storage/Resources.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace runtime::util {

class TextAssetResource {
public:
    static constexpr std::string_view QualifiedName = "TextAssetResource";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<TextAssetResource>().Constructor<>().BUBBLES_JSON_PROPERTY(TextAssetResource, path);
    }

    // Extension-less resource path, set in the asset that holds the reference.
    std::string path;

    // Nothing when the resource is missing. Not cached, so a changed resource is seen at once.
    std::optional<engine::TextAsset> textAsset() const { return engine::Resources::LoadText(path); }
};

}  // namespace runtime::util

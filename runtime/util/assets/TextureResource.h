// A reference to a built-in texture resource by path, looked up on every access.
#pragma once

#include "engine/rendering/TextureResources.h"

#include <memory>
#include <string>
#include <string_view>

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace runtime::util {

class TextureResource {
public:
    static constexpr std::string_view QualifiedName = "TextureResource";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<TextureResource>().Constructor<>().BUBBLES_JSON_PROPERTY(TextureResource, path);
    }

    // Extension-less resource path, set in the asset that holds the reference.
    std::string path;

    // None when no texture is known at the path. Asked of the engine each time (which keeps a
    // loaded texture until it is unloaded), so an unloaded texture is loaded anew.
    std::shared_ptr<engine::Texture2D> texture() const { return engine::TextureResources::Load(path); }
};

}  // namespace runtime::util

// LoadBytesTextureForRenderer: gives its renderer a texture decoded from an image stored as raw bytes.
#pragma once

#include "engine/rendering/Material.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace story {

// At start: does nothing when the renderer has no shared material or there is no resource at
// textureResourcePath; otherwise decodes the resource's bytes (a PNG) into a new texture with
// textureWrapMode and makes it the main texture of the renderer's own material (a copy, so the
// shared material keeps its texture). Bytes that are no image are logged as a warning and leave
// the material as it was.
class LoadBytesTextureForRenderer : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "LoadBytesTextureForRenderer";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    std::string textureResourcePath;
    engine::TextureWrapMode textureWrapMode = engine::TextureWrapMode::Repeat;

    // The decoded texture, none until one was made.
    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }

protected:
    void Start() override;

private:
    std::shared_ptr<engine::Texture2D> texture_;
};

}  // namespace story

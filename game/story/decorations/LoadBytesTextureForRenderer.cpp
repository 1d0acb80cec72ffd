// The texture decoded from a bytes resource.
#include "game/story/decorations/LoadBytesTextureForRenderer.h"

#include "engine/console/Debug.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Resources.h"

#include <cstdint>
#include <span>

namespace story {

// Works as a chain of early exits: renderer and shared material first, then the resource, then the
// decoding. The texture member and the material are touched only after all of these have
// succeeded, so a failure part way leaves both as they were. A missing renderer or resource ends
// the method silently, while bytes that cannot be decoded are logged.
void LoadBytesTextureForRenderer::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer || !renderer->sharedMaterial()) return;
    const auto bytes = engine::Resources::LoadText(textureResourcePath);
    if (!bytes) return;
    auto decoded = std::make_shared<engine::Texture2D>(1, 1);
    decoded->wrapMode = textureWrapMode;
    // The length travels with the pointer, so zero bytes inside the image do not cut it short.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->text.data());
    if (!engine::ImageConversion::LoadImage(*decoded, std::span(data, bytes->text.size()))) {
        engine::Debug::LogWarning("LoadBytesTextureForRenderer: '" + textureResourcePath + "' on '" + name() +
                                  "' is not an image that can be decoded");
        return;
    }
    texture_ = std::move(decoded);
    // Reads the member because decoded was emptied by the move just above.
    renderer->material()->SetMainTexture(texture_);
}

void LoadBytesTextureForRenderer::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<LoadBytesTextureForRenderer>(className, "textureResourcePath",
                                                        &LoadBytesTextureForRenderer::textureResourcePath);
    registry.RegisterField<LoadBytesTextureForRenderer>(className, "textureWrapMode", &LoadBytesTextureForRenderer::textureWrapMode);
}

}  // namespace story

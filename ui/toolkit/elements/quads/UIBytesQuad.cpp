// The bytes quad: decoding its resource into a texture of its own, its material and its fill.
#include "ui/toolkit/elements/quads/UIBytesQuad.h"

#include "engine/rendering/ImageConversion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/storage/Resources.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/elements/UIUtility.h"

#include <cstdint>
#include <span>

namespace OmbrelUI {

// Decodes the raw bytes of a resource into a texture, puts it on a material the quad owns and
// draws it through the picture fill shared with the texture quads. Initialize prepares the
// material and loads; a path change unloads, stores the new path and loads again. The fill and the
// aspect correction read the texture back from the material, not from asset, so Load and Unload
// have to keep the two in step.
void UIBytesQuad::SetTextureResource(const std::string& path) {
    if (path == textureResourcePath) return;
    Unload();
    textureResourcePath = path;
    Load();
}

void UIBytesQuad::SetKeepAspect(bool keep) {
    if (keep == keepAspect) return;
    keepAspect = keep;
    MarkAsChanged();
}

// A null value ends up as the default shader, which PrepareQuadMaterial looks up; the material is
// made here when there is none yet.
void UIBytesQuad::SetShader(std::shared_ptr<engine::Shader> value) {
    if (value == shader) return;
    shader = std::move(value);
    PrepareMaterial();
}

void UIBytesQuad::PrepareMaterial() { PrepareQuadMaterial(*this, shader, material); }

void UIBytesQuad::Load() {
    asset.reset();
    if (textureResourcePath.empty()) return;
    // SetTextureResource may run before Initialize, so the material is ensured here for the
    // unguarded SetMainTexture below.
    PrepareMaterial();
    if (auto bytes = engine::Resources::LoadText(textureResourcePath)) {
        asset = std::make_shared<engine::Texture2D>(1, 1);
        asset->wrapMode = textureWrapMode;
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->text.data());
        // The CPU copy is not needed once drawn; a failed decode keeps the placeholder.
        engine::ImageConversion::LoadImage(*asset, std::span(data, bytes->text.size()), true);
    }
    // Reached for a missing resource too: asset is then null and clears the material's texture.
    material->SetMainTexture(asset);
}

void UIBytesQuad::Unload() {
    asset.reset();
    if (material) material->SetMainTexture(nullptr);
}

void UIBytesQuad::Initialize() {
    PrepareMaterial();
    Load();
}

void UIBytesQuad::CorrectAspect(AspectCorrection correction) {
    auto texture = material ? material->mainTexture() : nullptr;
    // Without a usable ratio the size stays as it is. A 200 x 100 texture passes on 2.0.
    if (!texture || texture->height() == 0) return;
    SetSize(UIUtility::CorrectSizeToAspect(Size(), float(texture->width()) / float(texture->height()), correction));
}

void UIBytesQuad::OnFill(MeshData& meshData) {
    auto texture = material ? material->mainTexture() : nullptr;
    FillPictureQuad(meshData, Size(), color, texture.get(), keepAspect, false, false);
}

void UIBytesQuad::OnDestroy() {
    // Unload comes first, while the material is still there to have its texture taken off.
    Unload();
    material.reset();
    UIWidget::OnDestroy();
}

void UIBytesQuad::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    UIWidget::DescribeFields(registry, className);
    registry.RegisterField(className, "textureResourcePath", &UIBytesQuad::textureResourcePath);
    registry.RegisterSetter<UIBytesQuad, std::string>(className, "shader",
                                                      [](UIBytesQuad& q, const std::string& s) { q.shader = engine::Shader::Find(s); });
    registry.RegisterSetter<UIBytesQuad, int>(className, "textureWrapMode", [](UIBytesQuad& q, int v) {
        q.textureWrapMode = static_cast<engine::TextureWrapMode>(v);
    });
    registry.RegisterField(className, "keepAspect", &UIBytesQuad::keepAspect);
}

}  // namespace OmbrelUI

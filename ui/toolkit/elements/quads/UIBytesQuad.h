// UIBytesQuad: a quad drawing a texture of its own, decoded from an image file's bytes in the resources.
#pragma once

#include "engine/rendering/Material.h"
#include "ui/toolkit/elements/UIWidget.h"

#include <memory>
#include <string>
#include <string_view>

namespace OmbrelUI {

// Each quad decodes and owns its texture (nothing is shared by path). A missing resource leaves
// no texture; bytes that are no image leave the 1 x 1 placeholder the decoder did not touch.
class UIBytesQuad : public UIWidget {
public:
    static constexpr std::string_view ClassName = "UIBytesQuad";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    const std::string& TextureResource() const { return textureResourcePath; }
    // Drops the current texture and decodes the new path's; does not mark the widget.
    void SetTextureResource(const std::string& path);
    bool KeepAspect() const { return keepAspect; }
    void SetKeepAspect(bool keep);
    const std::shared_ptr<engine::Shader>& Shader() const { return shader; }
    void SetShader(std::shared_ptr<engine::Shader> value);
    engine::TextureWrapMode TextureWrapMode() const { return textureWrapMode; }
    // Applies to the next load.
    void SetTextureWrapMode(engine::TextureWrapMode mode) { textureWrapMode = mode; }
    const std::shared_ptr<engine::Texture2D>& Asset() const { return asset; }

    std::shared_ptr<engine::Material> GetMaterial() override { return material; }
    void Initialize() override;
    void CorrectAspect(AspectCorrection correction) override;

    std::string textureResourcePath;
    std::shared_ptr<engine::Shader> shader;
    engine::TextureWrapMode textureWrapMode = engine::TextureWrapMode::Repeat;
    bool keepAspect = false;

protected:
    void OnFill(MeshData& meshData) override;
    void OnDestroy() override;

private:
    void Load();
    void Unload();
    void PrepareMaterial();

    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Texture2D> asset;
};

}  // namespace OmbrelUI

// Textured quads: UITextureQuad (material or texture given at run time), UIResourceQuad (texture shared by resource path), and the quad fill they share.
#pragma once

#include "engine/rendering/Material.h"
#include "ui/toolkit/elements/UIWidget.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace OmbrelUI {

enum class TileMode { None = 0, Tile = 1 };

// One quad over the element (or, keeping the texture's aspect, centred inside it), corners
// top-right, bottom-right, bottom-left, top-left, with the mirroring of the texture coordinates.
void FillPictureQuad(MeshData& meshData, engine::Vector2 size, engine::Color color, const engine::Texture* texture, bool keepAspect,
                     bool mirrorX, bool mirrorY);

// Gives a quad's own material `shader` (the toolkit's default when none), making the material when
// missing, and has the widget pick it up when its renderer draws another.
void PrepareQuadMaterial(UIWidget& widget, std::shared_ptr<engine::Shader>& shader, std::shared_ptr<engine::Material>& material);

class UITextureQuad : public UIWidget {
public:
    static constexpr std::string_view ClassName = "UITextureQuad";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    TileMode Tiling() const { return tiling; }
    void SetTiling(TileMode mode);
    bool KeepAspect() const { return mKeepAspect; }
    void SetKeepAspect(bool keep);
    bool MirrorX() const { return mMirrorX; }
    void SetMirrorX(bool mirror);
    bool MirrorY() const { return mMirrorY; }
    void SetMirrorY(bool mirror);
    engine::Vector2 repeatSize() const { return mRepeatSize; }
    void SetRepeatSize(engine::Vector2 size);
    engine::Vector2 repeatOffset() const { return mRepeatOffset; }
    void SetRepeatOffset(engine::Vector2 offset);

    // The renderer's shared material.
    std::shared_ptr<engine::Material> Material();
    void SetMaterial(std::shared_ptr<engine::Material> material);
    // Draws `texture` through a material of the quad's own (a copy of the current one).
    void SetTexture(std::shared_ptr<engine::Texture> texture);
    std::shared_ptr<engine::Material> GetMaterial() override { return Material(); }
    void Initialize() override;
    void CorrectAspect(AspectCorrection correction) override;
    bool RendererInspectorsHidden() const override { return false; }

    TileMode tiling = TileMode::None;
    engine::Vector2 mRepeatSize{1.0f, 1.0f};
    engine::Vector2 mRepeatOffset{0.0f, 0.0f};
    bool mKeepAspect = false;
    bool mMirrorX = false;
    bool mMirrorY = false;

protected:
    void OnFill(MeshData& meshData) override;
    // Rewrites the colours alone unless the corners could have moved unmarked (kept aspect with
    // a material swapped in, or a size set without a notice), modifiers post-process the fill, or
    // the materials are still to be handed over.
    bool UpdateGeometryColorsOnly(engine::Mesh& mesh, std::vector<engine::Color>& buffer) override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Material> customMaterial;
};

// Textures loaded by path stay in memory while any resource quad holds the same path.
class UIResourceQuad : public UIWidget {
public:
    static constexpr std::string_view ClassName = "UIResourceQuad";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    const std::string& TextureResource() const { return textureResourcePath; }
    // Unloads the current texture and loads the new one; does not mark the widget.
    void SetTextureResource(const std::string& path);
    bool KeepAspect() const { return keepAspect; }
    void SetKeepAspect(bool keep);
    void SetMirrorX(bool mirror);
    void SetMirrorY(bool mirror);
    const std::shared_ptr<engine::Shader>& Shader() const { return shader; }
    void SetShader(std::shared_ptr<engine::Shader> value);
    const std::shared_ptr<engine::Texture2D>& Asset() const { return asset; }

    std::shared_ptr<engine::Material> GetMaterial() override { return material; }
    void Initialize() override;
    void CorrectAspect(AspectCorrection correction) override;

    // How many resource quads hold each path's texture.
    static int RefCount(const std::string& path);

    std::string textureResourcePath;
    std::shared_ptr<engine::Shader> shader;
    bool keepAspect = false;
    bool mMirrorX = false;
    bool mMirrorY = false;

protected:
    void OnFill(MeshData& meshData) override;
    void OnDestroy() override;

private:
    void Load();
    void Unload();
    void PrepareMaterial();
    static std::map<std::string, int>& refCounts();

    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Texture2D> asset;
};

}  // namespace OmbrelUI

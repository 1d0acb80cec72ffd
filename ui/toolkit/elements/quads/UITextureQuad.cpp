// Texture and resource quads: their fills, materials and shared textures.
#include "ui/toolkit/elements/quads/UITextureQuad.h"

#include "engine/rendering/TextureResources.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/toolkit/elements/UIUtility.h"
#include "ui/toolkit/views/UIProjectSettings.h"

#include <array>

namespace OmbrelUI {

using engine::Vector2;
using engine::Vector3;

namespace {
// Draws a picture as a single four-vertex quad, for two kinds of widget. UITextureQuad works on
// the material its renderer holds and swaps in a copy of its own when a texture is set.
// UIResourceQuad owns its material and loads its texture by path; a static count per path, shared
// by all resource quads, lets the last holder release the texture. In both, the texture travels
// through the material's main texture, where the fill and the aspect correction pick it up. The
// material set-up and the picture fill are free functions, so that other quads can use them.
float TextureAspect(const engine::Texture& texture) {
    return texture.height() != 0 ? float(texture.width()) / float(texture.height()) : 0.0f;
}

std::shared_ptr<engine::Material> DefaultMaterial() {
    return std::make_shared<engine::Material>(engine::Shader::Find(UIProjectSettings::DEFAULT_SHADER));
}
}  // namespace

// Appends four vertices with uvs and colours, and no indices. The texture is read only for its
// aspect; when it is null, the quad covers the full size even with keepAspect set.
void FillPictureQuad(MeshData& meshData, Vector2 size, engine::Color color, const engine::Texture* texture, bool keepAspect, bool mirrorX,
                     bool mirrorY) {
    Vector2 drawn = size, offset;
    if (keepAspect && texture) {
        drawn = UIUtility::CorrectSizeToAspect(size, TextureAspect(*texture), AspectCorrection::Fit);
        // Centres the fitted picture. If 200 x 100 is fitted to 100 x 100, the offset is (50, 0)
        // and the quad spans x from 50 to 150.
        offset = {(size.x - drawn.x) / 2, (size.y - drawn.y) / 2};
    }
    // The origin is the element's top-left corner and y grows upwards, hence the negated heights.
    meshData.verts.emplace_back(offset.x + drawn.x, -offset.y);
    meshData.verts.emplace_back(offset.x + drawn.x, -offset.y - drawn.y);
    meshData.verts.emplace_back(offset.x, -offset.y - drawn.y);
    meshData.verts.emplace_back(offset.x, -offset.y);
    // Top-right, bottom-right, bottom-left, top-left, per mirroring.
    static constexpr std::array<std::array<Vector2, 4>, 4> kUvs = {{
        {Vector2(1, 1), Vector2(1, 0), Vector2(0, 0), Vector2(0, 1)},
        {Vector2(0, 1), Vector2(0, 0), Vector2(1, 0), Vector2(1, 1)},
        {Vector2(1, 0), Vector2(1, 1), Vector2(0, 1), Vector2(0, 0)},
        {Vector2(1, 1), Vector2(0, 1), Vector2(0, 0), Vector2(1, 0)},
    }};
    // The flags form a row index, mirrorX adding 1 and mirrorY adding 2. With mirrorX alone, row 1
    // gives the right-hand corners u = 0.
    const auto& uvs = kUvs[(mirrorX ? 1 : 0) + (mirrorY ? 2 : 0)];
    for (int i = 0; i < 4; ++i) {
        meshData.uvs.push_back(uvs[static_cast<std::size_t>(i)]);
        meshData.colors.push_back(color);
    }
}

void UITextureQuad::SetTiling(TileMode mode) {
    tiling = mode;
    MarkAsChanged();
}
void UITextureQuad::SetKeepAspect(bool keep) {
    if (keep == mKeepAspect) return;
    mKeepAspect = keep;
    MarkAsChanged();
}
void UITextureQuad::SetMirrorX(bool mirror) {
    mMirrorX = mirror;
    MarkAsChanged();
}
void UITextureQuad::SetMirrorY(bool mirror) {
    mMirrorY = mirror;
    MarkAsChanged();
}
void UITextureQuad::SetRepeatSize(Vector2 size) {
    mRepeatSize = size;
    MarkAsChanged();
}
void UITextureQuad::SetRepeatOffset(Vector2 offset) {
    mRepeatOffset = offset;
    MarkAsChanged();
}

// Null without a renderer as well as without a material, so callers have to check.
std::shared_ptr<engine::Material> UITextureQuad::Material() {
    engine::Renderer* r = renderer();
    return r ? r->sharedMaterial() : nullptr;
}

void UITextureQuad::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (engine::Renderer* r = renderer()) r->SetSharedMaterial(std::move(material));
}

// Works on a copy of the current material, so other users of that material keep their texture.
// Each call makes a new copy, and the shader and other properties carry over.
void UITextureQuad::SetTexture(std::shared_ptr<engine::Texture> texture) {
    auto current = Material();
    customMaterial.reset();
    customMaterial = current ? std::make_shared<engine::Material>(*current) : DefaultMaterial();
    customMaterial->SetMainTexture(std::move(texture));
    SetMaterial(customMaterial);
    // Only with the aspect kept do the vertices depend on the texture; otherwise the new material
    // is enough.
    if (mKeepAspect) MarkAsChanged();
}

void UITextureQuad::Initialize() {
    // A material already on the renderer is kept, together with its texture.
    if (Material()) return;
    customMaterial = DefaultMaterial();
    customMaterial->SetMainTexture(engine::Texture2D::whiteTexture());
    SetMaterial(customMaterial);
}

void UITextureQuad::CorrectAspect(AspectCorrection correction) {
    auto material = Material();
    auto texture = material ? material->mainTexture() : nullptr;
    if (texture) SetSize(UIUtility::CorrectSizeToAspect(Size(), TextureAspect(*texture), correction));
}

void UITextureQuad::OnFill(MeshData& meshData) {
    Vector2 size = Size();
    // Tiling stretches over the whole element and ignores the keep-aspect and mirror settings.
    if (tiling == TileMode::Tile) {
        float w = size.x, h = size.y;
        meshData.verts.insert(meshData.verts.end(), {Vector3(w, 0), Vector3(w, -h), Vector3(0, -h), Vector3(0, 0)});
        // A repeat size of 0 would divide by zero; such an axis shows the texture once.
        Vector2 r{mRepeatSize.x != 0.0f ? w / mRepeatSize.x : 1.0f, mRepeatSize.y != 0.0f ? h / mRepeatSize.y : 1.0f};
        Vector2 o = mRepeatOffset;
        // The offset is the uv of the bottom-left corner. A width of 300 with a repeat width of
        // 100 gives r.x = 3, and an offset of 0.5 makes u run from 0.5 to 3.5. Whether the picture
        // repeats beyond 1 is up to the texture's wrap mode.
        meshData.uvs.insert(meshData.uvs.end(), {o + r, o + Vector2(r.x, 0), o, o + Vector2(0, r.y)});
        meshData.colors.insert(meshData.colors.end(), 4, color);
        return;
    }
    auto material = Material();
    auto texture = material ? material->mainTexture() : nullptr;
    FillPictureQuad(meshData, size, color, texture.get(), mKeepAspect, mMirrorX, mMirrorY);
}

// Shortcut for a pure colour change: returns false when a full fill is needed. A post-fill
// subscriber such as UIGradient rules it out, since its colours would be overwritten here; so does
// a size other than that of the last fill, whose vertices would be stale.
bool UITextureQuad::UpdateGeometryColorsOnly(engine::Mesh& mesh, std::vector<engine::Color>& buffer) {
    if (mKeepAspect || !OnPostFill().empty() || prevAmountOfMaterials == 0 || !LastFilledAt(Size())) return false;
    // Both fills give every corner the widget's colour.
    buffer.assign(mesh.vertices().size(), color);
    mesh.SetColors(buffer);
    return true;
}

void UITextureQuad::OnDestroy() {
    // Only the quad's own material is taken off the renderer; one that was assigned from outside
    // stays.
    if (customMaterial && Material() == customMaterial) SetMaterial(nullptr);
    customMaterial.reset();
    UIWidget::OnDestroy();
}

// Made on first use. Entries stay in the map at 0 after the last unload.
std::map<std::string, int>& UIResourceQuad::refCounts() {
    static std::map<std::string, int> counts;
    return counts;
}

int UIResourceQuad::RefCount(const std::string& path) {
    // Uses find, since operator[] would add an entry for each path merely asked about.
    auto it = refCounts().find(path);
    return it == refCounts().end() ? 0 : it->second;
}

void UIResourceQuad::SetTextureResource(const std::string& path) {
    if (path == textureResourcePath) return;
    // Has to run before the path changes, because Unload finds the count and the texture by
    // textureResourcePath.
    Unload();
    textureResourcePath = path;
    Load();
}

void UIResourceQuad::SetKeepAspect(bool keep) {
    if (keep == keepAspect) return;
    keepAspect = keep;
    MarkAsChanged();
}
void UIResourceQuad::SetMirrorX(bool mirror) {
    mMirrorX = mirror;
    MarkAsChanged();
}
void UIResourceQuad::SetMirrorY(bool mirror) {
    mMirrorY = mirror;
    MarkAsChanged();
}

void UIResourceQuad::SetShader(std::shared_ptr<engine::Shader> value) {
    if (value == shader) return;
    shader = std::move(value);
    PrepareMaterial();
}

// The shader comes by reference, so a default chosen here is also stored in the widget's field.
void PrepareQuadMaterial(UIWidget& widget, std::shared_ptr<engine::Shader>& shader, std::shared_ptr<engine::Material>& material) {
    if (!shader) shader = engine::Shader::Find(UIProjectSettings::DEFAULT_SHADER);
    // Changing the shader in place keeps the material object, and with it the texture already set.
    if (material) material->SetShader(shader);
    else material = std::make_shared<engine::Material>(shader);
    // Marks the widget only when its renderer holds a different material; a new shader within the
    // same one needs no reassignment.
    if (engine::Renderer* r = widget.renderer(); r && r->sharedMaterial() != material) widget.MarkMaterialsDirty();
}

void UIResourceQuad::PrepareMaterial() { PrepareQuadMaterial(*this, shader, material); }

void UIResourceQuad::Load() {
    if (textureResourcePath.empty()) return;
    PrepareMaterial();
    asset = engine::TextureResources::Load(textureResourcePath);
    // A failed load passes null on, which clears the material's texture.
    material->SetMainTexture(asset);
    // Only a texture that is actually held is counted, so that every count is matched by an unload.
    if (asset) ++refCounts()[textureResourcePath];
}

void UIResourceQuad::Unload() {
    // A null asset was never counted, so returning here keeps loads and unloads paired and makes a
    // second call harmless.
    if (!asset) return;
    auto& counts = refCounts();
    int& count = counts[textureResourcePath];
    count = count > 0 ? count - 1 : 0;
    // With two quads on one path the count is 2: the first unload leaves 1 and the texture stays
    // loaded, the second reaches 0 and releases it.
    if (count == 0) engine::TextureResources::Unload(textureResourcePath);
    asset.reset();
    if (material) material->SetMainTexture(nullptr);
}

void UIResourceQuad::Initialize() {
    PrepareMaterial();
    Load();
}

void UIResourceQuad::CorrectAspect(AspectCorrection correction) {
    auto texture = material ? material->mainTexture() : nullptr;
    if (texture) SetSize(UIUtility::CorrectSizeToAspect(Size(), TextureAspect(*texture), correction));
}

void UIResourceQuad::OnFill(MeshData& meshData) {
    auto texture = material ? material->mainTexture() : nullptr;
    FillPictureQuad(meshData, Size(), color, texture.get(), keepAspect, mMirrorX, mMirrorY);
}

void UIResourceQuad::OnDestroy() {
    // Gives back this quad's count; without it the path would never drop to 0 again.
    Unload();
    material.reset();
    UIWidget::OnDestroy();
}

void UITextureQuad::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    UIWidget::DescribeFields(registry, className);
    // Writes the field directly, so unlike SetTiling it does not mark the widget.
    registry.RegisterSetter<UITextureQuad, int>(className, "tiling", [](UITextureQuad& q, int v) { q.tiling = static_cast<TileMode>(v); });
    registry.RegisterField(className, "mRepeatSize", &UITextureQuad::mRepeatSize);
    registry.RegisterField(className, "mRepeatOffset", &UITextureQuad::mRepeatOffset);
    registry.RegisterField(className, "mKeepAspect", &UITextureQuad::mKeepAspect);
    registry.RegisterField(className, "mMirrorX", &UITextureQuad::mMirrorX);
    registry.RegisterField(className, "mMirrorY", &UITextureQuad::mMirrorY);
}

void UIResourceQuad::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    UIWidget::DescribeFields(registry, className);
    // Setting the path through this field loads nothing; Load in Initialize reads it.
    registry.RegisterField(className, "textureResourcePath", &UIResourceQuad::textureResourcePath);
    // Only stores the shader; PrepareMaterial applies it to the material later.
    registry.RegisterSetter<UIResourceQuad, std::string>(className, "shader",
                                                         [](UIResourceQuad& q, const std::string& s) { q.shader = engine::Shader::Find(s); });
    registry.RegisterField(className, "keepAspect", &UIResourceQuad::keepAspect);
    registry.RegisterField(className, "mMirrorX", &UIResourceQuad::mMirrorX);
    registry.RegisterField(className, "mMirrorY", &UIResourceQuad::mMirrorY);
}

}  // namespace OmbrelUI

// The sprite widget: atlas and name resolution, cached uvs and the nine-slice fill.
#include "ui/toolkit/text/UISprite.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/toolkit/elements/UIMath.h"
#include "ui/toolkit/elements/UIToolkitContext.h"
#include "ui/toolkit/elements/UIUtility.h"

#include <array>
#include <cmath>

namespace OmbrelUI {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Returning early on an equal value keeps the widget unmarked, so writing the same flag repeatedly
// costs no rebuild.
void UISprite::SetFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    MarkAsChanged();
}

// Atlases are compared by pointer, so passing the current one does nothing. A null atlas drops the
// sprite but keeps the name, which lets a later atlas resolve it again.
void UISprite::SetAtlas(std::shared_ptr<UIAtlas> atlas) {
    if (atlas == mAtlas) return;
    mAtlas = std::move(atlas);
    mSprite.reset();
    mSpriteSet = false;
    // Without a name, the first sprite of the new atlas is adopted and its name stored, so later
    // lookups by name find the same sprite.
    if (mSpriteName.empty() && mAtlas && !mAtlas->spriteList().empty()) {
        mSprite = mAtlas->spriteList().front();
        mSpriteSet = static_cast<bool>(mSprite);
        if (mSprite) mSpriteName = mSprite->name;
    }
    MarkMaterialsDirty();
    if (!mSpriteName.empty()) {
        // SetSpriteName ignores a name equal to the stored one, so the stored name is emptied
        // first to force a lookup in the new atlas. The copy is needed because the parameter would
        // otherwise refer to the string just cleared.
        std::string name = mSpriteName;
        mSpriteName.clear();
        // Brings the uvs up to date itself when the atlas holds the sprite; without it there are none.
        SetSpriteName(name);
        MarkAsChanged();
    }
}

void UISprite::SetSpriteName(const std::string& name) {
    if (name.empty()) {
        if (mSpriteName.empty()) return;
        mSpriteName.clear();
        mSprite.reset();
        mSpriteSet = false;
        MarkAsChanged();
        return;
    }
    // A repeated name is ignored even if its lookup failed earlier; Sprite() does the retrying.
    if (name == mSpriteName) return;
    mSpriteName = name;
    if (mAtlas) {
        mSprite = mAtlas->GetSprite(mSpriteName);
        mSpriteSet = static_cast<bool>(mSprite);
        MarkAsChanged();
        // Forced because the new sprite may have the same rectangles as the cached ones while its
        // atlas has another texture size: 64 pixels span half of a 128-pixel texture but a quarter
        // of a 256-pixel one.
        if (mSprite) UpdateUVs(true);
    } else {
        mSprite.reset();
        mSpriteSet = false;
        MarkAsChanged();
    }
}

// mSpriteSet is true only while mSprite holds something, so a failed lookup is repeated on each
// call until the atlas has the name. A sprite handed over through SetSprite is returned without
// consulting the name.
std::shared_ptr<UIAtlas::Sprite> UISprite::Sprite() {
    if (!mSpriteSet && mAtlas && !mSpriteName.empty()) {
        mSprite = mAtlas->GetSprite(mSpriteName);
        mSpriteSet = static_cast<bool>(mSprite);
    }
    return mSprite;
}

// Changes neither the name nor the cached uvs and does not mark the widget; the next UpdateUVs
// notices the new sprite by its rectangles. Passing null makes Sprite() look the name up again.
void UISprite::SetSprite(std::shared_ptr<UIAtlas::Sprite> sprite) {
    mSprite = std::move(sprite);
    mSpriteSet = static_cast<bool>(mSprite);
}

void UISprite::SetPixelSizeFactor(float value) {
    mPixelSize = value;
    MarkAsChanged();
}
void UISprite::SetCenterFillAmount(float value) {
    mCenterFillAmount = value;
    MarkAsChanged();
}
void UISprite::SetMirrored(bool value) {
    mMirrored = value;
    MarkAsChanged();
}
void UISprite::SetMirroredVertically(bool value) {
    mMirroredVertically = value;
    MarkAsChanged();
}

// The index selects the material whose texture size converts pixels to uvs. The sprite's
// rectangles stay equal when it changes, so the update has to be forced, and only after the new
// index is stored.
void UISprite::SetMaterialIndex(int value) {
    if (value == mMaterialIndex) return;
    mMaterialIndex = value;
    MarkAsChanged();
    MarkMaterialsDirty();
    UpdateUVs(true);
}

// Without a sprite or a texture this returns whatever was cached last, which is a default
// rectangle at first.
Rect UISprite::OuterUV() {
    UpdateUVs(false);
    return mOuterUV;
}

Rect UISprite::InnerUV() {
    UpdateUVs(false);
    return mInnerUV;
}

std::shared_ptr<engine::Material> UISprite::GetAtlasMaterial() const {
    if (!mAtlas || mMaterialIndex < 0) return nullptr;
    const auto& list = mAtlas->Last().materials;
    return static_cast<std::size_t>(mMaterialIndex) < list.size() ? list[static_cast<std::size_t>(mMaterialIndex)] : nullptr;
}

// Refreshes the uvs along the way, so a caller that receives a material also finds them matching
// the sprite's current rectangles.
std::shared_ptr<engine::Material> UISprite::GetMaterial() {
    auto material = GetAtlasMaterial();
    if (material) UpdateUVs(false);
    return material;
}

std::shared_ptr<engine::Material> UISprite::MissingSpriteMaterial() {
    // A reference to the context's own slot: filling it here shares one material among all
    // callers, so changing the returned material changes it for each of them.
    auto& material = UIToolkitContext::Current().missingSpriteMaterial;
    if (!material) {
        material = std::make_shared<engine::Material>(engine::Shader::Find("VertexLit"));
        material->SetColor("_Color", engine::Color(0, 0, 0, 0));
        material->SetColor("_SpecColor", engine::Color(0, 0, 0, 0));
        material->SetColor("_Emission", engine::Color(1, 0, 1, 1));
    }
    return material;
}

void UISprite::Initialize() {
    if (mAtlas) UpdateUVs(true);
}

// mOuter and mInner keep the sprite's rectangles in the atlas's own units and serve as the cache
// key; mOuterUV and mInnerUV are the converted values that the fill reads.
void UISprite::UpdateUVs(bool force) {
    auto sprite = Sprite();
    if (!sprite) return;
    // Up to date: nothing to convert, whatever the texture (the lookup below is what costs).
    if (!force && mOuter == sprite->outer && mInner == sprite->inner) return;
    auto material = GetAtlasMaterial();
    auto texture = material ? material->mainTexture() : nullptr;
    // Leaving before the key is copied means that changed rectangles still differ on the next
    // call, so the conversion is tried again once a texture exists.
    if (!texture) return;
    mInner = sprite->inner;
    mOuter = sprite->outer;
    mInnerUV = mInner;
    mOuterUV = mOuter;
    // mAtlas cannot be null here, because the texture came from GetAtlasMaterial, which yields
    // nothing without an atlas.
    if (mAtlas->coordinates() == UIAtlas::Coordinates::Pixels) {
        mOuterUV = UIMath::ConvertToTexCoords(mOuterUV, texture->width(), texture->height());
        mInnerUV = UIMath::ConvertToTexCoords(mInnerUV, texture->width(), texture->height());
    }
}

Rect UISprite::OuterInPixels() {
    auto texture = MainTexture();
    if (!Sprite() || !texture) return {};
    UpdateUVs(false);
    return UIMath::ConvertToPixels(mOuterUV, texture->width(), texture->height(), true);
}

Rect UISprite::InnerInPixels() {
    auto texture = MainTexture();
    if (!Sprite() || !texture) return {};
    UpdateUVs(false);
    // A pixel atlas already stores the inner rectangle in pixels, so it is returned as it is,
    // without a round trip through uvs.
    return mAtlas->coordinates() == UIAtlas::Coordinates::Pixels ? mInner
                                                                 : UIMath::ConvertToPixels(mInnerUV, texture->width(), texture->height(), true);
}

void UISprite::CorrectAspect(AspectCorrection correction) {
    Rect outer = OuterInPixels();
    // OuterInPixels gives a zero rectangle without a sprite or texture, so this check covers those
    // cases as well as the division below.
    if (outer.height == 0.0f) return;
    SetSize(UIUtility::CorrectSizeToAspect(Size(), std::fabs(outer.width / outer.height), correction));
}

// Being const, this reads the cached mSprite and starts no lookup; until the sprite is resolved
// the offset is zero.
Vector2 UISprite::PivotOffset() const {
    const auto& sprite = mSprite;
    if (!sprite) return {};
    // The pivot's value counts through a 3 x 3 grid row by row, so 4 is column 1, row 1. The
    // middle column and row average the two outer ones: with paddingLeft 0.2 and paddingRight 0, x
    // is the mean of 0.2 and -1, which is -0.4.
    const int column = static_cast<int>(pivot) % 3, row = static_cast<int>(pivot) / 3;
    float x = column == 0 ? sprite->paddingLeft
              : column == 1 ? (-1.0f - sprite->paddingRight + sprite->paddingLeft) / 2.0f
                            : -1.0f - sprite->paddingRight;
    float y = row == 2 ? sprite->paddingBottom + 1.0f
              : row == 1 ? (sprite->paddingBottom + 1.0f - sprite->paddingTop) / 2.0f
                         : -sprite->paddingTop;
    return {x, y};
}

bool UISprite::UpdateGeometryColorsOnly(engine::Mesh& mesh, std::vector<engine::Color>& buffer) {
    if (!OnPostFill().empty()) return false;
    // One colour per existing vertex is enough, since AddQuad gives all vertices the widget's
    // colour. The mesh must still hold the vertices of the last fill.
    buffer.assign(mesh.vertices().size(), color);
    mesh.SetColors(buffer);
    return true;
}

// An unresolved sprite also answers false, so the fill runs and its call to Sprite() repeats the
// lookup.
bool UISprite::LastFillStillHolds() {
    // Modifiers post-process with state of their own; a fill that handed no materials yet (or
    // whose materials were marked dirty) still has them to hand over.
    return LastFilledAt(Size()) && OnPostFill().empty() && prevAmountOfMaterials > 0 && mSprite &&
           mOuter == mSprite->outer && mInner == mSprite->inner;
}

// Takes the stages of a quad's right and top ends. Flags are tested before mirroring, so with
// mMirrored set, mFillLeft governs the part that ends up on the right.
bool UISprite::IsQuadHidden(Stage x, Stage y) const {
    using S = Stage;
    if (x == S::Center && y == S::Center) return !mFillCenter;
    if (x == S::Center && y == S::Last) return !mFillTop;
    if (x == S::Center && y == S::First) return !mFillBottom;
    // mFillSides shows both sides whatever their own flags say; a side is hidden only when both
    // mFillSides and its own flag are off.
    if (x == S::First && y == S::Center) return !mFillSides && !mFillLeft;
    if (x == S::Last && y == S::Center) return !mFillSides && !mFillRight;
    if (x == S::First && y == S::Last) return !mFillTopLeft;
    if (x == S::First && y == S::First) return !mFillBottomLeft;
    if (x == S::Last && y == S::Last) return !mFillTopRight;
    return !mFillBottomRight;
}

void UISprite::AddQuad(MeshData& meshData, Vector2 size, float left, float bottom, float right, float top, float uvLeft, float uvBottom,
                       float uvRight, float uvTop) const {
    // Mirroring reflects the quad within the widget: at width 100, a quad from 0 to 20 moves to 80
    // to 100. The ends are exchanged so that left stays below right and the vertex order holds,
    // while the swapped uvs flip the picture.
    if (mMirrored) {
        const float newLeft = size.x - right, newRight = size.x - left;
        left = newLeft;
        right = newRight;
        std::swap(uvLeft, uvRight);
    }
    // Drawn y runs from -size.y at the bottom to 0 at the top, hence the negated height: at height
    // 50, -50 to -40 becomes -10 to 0.
    if (mMirroredVertically) {
        const float newBottom = -size.y - top, newTop = -size.y - bottom;
        bottom = newBottom;
        top = newTop;
        std::swap(uvBottom, uvTop);
    }
    meshData.verts.insert(meshData.verts.end(), {Vector3(right, top, 0), Vector3(right, bottom, 0), Vector3(left, bottom, 0), Vector3(left, top, 0)});
    meshData.uvs.insert(meshData.uvs.end(), {Vector2(uvRight, uvTop), Vector2(uvRight, uvBottom), Vector2(uvLeft, uvBottom), Vector2(uvLeft, uvTop)});
    meshData.colors.insert(meshData.colors.end(), 4, color);
}

namespace {

// At most five slices (the start and four ends) along an axis.
struct Slices {
    std::array<UISprite::Slice, 5> items;
    int count = 0;
    // There is no range check: MakeSlices reaches five only for a half sprite with a border, which
    // has the start, border, middle, mirrored border and end.
    void Add(float pos, float tc, UISprite::Stage stage) { items[static_cast<std::size_t>(count++)] = {pos, tc, stage}; }
};

// One axis of the nine-slice: `outerMin`..`outerMax` and `innerMin`..`innerMax` are uvs, `scale`
// turns uvs into drawn units, `halfTexel` is half a texel in uvs.
Slices MakeSlices(float outerMin, float outerMax, float innerMin, float innerMax, float scale, bool half, float renderSize, float halfTexel) {
    using S = UISprite::Stage;
    // With outer uvs 0 to 1, inner 0.25 to 0.75 and a scale of 64, both borders are 16 units, and
    // a render size of 100 gives slices at 0, 16, 84 and 100.
    const float first = (innerMin - outerMin) * scale;
    const float last = (outerMax - innerMax) * scale;
    // A half sprite repeats its first border at the far end, so that border counts twice and the
    // last one is ignored.
    const float borders = first + (half ? first : last);
    // Borders shrink in proportion when the rectangle is smaller than both together.
    const float sizeFactor = borders > 0.0f ? std::min(renderSize / borders, 1.0f) : 1.0f;
    const bool slicedFirst = outerMin != innerMin;
    const bool slicedLast = outerMax != innerMax;
    Slices s;
    // A slice's stage describes the segment that ends at it, so the stage of this starting slice
    // is not read.
    s.Add(0.0f, outerMin, S::First);
    if (slicedFirst) s.Add(first * sizeFactor, innerMin, S::First);
    // A half sprite runs out to its outer edge at the middle and then back to its start. Stopping
    // half a texel short keeps filtering from blending in the neighbouring texels along the seam.
    if (half) s.Add(renderSize / 2.0f, outerMax - halfTexel, S::Center);
    bool madeSecond = false;
    if (half) {
        if (slicedFirst) {
            s.Add(renderSize - first * sizeFactor, innerMin, S::Center);
            madeSecond = true;
        }
    } else if (slicedLast) {
        s.Add(renderSize - last * sizeFactor, innerMax, S::Center);
        madeSecond = true;
    }
    // Without a closing border the final segment belongs to the centre, so the centre's flag
    // decides whether it is drawn, not that of an edge.
    s.Add(renderSize, half ? outerMin : outerMax, madeSecond ? S::Last : S::Center);
    return s;
}

// Segments shorter than this (in drawn units) are empty: borders come from texture coordinates,
// so two ends meant to meet may miss each other by a rounding error.
constexpr float kEmptySegment = 1e-3f;

}  // namespace

void UISprite::FillSliced(MeshData& meshData) {
    auto sprite = Sprite();
    if (!sprite) return;
    UpdateUVs(false);
    const Vector2 full = Size();
    float W = full.x, H = full.y, ox = 0.0f, oy = 0.0f;
    float Tx = 1.0f, Ty = 1.0f, halfTexelX = 0.0f, halfTexelY = 0.0f;
    if (auto texture = MainTexture()) {
        // A uv distance times the texture size is a length in pixels; the widget's, the atlas's
        // and the sprite's factors together turn it into drawn units.
        const float scale = mPixelSize * (mAtlas ? mAtlas->pixelSize() : 1.0f) * sprite->pixelSizeFactor;
        Tx = scale * static_cast<float>(texture->width());
        Ty = scale * static_cast<float>(texture->height());
        if (texture->width() > 0) halfTexelX = 0.5f / static_cast<float>(texture->width());
        if (texture->height() > 0) halfTexelY = 0.5f / static_cast<float>(texture->height());
        // Only a sprite without borders is fitted to its aspect; a bordered one keeps its borders
        // and stretches between them.
        if (mKeepAspect && mOuterUV == mInnerUV) {
            Rect outer = UIMath::ConvertToPixels(mOuterUV, texture->width(), texture->height(), true);
            if (outer.height != 0.0f) {
                float aspect = std::fabs(outer.width / outer.height);
                // A half sprite stores half of what is drawn: a 32 x 64 picture halved in x is
                // drawn as a square, so 0.5 becomes 1.
                if (sprite->halfSpriteX) aspect *= 2.0f;
                if (sprite->halfSpriteY) aspect /= 2.0f;
                const Vector2 fitted = UIUtility::CorrectSizeToAspect(full, aspect, AspectCorrection::Fit);
                W = fitted.x;
                H = fitted.y;
                // Centres the fitted rectangle: 100 x 100 within 200 x 100 gives ox 50 and oy 0.
                ox = (full.x - W) / 2.0f;
                oy = (full.y - H) / 2.0f;
            }
        }
    }
    const Slices ys = MakeSlices(mOuterUV.yMin(), mOuterUV.yMax(), mInnerUV.yMin(), mInnerUV.yMax(), Ty, sprite->halfSpriteY, H, halfTexelY);
    const Slices xs = MakeSlices(mOuterUV.xMin(), mOuterUV.xMax(), mInnerUV.xMin(), mInnerUV.xMax(), Tx, sprite->halfSpriteX, W, halfTexelX);
    // Counts only the quads really added, because the triangles are made from this number; a
    // skipped segment must not be counted.
    int quads = 0;
    for (int j = 1; j < ys.count; ++j) {
        const Slice& y0 = ys.items[static_cast<std::size_t>(j - 1)];
        const Slice& y1 = ys.items[static_cast<std::size_t>(j)];
        // A segment squeezed to nothing (the centre between shrunken borders) draws nothing.
        if (std::fabs(y1.pos - y0.pos) < kEmptySegment) continue;
        for (int i = 1; i < xs.count; ++i) {
            const Slice& x0 = xs.items[static_cast<std::size_t>(i - 1)];
            const Slice& x1 = xs.items[static_cast<std::size_t>(i)];
            if (std::fabs(x1.pos - x0.pos) < kEmptySegment || IsQuadHidden(x1.stage, y1.stage)) continue;
            // Slice positions grow upwards from 0, so subtracting oy and H puts them between -oy -
            // H and -oy. AddQuad gets the full size, not W and H, so that mirroring is about the
            // whole widget.
            AddQuad(meshData, full, ox + x0.pos, y0.pos - oy - H, ox + x1.pos, y1.pos - oy - H, x0.tc, y0.tc, x1.tc, y1.tc);
            ++quads;
        }
    }
    meshData.AddTrianglesForQuads(quads);
}

void UISprite::OnFill(MeshData& meshData) { FillSliced(meshData); }

namespace {
// An empty path means no atlas, which lets a template clear it.
std::shared_ptr<UIAtlas> AtlasAt(const std::string& path) { return path.empty() ? nullptr : UIAtlas::Load(path); }
}  // namespace

// The atlas, name and material index go through their setters because cached state hangs on them;
// the other fields are bound straight to their members. A name set before the atlas is kept and
// resolved when the atlas arrives.
void UISprite::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    UIWidget::DescribeFields(registry, className);
    registry.RegisterSetter<UISprite, std::string>(className, "mAtlas", [](UISprite& s, const std::string& path) { s.SetAtlas(AtlasAt(path)); });
    registry.RegisterSetter<UISprite, std::string>(className, "mSpriteName", [](UISprite& s, const std::string& n) { s.SetSpriteName(n); });
    registry.RegisterField(className, "mFillCenter", &UISprite::mFillCenter);
    registry.RegisterField(className, "mFillBottom", &UISprite::mFillBottom);
    registry.RegisterField(className, "mFillSides", &UISprite::mFillSides);
    registry.RegisterField(className, "mFillTop", &UISprite::mFillTop);
    registry.RegisterField(className, "mMirrored", &UISprite::mMirrored);
    registry.RegisterField(className, "mMirroredVertically", &UISprite::mMirroredVertically);
    registry.RegisterField(className, "mKeepAspect", &UISprite::mKeepAspect);
    registry.RegisterField(className, "mPixelSize", &UISprite::mPixelSize);
    registry.RegisterField(className, "mCenterFillAmount", &UISprite::mCenterFillAmount);
    registry.RegisterSetter<UISprite, int>(className, "mMaterialIndex", [](UISprite& s, int i) { s.SetMaterialIndex(i); });
    registry.RegisterField(className, "mFillRight", &UISprite::mFillRight);
    registry.RegisterField(className, "mFillLeft", &UISprite::mFillLeft);
    registry.RegisterField(className, "mFillTopRight", &UISprite::mFillTopRight);
    registry.RegisterField(className, "mFillTopLeft", &UISprite::mFillTopLeft);
    registry.RegisterField(className, "mFillBottomLeft", &UISprite::mFillBottomLeft);
    registry.RegisterField(className, "mFillBottomRight", &UISprite::mFillBottomRight);
}

}  // namespace OmbrelUI

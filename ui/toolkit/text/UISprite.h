// UISprite: a widget that draws one sprite of an atlas as a nine-slice, with per-part switches, mirroring and half-sprites.
#pragma once

#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/text/UIAtlas.h"

#include <memory>
#include <string>
#include <string_view>

namespace OmbrelUI {

// The border parts keep their size (scaled by the pixel-size factors) and the centre and edges
// stretch; quads come top-right, bottom-right, bottom-left, top-left in fill space (y up), two
// triangles each, which the modifiers rely on. The sprite is looked up lazily and its rectangles
// and uvs are cached until the atlas, the name or the material index changes.
class UISprite : public UIWidget {
public:
    static constexpr std::string_view ClassName = "UISprite";
    // Template fields: "mAtlas" (a resource path), "mSpriteName", the fill flags, mirroring,
    // "mKeepAspect", "mPixelSize", "mCenterFillAmount", "mMaterialIndex".
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    enum class Stage { First = 0, Center = 1, Last = 2 };
    struct Slice {
        float pos = 0.0f;
        float tc = 0.0f;
        Stage stage = Stage::First;
    };

    const std::shared_ptr<UIAtlas>& Atlas() const { return mAtlas; }
    void SetAtlas(std::shared_ptr<UIAtlas> atlas);
    const std::string& SpriteName() const { return mSpriteName; }
    void SetSpriteName(const std::string& name);
    // Looked up by name in the atlas until found.
    std::shared_ptr<UIAtlas::Sprite> Sprite();
    void SetSprite(std::shared_ptr<UIAtlas::Sprite> sprite);

    bool FillCenter() const { return mFillCenter; }
    void SetFillCenter(bool value) { SetFlag(mFillCenter, value); }
    bool FillBottom() const { return mFillBottom; }
    void SetFillBottom(bool value) { SetFlag(mFillBottom, value); }
    bool FillSides() const { return mFillSides; }
    void SetFillSides(bool value) { SetFlag(mFillSides, value); }
    bool FillTop() const { return mFillTop; }
    void SetFillTop(bool value) { SetFlag(mFillTop, value); }
    bool FillLeft() const { return mFillLeft; }
    void SetFillLeft(bool value) { SetFlag(mFillLeft, value); }
    bool FillRight() const { return mFillRight; }
    void SetFillRight(bool value) { SetFlag(mFillRight, value); }
    bool FillTopLeft() const { return mFillTopLeft; }
    void SetFillTopLeft(bool value) { SetFlag(mFillTopLeft, value); }
    bool FillTopRight() const { return mFillTopRight; }
    void SetFillTopRight(bool value) { SetFlag(mFillTopRight, value); }
    bool FillBottomLeft() const { return mFillBottomLeft; }
    void SetFillBottomLeft(bool value) { SetFlag(mFillBottomLeft, value); }
    bool FillBottomRight() const { return mFillBottomRight; }
    void SetFillBottomRight(bool value) { SetFlag(mFillBottomRight, value); }
    bool KeepAspect() const { return mKeepAspect; }
    void SetKeepAspect(bool value) { SetFlag(mKeepAspect, value); }
    // These always mark the widget.
    float PixelSizeFactor() const { return mPixelSize; }
    void SetPixelSizeFactor(float value);
    float CenterFillAmount() const { return mCenterFillAmount; }
    void SetCenterFillAmount(float value);
    bool Mirrored() const { return mMirrored; }
    void SetMirrored(bool value);
    bool MirroredVertically() const { return mMirroredVertically; }
    void SetMirroredVertically(bool value);
    int materialIndex() const { return mMaterialIndex; }
    void SetMaterialIndex(int value);

    engine::Rect OuterUV();
    engine::Rect InnerUV();
    // The atlas's materials[materialIndex]; none without an atlas or such a material.
    std::shared_ptr<engine::Material> GetAtlasMaterial() const;
    std::shared_ptr<engine::Material> GetMaterial() override;
    // "VertexLit" with "_Color" and "_SpecColor" transparent black and "_Emission" magenta;
    // made once per run.
    static std::shared_ptr<engine::Material> MissingSpriteMaterial();

    void Initialize() override;
    void CorrectAspect(AspectCorrection correction) override;
    engine::Vector2 PivotOffset() const override;
    // Copies the sprite's rectangles and uvs; unless forced, only when they changed.
    virtual void UpdateUVs(bool force);

    std::shared_ptr<UIAtlas> mAtlas;
    std::string mSpriteName;
    bool mFillCenter = true;
    bool mFillBottom = true;
    bool mFillSides = false;
    bool mFillTop = true;
    bool mMirrored = false;
    bool mMirroredVertically = false;
    bool mKeepAspect = false;
    float mPixelSize = 1.0f;
    // Kept for templates; no fill reads it.
    float mCenterFillAmount = 1.0f;
    int mMaterialIndex = 0;
    bool mFillRight = true;
    bool mFillLeft = true;
    bool mFillTopRight = true;
    bool mFillTopLeft = true;
    bool mFillBottomLeft = true;
    bool mFillBottomRight = true;
    std::shared_ptr<UIAtlas::Sprite> mSprite;
    engine::Rect mOuter;
    engine::Rect mInner;
    engine::Rect mOuterUV;
    engine::Rect mInnerUV;
    bool mSpriteSet = false;

protected:
    void OnFill(MeshData& meshData) override;
    // Declines (a full rebuild follows) while modifiers post-process the fill: they may have given
    // their copies colours of their own.
    bool UpdateGeometryColorsOnly(engine::Mesh& mesh, std::vector<engine::Color>& buffer) override;
    // Sprite fills (the variants' too) read the size, the sprite, its atlas and the widget's own
    // settings, whose changes mark it (a replaced atlas through MarkAsDirty); only the sprite's
    // rectangles can change in place unnoticed.
    bool LastFillStillHolds() override;

    // The nine-slice fill, which the variants build on.
    void FillSliced(MeshData& meshData);
    // The sprite's outer rectangle in whole pixels (zero without a texture).
    engine::Rect OuterInPixels();
    engine::Rect InnerInPixels();

private:
    void SetFlag(bool& flag, bool value);
    bool IsQuadHidden(Stage x, Stage y) const;
    void AddQuad(MeshData& meshData, engine::Vector2 size, float left, float bottom, float right, float top, float uvLeft, float uvBottom,
                 float uvRight, float uvTop) const;
};

}  // namespace OmbrelUI

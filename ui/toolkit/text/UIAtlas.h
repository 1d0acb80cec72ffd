// UIAtlas: a texture with a list of named sprite rectangles, its materials and its replacement chain.
#pragma once

#include "engine/math/Math.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {

// An asset shared by every sprite that draws from it (held by std::shared_ptr). Reads other than
// `material` go to the last atlas of the replacement chain, so swapping in a replacement redirects
// every sprite at once. Main thread only.
class UIAtlas : public engine::Object {
public:
    enum class Coordinates { Pixels = 0, TexCoords = 1 };

    // Shared by the atlas and the sprites drawing it: changing the atlas's coordinates converts the
    // rectangles in place.
    class Sprite {
    public:
        std::string name;
        engine::Rect outer;
        engine::Rect inner;
        bool rotated = false;
        float pixelSizeFactor = 1.0f;
        bool halfSpriteX = false;
        bool halfSpriteY = false;
        engine::Rect adjustments;
        // Transparent margins trimmed when packing, as fractions of the sprite size.
        float paddingLeft = 0.0f;
        float paddingRight = 0.0f;
        float paddingTop = 0.0f;
        float paddingBottom = 0.0f;

        bool hasPadding() const { return paddingLeft != 0 || paddingRight != 0 || paddingTop != 0 || paddingBottom != 0; }
    };

    // Longest replacement chain followed; a longer one (or a loop) stops there.
    static constexpr int kMaxReplacementDepth = 32;

    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<std::string> paths;
    std::vector<std::shared_ptr<Sprite>> sprites;
    Coordinates mCoordinates = Coordinates::Pixels;
    float mPixelSize = 1.0f;
    // Packing settings: only the tool that packs atlases reads them.
    int mPadding = 1;
    bool mTrimming = true;
    bool mUseEnginePacker = false;
    bool mForceSquare = true;
    int mCompression = 0;
    // Premultiplied alpha: -1 not yet known, 0 no, 1 yes.
    int mPMA = -1;

    // The end of the replacement chain (this atlas when it has no replacement).
    const UIAtlas& Last() const;
    UIAtlas& Last();
    const std::shared_ptr<UIAtlas>& replacement() const { return mReplacement; }
    // Refused (false, nothing changes) when it would close a loop back to this atlas.
    bool SetReplacement(std::shared_ptr<UIAtlas> atlas);

    // materials[0] of this atlas; none without materials.
    std::shared_ptr<engine::Material> material() const;
    // materials[0] of the last atlas.
    std::shared_ptr<engine::Material> spriteMaterial() const { return Last().material(); }
    const std::vector<std::shared_ptr<Sprite>>& spriteList() const { return Last().sprites; }
    Coordinates coordinates() const { return Last().mCoordinates; }
    // Converts every sprite's rectangles (pixels rounded to whole pixels); nothing when unchanged or
    // when the atlas has no material with a texture.
    void SetCoordinates(Coordinates value);
    float pixelSize() const { return Last().mPixelSize; }
    // The main texture of the last atlas's first material; none without one.
    std::shared_ptr<engine::Texture> texture() const;
    // The first sprite whose non-empty name equals `name` exactly; none for an empty name or no match.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    // Whether the sprite material's shader name contains "Premultiplied"; worked out once.
    bool premultipliedAlpha();
    // Rebuilds everything that draws from this atlas or one related to it through replacements
    // (the sprites of the running engine).
    void MarkAsDirty();
    // Whether `other` is this atlas or lies on either's replacement chain.
    bool IsRelatedTo(const UIAtlas* other) const;

    // An atlas read from the JSON sprite table described in docs/atlas-format.md; none, with
    // `error` set, when the text is not such a table. Its texture is loaded by resource path.
    static std::shared_ptr<UIAtlas> FromJson(std::string_view text, std::string* error = nullptr);
    // The atlas at the resource path ("Atlases/DefaultAtlas"), loaded once per run; none when
    // missing or broken (logged as an error).
    static std::shared_ptr<UIAtlas> Load(std::string_view path);
    // The toolkit's default atlas, named by its settings; none without one.
    static std::shared_ptr<UIAtlas> Default();

private:
    std::shared_ptr<UIAtlas> mReplacement;
};

}  // namespace OmbrelUI

// Atlas reads through the replacement chain, coordinate conversion, and atlases read from their JSON sprite tables.
#include "ui/toolkit/text/UIAtlas.h"
#include "ui/toolkit/text/UIBitmapFont.h"

#include "engine/console/Debug.h"
#include "engine/rendering/TextureResources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Resources.h"
#include "ui/toolkit/elements/UIMath.h"
#include "ui/toolkit/elements/UIToolkitContext.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/views/UIProjectSettings.h"

namespace OmbrelUI {

using engine::Rect;

// Hands out named sprite rectangles, a material and a texture from shared atlases, and builds
// those atlases from JSON tables. Load maps a resource path to one cached atlas, calling FromJson
// when the path is not cached yet, and Default goes through Load too. Reads of sprites, units and
// texture pass through Last, which follows at most 32 replacement links. SetReplacement and
// SetCoordinates do not refresh what is already drawn; that takes a MarkAsDirty call, which uses
// IsRelatedTo to pick the loaded bitmap fonts and the engine's sprites to rebuild.
const UIAtlas& UIAtlas::Last() const {
    const UIAtlas* atlas = this;
    for (int depth = 0; depth < kMaxReplacementDepth && atlas->mReplacement; ++depth) atlas = atlas->mReplacement.get();
    return *atlas;
}

UIAtlas& UIAtlas::Last() { return const_cast<UIAtlas&>(static_cast<const UIAtlas*>(this)->Last()); }

// Walks the candidate's own chain looking for this atlas. With A replaced by B, giving B the
// replacement A finds B on the second step and is refused. The walk needs no depth limit because
// links are set only here, after this check, so no loop can exist. Null skips the walk and clears
// the replacement.
bool UIAtlas::SetReplacement(std::shared_ptr<UIAtlas> atlas) {
    for (const UIAtlas* a = atlas.get(); a; a = a->mReplacement.get())
        if (a == this) return false;
    mReplacement = std::move(atlas);
    return true;
}

std::shared_ptr<engine::Material> UIAtlas::material() const { return materials.empty() ? nullptr : materials.front(); }

std::shared_ptr<engine::Texture> UIAtlas::texture() const {
    auto m = spriteMaterial();
    return m ? m->mainTexture() : nullptr;
}

void UIAtlas::SetCoordinates(Coordinates value) {
    UIAtlas& last = Last();
    if (last.mCoordinates == value) return;
    auto m = last.material();
    auto tex = m ? m->mainTexture() : nullptr;
    // The texture size is the scale between the two units. Leaving before mCoordinates is written
    // keeps the flag in step with the rectangles.
    if (!tex) return;
    last.mCoordinates = value;
    const int w = tex->width(), h = tex->height();
    for (auto& sprite : last.sprites) {
        if (value == Coordinates::TexCoords) {
            sprite->outer = UIMath::ConvertToTexCoords(sprite->outer, w, h);
            sprite->inner = UIMath::ConvertToTexCoords(sprite->inner, w, h);
        } else {
            sprite->outer = UIMath::ConvertToPixels(sprite->outer, w, h, true);
            sprite->inner = UIMath::ConvertToPixels(sprite->inner, w, h, true);
        }
    }
}

// A linear, case-sensitive scan of the last atlas. FromJson accepts duplicate names, and then the
// earliest entry in the list is the one found. The result is the atlas's own object, so a later
// SetCoordinates changes its rectangles too.
std::shared_ptr<UIAtlas::Sprite> UIAtlas::GetSprite(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const auto& sprite : spriteList())
        if (sprite && !sprite->name.empty() && sprite->name == name) return sprite;
    return nullptr;
}

bool UIAtlas::premultipliedAlpha() {
    // The answer is cached on this atlas although the material comes from the last one. A missing
    // material or shader counts as no.
    if (mPMA == -1) {
        auto m = spriteMaterial();
        mPMA = m && m->shader() && m->shader()->name().find("Premultiplied") != std::string::npos ? 1 : 0;
    }
    return mPMA == 1;
}

// Walks each chain in turn, visiting the start and up to 32 replacements, the same reach as Last.
// Two atlases that merely share a replacement are not related: with A and B both replaced by C,
// neither walk from A or B meets the other.
bool UIAtlas::IsRelatedTo(const UIAtlas* other) const {
    if (!other) return false;
    int depth = 0;
    for (const UIAtlas* a = this; a && depth <= kMaxReplacementDepth; a = a->mReplacement.get(), ++depth)
        if (a == other) return true;
    depth = 0;
    for (const UIAtlas* a = other; a && depth <= kMaxReplacementDepth; a = a->mReplacement.get(), ++depth)
        if (a == this) return true;
    return false;
}

void UIAtlas::MarkAsDirty() {
    // The replacement first, so that a chain rebuilds from its end.
    if (mReplacement) mReplacement->MarkAsDirty();
    // Loaded bitmap fonts drawing from a related atlas look their sprite up again, and everything
    // printed with them rebuilds.
    for (const auto& [path, font] : UIToolkitContext::Current().fonts) {
        // The context's fonts may be of other kinds; the cast leaves those out.
        auto* bitmap = dynamic_cast<UIBitmapFont*>(font.get());
        if (!bitmap || !bitmap->atlas() || !IsRelatedTo(bitmap->atlas().get())) continue;
        // The sprite cache in use belongs to the end of the font's chain, so it is cleared there,
        // while the rebuild is asked of the loaded font itself.
        bitmap->Last().ForgetSprite();
        bitmap->MarkAsDirty();
    }
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return;
    for (UISprite* sprite : engine->FindObjectsOfType<UISprite>(true)) {
        std::shared_ptr<UIAtlas> atlas = sprite->Atlas();
        if (!atlas || !IsRelatedTo(atlas.get())) continue;
        // Clearing first makes the second call a real change of atlas. The local pointer keeps the
        // atlas alive in between, even if the sprite held the last other reference.
        sprite->SetAtlas(nullptr);
        sprite->SetAtlas(atlas);
    }
}

namespace {

// Leaves `out` untouched when the key is missing or its value does not convert, so the defaults
// set beforehand stand and such a value is no error.
template <class T>
void Read(const engine::AssetValue& root, std::string_view key, T& out) {
    if (const engine::AssetValue* v = root.Find(key))
        if (auto value = engine::FieldValueAs<T>(*v)) out = *value;
}

// A missing key is a success that keeps the default; only a value that is present but does not
// convert to four numbers returns false.
bool ReadRect(const engine::AssetValue& root, std::string_view key, Rect& out) {
    const engine::AssetValue* v = root.Find(key);
    if (!v) return true;
    auto r = engine::FieldValueAs<engine::Vector4>(*v);
    if (!r) return false;
    out = Rect(r->x, r->y, r->z, r->w);
    return true;
}

}  // namespace

// Works on a local atlas, so a failure at any step drops what was built so far and the caller gets
// null plus a message. A "sprites" list is required but may be empty; the texture is optional.
std::shared_ptr<UIAtlas> UIAtlas::FromJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string message) -> std::shared_ptr<UIAtlas> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    std::string parseError;
    auto root = engine::AssetValue::Parse(text, &parseError);
    if (!root || !root->isObject()) return fail("not a JSON object" + (parseError.empty() ? "" : ": " + parseError));
    auto atlas = std::make_shared<UIAtlas>();
    if (const auto* name = root->Find("name"); name && name->AsString()) atlas->SetName(*name->AsString());

    std::string shaderName = UIProjectSettings::DEFAULT_SHADER, texturePath;
    Read(*root, "shader", shaderName);
    Read(*root, "texture", texturePath);
    auto materialOfAtlas = std::make_shared<engine::Material>(engine::Shader::Find(shaderName));
    if (!texturePath.empty()) {
        auto tex = engine::TextureResources::Load(texturePath);
        if (!tex) return fail("its texture '" + texturePath + "' cannot be loaded");
        materialOfAtlas->SetMainTexture(tex);
    }
    atlas->materials.push_back(std::move(materialOfAtlas));

    int coordinates = 0;
    Read(*root, "coordinates", coordinates);
    // Checked before the cast because the enum has just these two values. The rectangles are
    // stored as written, so this number must state their units.
    if (coordinates != 0 && coordinates != 1) return fail("coordinates is neither 0 (pixels) nor 1 (texture coordinates)");
    atlas->mCoordinates = static_cast<Coordinates>(coordinates);
    Read(*root, "pixelSize", atlas->mPixelSize);
    Read(*root, "padding", atlas->mPadding);
    Read(*root, "trimming", atlas->mTrimming);
    Read(*root, "useEnginePacker", atlas->mUseEnginePacker);
    Read(*root, "forceSquare", atlas->mForceSquare);
    Read(*root, "compression", atlas->mCompression);
    if (const auto* list = root->Find("paths"); list && list->AsArray())
        for (const auto& item : *list->AsArray())
            if (const std::string* path = item.AsString()) atlas->paths.push_back(*path);

    const engine::AssetValue* list = root->Find("sprites");
    if (!list || !list->AsArray()) return fail("it has no \"sprites\" list");
    for (const auto& entry : *list->AsArray()) {
        auto sprite = std::make_shared<Sprite>();
        const std::string* name = entry.Find("name") ? entry.Find("name")->AsString() : nullptr;
        if (!name || name->empty()) return fail("a sprite has no name");
        sprite->name = *name;
        if (!ReadRect(entry, "outer", sprite->outer) || !ReadRect(entry, "inner", sprite->inner) ||
            !ReadRect(entry, "adjustments", sprite->adjustments))
            return fail("sprite '" + *name + "' has a rectangle that is not [x, y, width, height]");
        // Has to follow the reading of "outer". An entry with outer [0, 0, 64, 32] and no inner
        // gets the same inner, leaving no border.
        if (!entry.Find("inner")) sprite->inner = sprite->outer;
        Read(entry, "rotated", sprite->rotated);
        Read(entry, "pixelSizeFactor", sprite->pixelSizeFactor);
        Read(entry, "halfSpriteX", sprite->halfSpriteX);
        Read(entry, "halfSpriteY", sprite->halfSpriteY);
        Read(entry, "paddingLeft", sprite->paddingLeft);
        Read(entry, "paddingRight", sprite->paddingRight);
        Read(entry, "paddingTop", sprite->paddingTop);
        Read(entry, "paddingBottom", sprite->paddingBottom);
        atlas->sprites.push_back(std::move(sprite));
    }
    return atlas;
}

std::shared_ptr<UIAtlas> UIAtlas::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& atlases = UIToolkitContext::Current().atlases;
    if (auto it = atlases.find(path); it != atlases.end()) return it->second;
    auto asset = engine::Resources::LoadText(path);
    if (!asset) {
        engine::Debug::LogError("No atlas at '" + std::string(path) + "'");
        return nullptr;
    }
    std::string error;
    auto atlas = FromJson(asset->text, &error);
    // Failures are not cached: the next call for the same path reads the text and logs again.
    if (!atlas) {
        engine::Debug::LogError("Atlas '" + std::string(path) + "': " + error);
        return nullptr;
    }
    if (atlas->name().empty()) atlas->SetName(asset->name);
    atlases.emplace(std::string(path), atlas);
    return atlas;
}

// An atlas already assigned in the settings wins over the path. A loaded one is stored there;
// after a failed load the field stays null and the next call tries again.
std::shared_ptr<UIAtlas> UIAtlas::Default() {
    auto settings = UIProjectSettings::Get();
    if (!settings) return nullptr;
    if (!settings->defaultAtlas && !settings->defaultAtlasPath.empty()) settings->defaultAtlas = Load(settings->defaultAtlasPath);
    return settings->defaultAtlas;
}

}  // namespace OmbrelUI

// Font assets read from their JSON form (docs/font-format.md), and the toolkit's default font.
#include "engine/console/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/storage/AssetJson.h"
#include "engine/storage/Resources.h"
#include "engine/text/FreeTypeFont.h"
#include "ui/toolkit/elements/UIToolkitContext.h"
#include "ui/toolkit/text/UIBitmapFont.h"
#include "ui/toolkit/text/UIDynamicFont.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/views/UIProjectSettings.h"

namespace OmbrelUI {

namespace {

// Builds fonts from their JSON and keeps them in the toolkit context. UIFont::Load looks in that
// cache, parses the asset, picks the bitmap or dynamic reader, adds the settings common to both,
// and stores the font once all of that has succeeded. The readers report failure by a null font
// and a message in `error`, which Load logs in one place. Read leaves its target untouched when a
// key is missing or does not convert, so the value set beforehand acts as the default.
template <class T>
void Read(const engine::AssetValue& root, std::string_view key, T& out) {
    if (const engine::AssetValue* v = root.Find(key))
        if (auto value = engine::FieldValueAs<T>(*v)) out = *value;
}

bool ReadCommon(const engine::AssetValue& root, UIFont& font, std::string& error) {
    Read(root, "lineSpacingModifier", font.lineSpacingModifier);
    if (const engine::AssetValue* list = root.Find("embeddedSprites")) {
        // The list may be absent, but a value of another type fails the whole font.
        if (!list->AsArray()) {
            error = "\"embeddedSprites\" is not a list";
            return false;
        }
        for (const auto& entry : *list->AsArray()) {
            UIFont::EmbeddedSprite sprite;
            Read(entry, "spriteName", sprite.spriteName);
            Read(entry, "encoding", sprite.encoding);
            Read(entry, "scaleModifier", sprite.scaleModifier);
            // The position in this list decides the sprite's character, 0xE000 plus its index.
            // Entries with missing fields are kept too, so the ones after them do not move.
            font.embeddedSprites.push_back(std::move(sprite));
        }
    }
    return true;
}

std::shared_ptr<UIFont> ReadBitmapFont(const engine::AssetValue& root, std::string& error) {
    auto font = std::make_shared<UIBitmapFont>();
    const engine::AssetValue* table = root.Find("font");
    if (!table) {
        error = "it has no glyph table (\"font\")";
        return nullptr;
    }
    std::optional<BMFont> glyphs = BMFont::FromValue(*table, &error);
    if (!glyphs) return nullptr;
    font->mFont = std::move(*glyphs);
    Read(root, "defaultSize", font->mDefaultSize);
    // A missing or empty path leaves the font without an atlas being set here, while a path that
    // does not load fails the font.
    if (const std::string* atlasPath = root.Find("atlas") ? root.Find("atlas")->AsString() : nullptr; atlasPath && !atlasPath->empty()) {
        std::shared_ptr<UIAtlas> atlas = UIAtlas::Load(*atlasPath);
        if (!atlas) {
            error = "its atlas '" + *atlasPath + "' cannot be loaded";
            return nullptr;
        }
        font->SetAtlas(atlas);
    }
    return font;
}

std::shared_ptr<UIFont> ReadDynamicFont(const engine::AssetValue& root, std::string& error) {
    auto font = std::make_shared<UIDynamicFont>();
    std::string file;
    int faceSize = 16;
    Read(root, "engineFont", file);
    Read(root, "engineFontSize", faceSize);
    Read(root, "baselineAdjust", font->baselineAdjust);
    Read(root, "sizeModifier", font->sizeModifier);
    Read(root, "requiresEmojiSafeEncoding", font->requiresEmojiSafeEncoding);
    if (const engine::AssetValue* list = root.Find("renderSizes"); list && list->AsArray())
        for (const auto& entry : *list->AsArray())
            if (auto size = engine::FieldValueAs<int>(entry); size && *size > 0) font->renderSizes.push_back(*size);
    // The file may list the sizes in any order; entries that are not numbers above zero were
    // dropped above.
    std::sort(font->renderSizes.begin(), font->renderSizes.end());
    // A bare file name is looked for in the system's font folder.
    const std::string path = file.find('/') == std::string::npos ? engine::FreeTypeFont::FindFontFile(file) : file;
    // A name with a slash is passed on unchanged, so only a bare name can come out empty.
    // "fonts/Body.ttf" that does not exist fails in FreeTypeFont::Load below instead.
    if (path.empty()) {
        error = "font file '" + file + "' not found under " + engine::FreeTypeFont::kSystemFontFolder;
        return nullptr;
    }
    font->engineFont = engine::FreeTypeFont::Load(path, faceSize, &error);
    return font->engineFont ? font : nullptr;
}

}  // namespace

std::shared_ptr<UIFont> UIFont::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& fonts = UIToolkitContext::Current().fonts;
    // Only loaded fonts are in the cache, so a path that failed is tried, and logged, again on the
    // next call.
    if (auto it = fonts.find(path); it != fonts.end()) return it->second;
    auto asset = engine::Resources::LoadText(path);
    if (!asset) {
        engine::Debug::LogError("No font at '" + std::string(path) + "'");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<UIFont> font;
    std::optional<engine::AssetValue> root = engine::AssetValue::Parse(asset->text, &error);
    // The mere presence of "engineFont" selects the dynamic reader, whatever its value.
    if (!root || !root->isObject()) error = "not a JSON object";
    else font = root->Find("engineFont") ? ReadDynamicFont(*root, error) : ReadBitmapFont(*root, error);
    // A font exists only if the root was parsed, so testing it first makes the dereference valid.
    if (font && !ReadCommon(*root, *font, error)) font = nullptr;
    if (!font) {
        engine::Debug::LogError("Font '" + std::string(path) + "': " + error);
        return nullptr;
    }
    std::string name;
    Read(*root, "name", name);
    font->SetName(name.empty() ? asset->name : name);
    // Stored last, so a half-read font is never shared. Later calls with the same path return this
    // same object.
    fonts.emplace(std::string(path), font);
    return font;
}

std::shared_ptr<UIFont> UIFont::Default() {
    auto settings = UIProjectSettings::Get();
    if (!settings) return nullptr;
    // A font already set in the settings wins over the path. The loaded one is kept there, and
    // after a failure the next call tries again.
    if (!settings->defaultFont && !settings->defaultFontPath.empty()) settings->defaultFont = Load(settings->defaultFontPath);
    return settings->defaultFont;
}

}  // namespace OmbrelUI

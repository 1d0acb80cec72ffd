// Font styles read from their JSON form.
#include "ui/toolkit/text/labels/UIFontStyle.h"

#include "engine/console/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/storage/AssetJson.h"
#include "engine/storage/Resources.h"
#include "ui/toolkit/elements/UIToolkitContext.h"

namespace OmbrelUI {

namespace {

// False, with `error` naming the field, for a present field that does not fit.
template <class T>
bool Read(const engine::AssetValue& root, std::string_view key, T& out, std::string& error) {
    const engine::AssetValue* v = root.Find(key);
    // An absent field counts as success and leaves `out` untouched, which is how the member
    // defaults of UIFontStyle survive a partial JSON object.
    if (!v) return true;
    auto value = engine::FieldValueAs<T>(*v);
    if (!value) {
        error = "\"" + std::string(key) + "\" has the wrong kind of value";
        return false;
    }
    out = *value;
    return true;
}

// Reads through an int seeded with the current value, so an absent field passes the range check
// and casts back to itself. `last` is the highest enumerator and is included: with 3, a 3 is
// accepted, while 4 and -1 fail and leave `out` as it was.
template <class E>
bool ReadEnum(const engine::AssetValue& root, std::string_view key, E& out, int last, std::string& error) {
    int value = static_cast<int>(out);
    if (!Read(root, key, value, error)) return false;
    if (value < 0 || value > last) {
        error = "\"" + std::string(key) + "\" is out of range";
        return false;
    }
    out = static_cast<E>(value);
    return true;
}

}  // namespace

std::shared_ptr<UIFontStyle> UIFontStyle::FromJson(std::string_view json, std::string* errorOut) {
    std::string error;
    std::optional<engine::AssetValue> root = engine::AssetValue::Parse(json, &error);
    auto style = std::make_shared<UIFontStyle>();
    bool ok = root && root->isObject();
    if (root && !root->isObject()) error = "not a JSON object";
    // The chain stops at the first failure, so `error` names that field, and `*root` is never
    // touched when parsing failed. Numbers are not range-checked here: UILabel::ApplyStyle ignores
    // a `fontSize` of 0 or less, and UILabel::Update ends the reveal at once for a `typingSpeed`
    // not above 0.
    ok = ok && Read(*root, "italic", style->italic, error) && Read(*root, "gradient", style->gradient, error) &&
         Read(*root, "startColor", style->startColor, error) && Read(*root, "endColor", style->endColor, error) &&
         ReadEnum(*root, "effect", style->effect, 3, error) &&
         Read(*root, "applyEffectsToEmbeddedSprites", style->applyEffectsToEmbeddedSprites, error) &&
         Read(*root, "shadowColor", style->shadowColor, error) && Read(*root, "shadowSize", style->shadowSize, error) &&
         Read(*root, "strokeColor", style->strokeColor, error) && Read(*root, "strokeSize", style->strokeSize, error) &&
         ReadEnum(*root, "sizing", style->sizing, 2, error) && Read(*root, "fontSize", style->fontSize, error) &&
         Read(*root, "typingSpeed", style->typingSpeed, error);
    if (!ok) {
        if (errorOut) *errorOut = error;
        return nullptr;
    }
    std::string name;
    // The result is ignored on purpose: a missing or wrongly typed name leaves it empty instead of
    // rejecting the style, and Load then falls back to the asset's name.
    Read(*root, "name", name, error);
    style->SetName(name);
    return style;
}

std::shared_ptr<UIFontStyle> UIFontStyle::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& styles = UIToolkitContext::Current().fontStyles;
    // Every caller with the same path shares one object, so a change to it reaches all its
    // holders.
    if (auto it = styles.find(path); it != styles.end()) return it->second;
    auto asset = engine::Resources::LoadText(path);
    if (!asset) {
        engine::Debug::LogError("No font style at '" + std::string(path) + "'");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<UIFontStyle> style = FromJson(asset->text, &error);
    if (!style) {
        engine::Debug::LogError("Font style '" + std::string(path) + "': " + error);
        return nullptr;
    }
    if (style->name().empty()) style->SetName(asset->name);
    // Only successes are stored; a failed path is tried, and logged, again on the next call.
    styles.emplace(std::string(path), style);
    return style;
}

}  // namespace OmbrelUI

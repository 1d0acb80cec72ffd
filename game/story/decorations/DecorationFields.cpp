// Path references and curve keys of the decorations' templates.
#include "game/story/decorations/DecorationFields.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace story {

engine::Transform* FindRelative(engine::Transform* from, std::string_view path) {
    // Climbing stops as soon as a parent is missing. For "../../a" two parents are climbed and "a"
    // is left for Find.
    while (from && path.starts_with("../")) {
        from = from->parent();
        path.remove_prefix(3);
    }
    // Catches a final ".." without a slash, alone or left over from "../..".
    if (path == "..") return from ? from->parent() : nullptr;
    // An empty rest, as after "../", names the transform reached so far.
    if (!from || path.empty()) return from;
    return from->Find(path);
}

std::optional<engine::AnimationCurve> CurveFromAsset(const engine::AssetValue& value) {
    const engine::AssetValue::Array* list = value.AsArray();
    if (!list) return std::nullopt;
    std::vector<engine::Keyframe> keys;
    keys.reserve(list->size());
    for (const engine::AssetValue& item : *list) {
        const engine::AssetValue::Array* parts = item.AsArray();
        if (!parts || (parts->size() != 2 && parts->size() != 4)) return std::nullopt;
        // A two-number key keeps zero tangents: [0, 1] is time 0, value 1, flat on both sides.
        // Three numbers are refused.
        float f[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (std::size_t i = 0; i < parts->size(); ++i) {
            const auto n = engine::FieldValueAs<float>((*parts)[i]);
            if (!n) return std::nullopt;
            f[i] = *n;
        }
        keys.emplace_back(f[0], f[1], f[2], f[3]);
    }
    return engine::AnimationCurve(std::move(keys));
}

std::optional<std::vector<std::string>> TextsFromAsset(const engine::AssetValue& value) {
    const engine::AssetValue::Array* list = value.AsArray();
    if (!list) return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(list->size());
    for (const engine::AssetValue& item : *list) {
        const std::string* text = item.AsString();
        if (!text) return std::nullopt;
        texts.push_back(*text);
    }
    // An empty list gives an empty vector, which callers can tell from the nullopt of a value that
    // is not a list.
    return texts;
}

}  // namespace story

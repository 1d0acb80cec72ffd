// What the decorations' template fields need beyond plain values: references to other objects of
// the tree by path, and animation curves.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/storage/AssetJson.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

namespace story {

// A transform named by a path from `from`: "" is `from` itself, "a/b" a descendant by child
// names, and each leading "../" one parent up (so "../Start" is a sibling). Null when nothing
// matches, `from` is null, or the path climbs above the root. Templates name references this way
// because an object's fields are set before its children exist; holders resolve them when they
// first run.
engine::Transform* FindRelative(engine::Transform* from, std::string_view path);

// Keys as [[time, value], [time, value, inTangent, outTangent], ...]; nothing when any key is of
// another shape.
std::optional<engine::AnimationCurve> CurveFromAsset(const engine::AssetValue& value);

// A list of texts; nothing when the value is not one.
std::optional<std::vector<std::string>> TextsFromAsset(const engine::AssetValue& value);

}  // namespace story

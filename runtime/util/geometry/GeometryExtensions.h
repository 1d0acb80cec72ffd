// Small geometry and scene-object helpers: rectangle corners, vector aspect and normal, angles
// and averages, ray-hit sorting, recursive layers and hide flags, hierarchy paths.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace runtime::util {

struct RectExtensions {
    static engine::Vector2 TopLeft(const engine::Rect& r) { return {r.x, r.y + r.height}; }
    static engine::Vector2 TopRight(const engine::Rect& r) { return {r.x + r.width, r.y + r.height}; }
    static engine::Vector2 BottomLeft(const engine::Rect& r) { return {r.x, r.y}; }
    static engine::Vector2 BottomRight(const engine::Rect& r) { return {r.x + r.width, r.y}; }
    static engine::Vector2 Size(const engine::Rect& r) { return {r.width, r.height}; }
};

struct Vector2Extensions {
    static float Aspect(engine::Vector2 v) { return v.y == 0.0f ? 0.0f : v.x / v.y; }
    // (−y, x) over the length, or (0, 0) for a vector shorter than 0.00001.
    static engine::Vector2 GetNormal(engine::Vector2 v) {
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        return length > 0.00001f ? engine::Vector2(-v.y / length, v.x / length) : engine::Vector2(0.0f, 0.0f);
    }
};

struct MathExtensions {
    // In [0, 360), float arithmetic.
    static float DirectionToDegrees(engine::Vector2 dir) {
        float degrees = std::atan2(dir.y, dir.x) * 57.29578f;
        if (degrees < 0.0f) degrees += 360.0f;
        return degrees;
    }
    // Float sum over count; not a number for an empty collection.
    template <typename Collection>
    static float Average(const Collection& values) {
        float sum = 0.0f;
        for (const auto& value : values) sum += static_cast<float>(value);
        return values.empty() ? std::numeric_limits<float>::quiet_NaN() : sum / static_cast<float>(values.size());
    }
};

struct RayCastHitExtensions {
    // In place, by ascending `distance`; any hit type with that member.
    template <typename Hit>
    static void SortByDistance(std::span<Hit> hits) {
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    }
};

struct EngineObjectExtensions {
    // Ancestors' names from the root down, then the object's own, joined by "/" and wrapped in double quotes.
    static std::string GetHierarchyPath(const engine::GameObject& obj);
    // Parent before children, children in order.
    static void SetLayerRecursively(engine::GameObject& obj, int layer);
    // The object and its transform, then every descendant.
    static void SetHideFlagsRecursively(engine::GameObject& root, engine::HideFlags flags);
};

}  // namespace runtime::util

// Reading a frame the software rasteriser drew: where a toolkit object lies on the screen, the
// colour there, and how many colours a line crosses (text drawn on a plain background crosses more
// than the background's and one other).
#pragma once

#include <set>
#include <tuple>

#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace toolkit_test {

using Rgb = std::tuple<int, int, int>;

// Where the point `local` of `object` lies on the screen, seen by the UI camera of its layer;
// (-1, -1) without one.
inline engine::Vector3 OnScreen(const engine::GameObject& object, engine::Vector3 local = {}) {
    OmbrelUI::UICamera* ui = OmbrelUI::UICamera::FindCameraForLayer(object.layer());
    return ui ? ui->cachedCamera()->WorldToScreenPoint(object.transform()->TransformPoint(local)) : engine::Vector3(-1, -1, 0);
}

inline Rgb ColourAt(const engine::Texture2D& frame, float x, float y) {
    const engine::Color32 p = frame.GetPixel(static_cast<int>(x), static_cast<int>(y));
    return {int(p.r), int(p.g), int(p.b)};
}

// The colours of the pixels from `fromX` to `toX` on the row `y`.
inline std::size_t ColoursAlong(const engine::Texture2D& frame, float fromX, float toX, float y) {
    std::set<Rgb> colours;
    for (float x = fromX; x <= toX; x += 1.0f) colours.insert(ColourAt(frame, x, y));
    return colours.size();
}

// The colours along `object`'s middle row from its local x `fromX` to `toX`, on the screen.
inline std::size_t ColoursAcross(const engine::Texture2D& frame, const engine::GameObject& object, float fromX, float toX) {
    const engine::Vector3 from = OnScreen(object, {fromX, 0, 0}), to = OnScreen(object, {toX, 0, 0});
    return ColoursAlong(frame, from.x, to.x, from.y);
}

}  // namespace toolkit_test

// Remapping a widget's texture coordinates after each fill.
#include "game/screens/widgets/animators/UITextureCoordRectangle.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/MeshData.h"
#include "ui/toolkit/elements/UIWidget.h"

#include <algorithm>

namespace widgets {

namespace {

struct Box {
    engine::Vector2 min{0.0f, 0.0f};
    engine::Vector2 max{0.0f, 0.0f};
};

// The getter reduces each point to two dimensions, so one loop serves both the vertices and the
// texture coordinates.
template <class Points, class Get>
Box BoundsOf(const Points& points, Get get) {
    if (points.empty()) return {};
    // Starting from the first point matters: a box started at zero would always take in the
    // origin.
    Box box{get(points.front()), get(points.front())};
    for (const auto& p : points) {
        const engine::Vector2 v = get(p);
        box.min = {std::min(box.min.x, v.x), std::min(box.min.y, v.y)};
        box.max = {std::max(box.max.x, v.x), std::max(box.max.y, v.y)};
    }
    return box;
}

// The place of v within [low, high], 0..1; a box without extent gives 0.
float Within(float v, float low, float high) {
    const float extent = high - low;
    if (extent == 0.0f) return 0.0f;
    return std::clamp((v - low) / extent, 0.0f, 1.0f);
}

bool Same(engine::Vector2 a, engine::Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Comparing squares avoids a root; the limit of 1e-10 is a distance of 0.00001.
    return dx * dx + dy * dy < UITextureCoordRectangle::kSameSquaredDistance;
}

}  // namespace

void UITextureCoordRectangle::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "startCoord", &UITextureCoordRectangle::startCoord);
    registry.RegisterField(className, "endCoord", &UITextureCoordRectangle::endCoord);
}

// Without a widget on the same object the component stays idle. The closing MarkAsChanged asks for
// a new fill, so that a mesh built before the subscription is remapped too.
void UITextureCoordRectangle::Start() {
    widget = GetComponent<OmbrelUI::UIWidget>();
    if (!widget) return;
    postFill = widget->OnPostFill().Subscribe([this](OmbrelUI::MeshData& mesh) { Remap(mesh); });
    widget->MarkAsChanged();
}

// The setters may run before Start, while there is no widget; the value is then only stored, and
// the mark made in Start brings it into use.
void UITextureCoordRectangle::MarkWidget() {
    if (widget) widget->MarkAsChanged();
}

void UITextureCoordRectangle::SetStartCoord(engine::Vector2 value) {
    if (Same(value, startCoord)) return;
    startCoord = value;
    MarkWidget();
}

void UITextureCoordRectangle::SetEndCoord(engine::Vector2 value) {
    if (Same(value, endCoord)) return;
    endCoord = value;
    MarkWidget();
}

// Both boxes are measured before the loop, which overwrites the coordinates the second one comes
// from. Example in x: a texture box of 0.2..0.6 with startCoord 0.5 and endCoord 1 gives 0.4..0.6,
// and a vertex halfway across gets 0.5. A start beyond the end mirrors the picture. Run it once
// per fill, since a second pass would cut the part out of the part.
void UITextureCoordRectangle::Remap(OmbrelUI::MeshData& mesh) const {
    const Box vertexBox = BoundsOf(mesh.verts, [](const engine::Vector3& v) { return engine::Vector2{v.x, v.y}; });
    const Box uvBox = BoundsOf(mesh.uvs, [](const engine::Vector2& v) { return v; });
    const engine::Vector2 size{uvBox.max.x - uvBox.min.x, uvBox.max.y - uvBox.min.y};
    const engine::Vector2 start{uvBox.min.x + size.x * startCoord.x, uvBox.min.y + size.y * startCoord.y};
    const engine::Vector2 end{uvBox.min.x + size.x * endCoord.x, uvBox.min.y + size.y * endCoord.y};
    // The shorter list sets the limit, so lists of unequal length are not overrun.
    const std::size_t n = std::min(mesh.verts.size(), mesh.uvs.size());
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector3& v = mesh.verts[i];
        const float fx = Within(v.x, vertexBox.min.x, vertexBox.max.x);
        const float fy = Within(v.y, vertexBox.min.y, vertexBox.max.y);
        mesh.uvs[i] = {start.x + (end.x - start.x) * fx, start.y + (end.y - start.y) * fy};
    }
}

}  // namespace widgets

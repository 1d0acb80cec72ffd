// Rounded-rectangle fill and gradient recolouring.
#include "ui/toolkit/elements/quads/UIRoundedRect.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace OmbrelUI {

using engine::Vector2;
using engine::Vector3;

// Builds the rounded rectangle's mesh and tints finished meshes with a two-colour gradient. The
// rectangle's fill appends twelve fixed vertices, the core triangles over them, and then a fan for
// each corner. The gradient works on whatever widget sits on its game object: Start subscribes to
// that widget's post-fill event, and Apply then replaces the vertex colours according to each
// vertex's place in the mesh's bounds. Its setters only store the value and mark the widget, so a
// new colour shows with the next fill.
Vector2 UIRoundedRect::Rotate(Vector2 v, int count) {
    for (int i = 0; i < count; ++i) v = {v.y, -v.x};
    return v;
}

// The core indices and the corner numbers count from vertex 0, so meshData.verts has to be empty
// on entry.
void UIRoundedRect::OnFill(MeshData& meshData) {
    const float L = cornerSize;
    const Vector2 size = Size();
    const float w = size.x, h = size.y;
    // One row per corner, clockwise from the top left, with y negative downwards. Each row holds
    // the rectangle's corner, then the outer points where its fan starts and ends, so corner c
    // owns vertices 3c to 3c + 2.
    const std::array<std::array<Vector3, 3>, 4> frames = {{
        {Vector3(0, 0), Vector3(-L, 0), Vector3(0, L)},
        {Vector3(w, 0), Vector3(w, L), Vector3(w + L, 0)},
        {Vector3(w, -h), Vector3(w + L, -h), Vector3(w, -h - L)},
        {Vector3(0, -h), Vector3(0, -h - L), Vector3(-L, -h)},
    }};
    for (auto& frame : frames) meshData.verts.insert(meshData.verts.end(), frame.begin(), frame.end());
    auto& indices = meshData.indices();
    indices.insert(indices.end(), coreIndicies.begin(), coreIndicies.end());

    const int segments = cornerSegments < 1 ? 1 : cornerSegments;
    // Angles run clockwise from straight up, as x takes the sine and y the cosine. Corner 0 starts
    // at -90 degrees, which is its second frame point (-L, 0).
    static constexpr std::array<float, 4> kStartDegrees = {-90.0f, 0.0f, 90.0f, 180.0f};
    for (int c = 0; c < 4; ++c) {
        const int corner = 3 * c;
        const Vector3 centre = frames[static_cast<std::size_t>(c)][0];
        int previous = corner + 1;
        // Only the points between the two frame points are new. With 3 segments, corner 0 adds
        // vertices 12 and 13 at -60 and -30 degrees and draws (0, 1, 12), (0, 12, 13), (0, 13, 2).
        for (int i = 1; i <= segments; ++i) {
            int next = corner + 2;
            if (i < segments) {
                float radians = (kStartDegrees[static_cast<std::size_t>(c)] + 90.0f * i / segments) * engine::Mathf::Deg2Rad;
                meshData.verts.emplace_back(centre.x + L * std::sin(radians), centre.y + L * std::cos(radians), 0.0f);
                next = static_cast<int>(meshData.verts.size()) - 1;
            }
            indices.insert(indices.end(), {corner, previous, next});
            previous = next;
        }
    }
}

void UIGradient::Start() {
    UIWidget* w = gameObject()->GetComponent<UIWidget>();
    if (!w) return;
    widget = w;
    subscription = w->OnPostFill().Subscribe([this](MeshData& data) { Apply(data); });
    // Requests another fill, so that a mesh filled before the subscription gets its gradient too.
    w->MarkAsChanged();
}

void UIGradient::OnDestroy() {
    // Left subscribed, a gone gradient would be called by every later fill.
    subscription.Unsubscribe();
}

void UIGradient::MarkWidget() {
    if (UIWidget* w = widget.Get()) w->MarkAsChanged();
}

void UIGradient::SetColor1(engine::Color c) {
    if (c == color1) return;
    color1 = c;
    MarkWidget();
}
void UIGradient::SetColor2(engine::Color c) {
    if (c == color2) return;
    color2 = c;
    MarkWidget();
}
void UIGradient::SetDirection(GradientDirection d) {
    if (d == direction) return;
    direction = d;
    MarkWidget();
}

void UIGradient::GetMinMax(const std::vector<Vector3>& verts, Vector2& min, Vector2& max) {
    if (verts.empty()) {
        min = max = Vector2::zero();
        return;
    }
    // Starting from a real vertex keeps the origin out of the bounds when the mesh does not reach
    // it.
    min = max = Vector2(verts.front());
    for (const Vector3& v : verts) {
        min = Vector2::Min(min, v);
        max = Vector2::Max(max, v);
    }
}

// Replaces the colours the fill wrote, so the widget's own colour does not show through in the
// result.
void UIGradient::Apply(MeshData& meshData) const {
    Vector2 min, max;
    GetMinMax(meshData.verts, min, max);
    // A fill that wrote no colours still gets one per vertex.
    meshData.colors.resize(meshData.verts.size());
    for (std::size_t i = 0; i < meshData.verts.size(); ++i) {
        const Vector3& v = meshData.verts[i];
        if (direction == GradientDirection::Horizontal) {
            // With x from 0 to 200, a vertex at 50 gets t = 0.25, a quarter of the way to color2.
            // A mesh without width takes color1 throughout.
            float t = max.x != min.x ? engine::Mathf::Clamp01((v.x - min.x) / (max.x - min.x)) : 0.0f;
            meshData.colors[i] = color1 + (color2 - color1) * t;
        } else {
            // The top has the largest y, so t = 1 there has to give color1. With y from -100 to 0,
            // a vertex at -25 gets t = 0.75, three quarters color1. A mesh without height takes
            // color2.
            float t = max.y != min.y ? engine::Mathf::Clamp01((v.y - min.y) / (max.y - min.y)) : 0.0f;
            meshData.colors[i] = color2 + (color1 - color2) * t;
        }
    }
}

void UIRoundedRect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    UIWidget::DescribeFields(registry, className);
    registry.RegisterField(className, "cornerSize", &UIRoundedRect::cornerSize);
    registry.RegisterField(className, "cornerSegments", &UIRoundedRect::cornerSegments);
    registry.RegisterSetter<UIRoundedRect, std::string>(className, "material", [](UIRoundedRect& q, const std::string& shader) {
        q.material = std::make_shared<engine::Material>(engine::Shader::Find(shader));
    });
}

void UIGradient::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "color1", &UIGradient::color1);
    registry.RegisterField(className, "color2", &UIGradient::color2);
    registry.RegisterSetter<UIGradient, int>(className, "direction",
                                             [](UIGradient& g, int d) { g.direction = static_cast<GradientDirection>(d); });
}

}  // namespace OmbrelUI

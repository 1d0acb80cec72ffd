/*
 * Builds a flat ribbon mesh along a path whose nodes are child objects, and answers positions on
 * that path. CalculateSpline collects the nodes into spline_, and UpdateMesh then draws either
 * evenly spaced samples of the curve or one straight quad per pair of nodes. Both builders fill
 * the same four lists, which FinishMesh hands to the mesh. The nodes are collected on first use
 * and then kept, so after moving, adding or hiding one, CalculateSpline must be called again
 * before the mesh or a position reflects it.
 */
#include "game/sidefeatures/dailyquest/spline/DailyQuestSpline.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace VantrelModules::DailyQuest {

using engine::Vector2;
using engine::Vector3;

namespace {
// Every ribbon vertex lies at this one depth; the path itself is two-dimensional.
constexpr float kZ = 0.1f;
Vector3 At(Vector2 point) { return Vector3(point.x, point.y, kZ); }
}  // namespace

// Nodes follow the order of the children, so reordering them reroutes the path. Children without
// the node component are ignored.
void DailyQuestSpline::CalculateSpline() {
    if (!spline_) spline_ = std::make_unique<DailyQuestSplineInternal>();
    spline_->Nodes.clear();
    engine::Transform* path = transform();
    for (int i = 0; path && i < path->childCount(); ++i) {
        engine::Transform* child = path->GetChild(i);
        if (!child || !child->gameObject()->GetComponent<DailyQuestSplineNode>()) continue;
        if (ignoreInactiveNodes && !child->gameObject()->activeInHierarchy()) continue;
        // Positions go into this object's own space, the space of the mesh vertices, so the ribbon
        // follows when the object is moved or scaled.
        const Vector3 local = path->InverseTransformPoint(child->position());
        spline_->Nodes.push_back(Vector2(local.x, local.y));
    }
    spline_->MakeDirty();
    spline_->CalculateSpline();
}

// `progress` is a distance in the units of FullLength, not a fraction from 0 to 1, as the sampling
// in CreateSplineMesh shows.
Vector2 DailyQuestSpline::GetPosition(float progress) {
    if (!spline_) CalculateSpline();
    return spline_->Evaluate(progress);
}

void DailyQuestSpline::UpdateMesh() {
    if (linear) CreateLinearMesh();
    else CreateSplineMesh();
}

void DailyQuestSpline::ClearLists() {
    vertices_.clear();
    triangles_.clear();
    colors_.clear();
    uvs_.clear();
}

// Without segments the previous mesh stays as it is, and the division by `segments` is never
// reached.
void DailyQuestSpline::CreateSplineMesh() {
    if (segments <= 0) return;
    if (!spline_) CalculateSpline();
    ClearLists();
    // A length of 10 with margins of 1 and 4 segments gives a step of 2 and samples at 1, 3, 5, 7
    // and 9.
    const float step = (spline_->FullLength() - EndMargin - StartMargin) / static_cast<float>(segments);
    for (int i = 0; i <= segments; ++i) {
        const float position = StartMargin + step * static_cast<float>(i);
        const Vector2 point = spline_->Evaluate(position);
        // The direction is estimated from a point slightly further on. Turned by 90 degrees it
        // gives the offset to each edge, so the ribbon is twice `width` across.
        const Vector2 direction = (spline_->Evaluate(position + 0.01f) - point).normalized();
        const Vector2 side = Vector2(-direction.y, direction.x) * width;
        const int s = static_cast<int>(vertices_.size());
        vertices_.push_back(At(point + side));
        vertices_.push_back(At(point - side));
        colors_.push_back(color);
        colors_.push_back(color);
        const float v = static_cast<float>(i) / static_cast<float>(segments);
        uvs_.emplace_back(0.0f, v);
        uvs_.emplace_back(1.0f, v);
        // The two triangles reach into the next pair of vertices, so the last sample adds none.
        // Two segments make 6 vertices and 4 triangles.
        if (i < segments) triangles_.insert(triangles_.end(), {s, s + 3, s + 1, s, s + 2, s + 3});
    }
    FinishMesh();
}

// Each stretch gets four vertices of its own, so its texture runs from 0 to 1 anew. With fewer
// than two nodes the mesh ends up empty.
void DailyQuestSpline::CreateLinearMesh() {
    if (!spline_) CalculateSpline();
    ClearLists();
    const std::vector<Vector2>& nodes = spline_->Nodes;
    for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
        const Vector2 a = nodes[k], b = nodes[k + 1];
        const Vector2 direction = (b - a).normalized();
        const Vector2 side = Vector2(-direction.y, direction.x) * width;
        const int s = static_cast<int>(vertices_.size());
        for (const Vector2 corner : {a + side, a - side, b - side, b + side}) vertices_.push_back(At(corner));
        for (int c = 0; c < 4; ++c) colors_.push_back(color);
        // Mirrors the texture across the ribbon for stretches that run towards larger x; a
        // vertical stretch is not mirrored.
        const float u = flipUVOnOppositeX && b.x > a.x ? 0.95f : 0.05f;
        uvs_.insert(uvs_.end(), {Vector2(u, 0.0f), Vector2(1.0f - u, 0.0f), Vector2(1.0f - u, 1.0f), Vector2(u, 1.0f)});
        // The corners go around the quad here, unlike the row pairs of CreateSplineMesh, so the
        // indices differ while both wind the same way.
        triangles_.insert(triangles_.end(), {s, s + 3, s + 2, s, s + 2, s + 1});
    }
    FinishMesh();
}

// One mesh object is reused for every rebuild. Vertices go in before triangles, whose indices
// refer to them. An assigned meshFilter takes precedence over the one on this object.
void DailyQuestSpline::FinishMesh() {
    if (!mesh_) mesh_ = std::make_shared<engine::Mesh>();
    mesh_->Clear();
    mesh_->SetVertices(vertices_);
    mesh_->SetColors(colors_);
    mesh_->SetUVs(0, uvs_);
    mesh_->SetTriangles(triangles_, 0);
    mesh_->RecalculateBounds();
    engine::MeshFilter* filter = meshFilter ? meshFilter : gameObject()->GetComponent<engine::MeshFilter>();
    if (filter) filter->SetSharedMesh(mesh_);
}

// The field names are the keys by which scene data sets these members, so renaming one here breaks
// its link to that data.
void RegisterDailyQuestSplineComponents(engine::ComponentRegistry& registry) {
    registry.Register<DailyQuestSplineNode>(std::string(DailyQuestSplineNode::ClassName));
    const std::string name(DailyQuestSpline::ClassName);
    registry.Register<DailyQuestSpline>(name);
    registry.RegisterField<DailyQuestSpline>(name, "segments", &DailyQuestSpline::segments);
    registry.RegisterField<DailyQuestSpline>(name, "width", &DailyQuestSpline::width);
    registry.RegisterField<DailyQuestSpline>(name, "StartMargin", &DailyQuestSpline::StartMargin);
    registry.RegisterField<DailyQuestSpline>(name, "EndMargin", &DailyQuestSpline::EndMargin);
    registry.RegisterField<DailyQuestSpline>(name, "linear", &DailyQuestSpline::linear);
    registry.RegisterField<DailyQuestSpline>(name, "flipUVOnOppositeX", &DailyQuestSpline::flipUVOnOppositeX);
    registry.RegisterField<DailyQuestSpline>(name, "ignoreInactiveNodes", &DailyQuestSpline::ignoreInactiveNodes);
}

}  // namespace VantrelModules::DailyQuest

// The path of the daily quest map: a flat ribbon of fixed width along the curve through the
// node children of its object, or straight quads between neighbouring nodes, written into the
// object's mesh filter.
#pragma once

#include "engine/math/Math.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "game/sidefeatures/dailyquest/spline/DailyQuestSplineInternal.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::DailyQuest {

// Marks a child of the path as one of its nodes.
class DailyQuestSplineNode final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "DailyQuestSplineNode";
};

class DailyQuestSpline final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "DailyQuestSpline";

    // The object's own filter when none is set.
    engine::MeshFilter* meshFilter = nullptr;
    // Ribbon steps; 0 or less builds nothing.
    int segments = 64;
    // Offset of each edge from the centre line.
    float width = 0.08f;
    float StartMargin = 0.25f;
    float EndMargin = 0.25f;
    engine::Color color{0.5803922f, 0.7647059f, 0.8392157f, 1.0f};
    bool linear = false;
    // Straight mode: mirror the texture across the quads that run towards +x.
    bool flipUVOnOppositeX = false;
    bool ignoreInactiveNodes = false;

    // The nodes are gathered on the first build only; later builds reuse them.
    void UpdateMesh();
    // Gathers the node children anew and recomputes the curve.
    void CalculateSpline();
    engine::Vector2 GetPosition(float progress);
    float GetLength() const { return spline_ ? spline_->FullLength() : 0.0f; }
    float GetRealLength() const { return spline_ ? spline_->RealLength() : 0.0f; }
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

private:
    void CreateSplineMesh();
    void CreateLinearMesh();
    void FinishMesh();
    void ClearLists();

    std::unique_ptr<DailyQuestSplineInternal> spline_;
    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<engine::Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<engine::Color> colors_;
    std::vector<engine::Vector2> uvs_;
};

void RegisterDailyQuestSplineComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::DailyQuest

/*
 * Turns the child transforms of a slide or ladder into a curve and finds a path by its object's
 * name. The template's "nodes" field stores only path strings; OnEnable resolves them to
 * transforms and then builds the curve, so the field has to be loaded before the component is
 * first enabled.
 */
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersSpline.h"

#include <cctype>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersMapComponents.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

void SlidesAndLaddersSpline::OnEnable() {
    // Nodes are resolved once; enabling the object again keeps them and only recalculates the
    // curve. A path that leads to no child is left out.
    if (nodes.empty()) {
        engine::Transform* own = transform();
        if (!nodePaths.empty()) {
            for (const std::string& path : nodePaths)
                if (engine::Transform* node = own->Find(path)) nodes.emplace_back(node);
        } else {
            for (int i = 0; i < own->childCount(); ++i) nodes.emplace_back(own->GetChild(i));
        }
    }
    if (!mapReward) mapReward = GetComponent<MapBuilderSlideReward>();
    ConstructSpline();
}

// Positions are relative to each node's parent, so the nodes need a common parent to form one
// coherent curve. Nodes destroyed since are skipped.
void SlidesAndLaddersSpline::ConstructSpline() {
    story::Spline2 built;
    for (const engine::Ref<engine::Transform>& node : nodes)
        if (const engine::Transform* t = node.Get()) built.Nodes.push_back({t->localPosition().x, t->localPosition().y});
    built.CalculateSpline();
    spline = std::move(built);
}

bool NamesPath(std::string_view name, std::string_view id) {
    if (id.empty()) return false;
    // A hit followed by a digit does not end the search: in "Slide12_Slide1" the id "Slide1" fails
    // at position 0 and matches at 8. Text before the id is not looked at.
    for (std::size_t at = name.find(id); at != std::string_view::npos; at = name.find(id, at + 1)) {
        const std::size_t after = at + id.size();
        // The cast matters because isdigit is undefined for negative char values.
        if (after == name.size() || !std::isdigit(static_cast<unsigned char>(name[after]))) return true;
    }
    return false;
}

SlidesAndLaddersSpline* FindSpline(std::span<SlidesAndLaddersSpline* const> splines, std::string_view id) {
    for (SlidesAndLaddersSpline* spline : splines)
        if (spline && spline->gameObject() && NamesPath(spline->gameObject()->name(), id)) return spline;
    return nullptr;
}

void RegisterSlidesAndLaddersSplineComponent(engine::ComponentRegistry& registry) {
    const std::string name(SlidesAndLaddersSpline::ClassName);
    registry.Register<SlidesAndLaddersSpline>(name);
    // A value that is not an array is refused and leaves the stored paths untouched.
    registry.RegisterField(name, "nodes", [](engine::Component& target, const engine::AssetValue& value) {
        auto* spline = dynamic_cast<SlidesAndLaddersSpline*>(&target);
        if (!spline || !value.AsArray()) return false;
        spline->nodePaths = MapStreaming::ChildPaths::ReadList(value);
        return true;
    });
    registry.RegisterField<SlidesAndLaddersSpline>(name, "rewardPosition", &SlidesAndLaddersSpline::rewardPosition);
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders

// The path of one slide or ladder on the event map: its object is named "Slide<n>" or "Ladder<n>"
// after the human number of the level where it starts; its nodes make the spline the avatar
// rides, and its reward position is where a slide's rewards appear.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/story/spline/Spline2.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class MapBuilderSlideReward;

class SlidesAndLaddersSpline : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersSpline";

    // Template fields "nodes" (child paths, or the children in order when unset), "rewardPosition".
    std::vector<engine::Ref<engine::Transform>> nodes;
    std::vector<std::string> nodePaths;
    engine::Vector3 rewardPosition{};
    engine::Ref<MapBuilderSlideReward> mapReward;

    const std::vector<engine::Ref<engine::Transform>>& Nodes() const { return nodes; }
    engine::Vector3 RewardPosition() const { return rewardPosition; }
    story::Spline2& Spline() { return spline; }

    // A new spline through the nodes' local x and y, in list order, calculated; it replaces the old.
    void ConstructSpline();

protected:
    void OnEnable() override;

private:
    story::Spline2 spline;
};

// Whether `name` names the path `id` ("Slide1"): the id followed by the end of the name or by a
// character that is not a digit, so "Slide1" is not found in "Slide12".
bool NamesPath(std::string_view name, std::string_view id);

// The first spline in order whose object's name names `id`; none when none does.
SlidesAndLaddersSpline* FindSpline(std::span<SlidesAndLaddersSpline* const> splines, std::string_view id);

void RegisterSlidesAndLaddersSplineComponent(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders

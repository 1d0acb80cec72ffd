// What the event map's authored objects carry: the four curves of the avatar's moves on the map
// view's object, and the id of a slide's reward marker on the map.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

// Template fields "slideCurve", "ladderCurve", "avatarMoveCurve", "avatarMoveOffsetCurve".
class SlidesAndLaddersMapCurves : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SlidesAndLaddersMapCurves";

    const engine::AnimationCurve& SlideCurve() const { return slideCurve; }
    const engine::AnimationCurve& LadderCurve() const { return ladderCurve; }
    const engine::AnimationCurve& AvatarMoveCurve() const { return avatarMoveCurve; }
    const engine::AnimationCurve& AvatarMoveOffsetCurve() const { return avatarMoveOffsetCurve; }

    engine::AnimationCurve slideCurve;
    engine::AnimationCurve ladderCurve;
    engine::AnimationCurve avatarMoveCurve;
    engine::AnimationCurve avatarMoveOffsetCurve;
};

// Template field "guid"; nothing in the running game reads it.
class MapBuilderSlideReward : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "MapBuilderSlideReward";
    // The empty text when the field is unset.
    const std::string& Guid() const { return guid; }
    std::string guid;
};

void RegisterSlidesAndLaddersMapComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders

/*
 * Registers the event map's two authored behaviours under their class names and ties their
 * template field names to the members, keeping no state of its own.
 */
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersMapComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/widgets/setup/AssetEncoders.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

void RegisterSlidesAndLaddersMapComponents(engine::ComponentRegistry& registry) {
    // One string names the class and the owner of its four fields, so the registrations stay in
    // step if ClassName changes.
    const std::string curves(SlidesAndLaddersMapCurves::ClassName);
    registry.Register<SlidesAndLaddersMapCurves>(curves);
    widgets::RegisterCurveField(registry, curves, "slideCurve", &SlidesAndLaddersMapCurves::slideCurve);
    widgets::RegisterCurveField(registry, curves, "ladderCurve", &SlidesAndLaddersMapCurves::ladderCurve);
    widgets::RegisterCurveField(registry, curves, "avatarMoveCurve", &SlidesAndLaddersMapCurves::avatarMoveCurve);
    widgets::RegisterCurveField(registry, curves, "avatarMoveOffsetCurve", &SlidesAndLaddersMapCurves::avatarMoveOffsetCurve);
    // The marker's single field is plain text and goes through the registry directly, without the
    // curve helper.
    const std::string marker(MapBuilderSlideReward::ClassName);
    registry.Register<MapBuilderSlideReward>(marker);
    registry.RegisterField<MapBuilderSlideReward>(marker, "guid", &MapBuilderSlideReward::guid);
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders

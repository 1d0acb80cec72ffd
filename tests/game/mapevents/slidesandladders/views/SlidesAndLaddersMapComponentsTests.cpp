// The event map's authored parts read from a template: the avatar's four curves and a slide
// reward marker's id, empty when unset.
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersMapComponents.h"

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetJson.h"

namespace snl_map_components_test {

namespace SNL = VantrelModules::PuzzleGame::SlidesAndLadders;

// Builds a small map from an inline description, then reads each authored field back through the
// components' accessors.
TEST(SlidesAndLaddersMapComponentsTest, TheCurvesAndTheMarkersIdComeFromTheTemplate) {
    engine::Engine engine;
    // Has to come before the instantiation, which looks up the component classes named in the
    // description.
    SNL::RegisterSlidesAndLaddersMapComponents(engine.registry());
    // Curve keys are pairs of time and value. The four curves end on different values, 2, 3, 4 and
    // 5, so a field bound to the wrong accessor shows up as a wrong number.
    auto description = engine::AssetValue::Parse(R"({"name": "Map", "components": [
        {"class": "SlidesAndLaddersMapCurves", "fields": {
            "slideCurve": [[0, 0], [1, 2]], "ladderCurve": [[0, 1], [1, 3]],
            "avatarMoveCurve": [[0, 0], [1, 4]], "avatarMoveOffsetCurve": [[0, 5], [1, 5]]}}],
        "children": [
            {"name": "Marked", "components": [{"class": "MapBuilderSlideReward", "fields": {"guid": "slide-7"}}]},
            {"name": "Unmarked", "components": [{"class": "MapBuilderSlideReward"}]}]})");
    ASSERT_TRUE(description);
    engine::GameObject* map = engine.InstantiateDescription(*description, "Map");
    ASSERT_NE(map, nullptr);
    auto* curves = map->GetComponent<SNL::SlidesAndLaddersMapCurves>();
    ASSERT_NE(curves, nullptr);
    const std::pair<const engine::AnimationCurve*, float> ends[] = {
        {&curves->SlideCurve(), 2.0f}, {&curves->LadderCurve(), 3.0f}, {&curves->AvatarMoveCurve(), 4.0f}, {&curves->AvatarMoveOffsetCurve(), 5.0f}};
    for (const auto& [curve, end] : ends) EXPECT_FLOAT_EQ(curve->Evaluate(1.0f), end);
    // The ladder curve starts at 1, not 0, so this checks that its first key was read as well as
    // its last.
    EXPECT_FLOAT_EQ(curves->LadderCurve().Evaluate(0.0f), 1.0f);
    auto* marked = map->transform()->Find("Marked")->gameObject()->GetComponent<SNL::MapBuilderSlideReward>();
    auto* unmarked = map->transform()->Find("Unmarked")->gameObject()->GetComponent<SNL::MapBuilderSlideReward>();
    // Both markers must exist before their ids are read. The unmarked one has the component
    // without any fields, so it tests the unset id and not an absent component.
    ASSERT_NE(marked, nullptr);
    ASSERT_NE(unmarked, nullptr);
    EXPECT_EQ(marked->Guid(), "slide-7");
    EXPECT_EQ(unmarked->Guid(), "");
}

}  // namespace snl_map_components_test

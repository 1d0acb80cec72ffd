/*
 * Enters the small behaviours and views in the component registry and the re-engagement views port
 * in the type registry, through two separate calls for two separate tables.
 */
#include "game/boot/views/RegisterBootViewsComponents.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/boot/views/BoosterUnlockedView.h"
#include "game/boot/views/InfoView.h"
#include "game/boot/views/ReengagementRewardsViews.h"
#include "game/boot/views/ReengagementViewsOnScreen.h"
#include "game/boot/views/SceneBehaviours.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace Fablewick {

void RegisterBootViewsComponents(engine::ComponentRegistry& registry) {
    registry.Describe<LevelDotNode>();
    registry.Describe<AttachAfterSeconds>();
    registry.Describe<SpineInstantiator>();
    registry.Describe<SpineSetTime>();
    namespace rv = VantrelModules::ReengagementRewards::Views;
    // The second name is a literal, with a dotted namespace for all but BoosterUnlockedView. It
    // sits apart from the class, so it has to be kept in step by hand when a class is renamed or
    // moved.
    OmbrelUI::RegisterView<BoosterUnlockedView>(registry, std::string(BoosterUnlockedView::ClassName), "BoosterUnlockedView");
    OmbrelUI::RegisterView<InfoView>(registry, std::string(InfoView::ClassName), "Fablewick.InfoView");
    OmbrelUI::RegisterView<rv::ReengagementRewardsGateView>(registry, std::string(rv::ReengagementRewardsGateView::ClassName),
                                                            "VantrelModules.ReengagementRewards.Views.ReengagementRewardsGateView");
    OmbrelUI::RegisterView<rv::ReengagementRewardsView>(registry, std::string(rv::ReengagementRewardsView::ClassName),
                                                        "VantrelModules.ReengagementRewards.Views.ReengagementRewardsView");
}

void RegisterBootViewsTypes(core::reflection::Registry& registry) {
    namespace rv = VantrelModules::ReengagementRewards::Views;
    // Registered under the interface with an empty constructor, since the class holds no state and
    // needs nothing passed in.
    registry.Class<rv::ReengagementViewsOnScreen>()
        .Implements<VantrelModules::PuzzleGame::ReengagementRewards::IReengagementViews>()
        .Constructor<>();
}

}  // namespace Fablewick

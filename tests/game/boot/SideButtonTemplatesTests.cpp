// The shipped side buttons of the map, made from their templates with the boot's registry.
#include <gtest/gtest.h>

#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "game/boot/BootRegistration.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "ui/toolkit/elements/UIElement.h"

namespace {

// The area stacks a side's buttons by the room each says it takes: one that says none lies over
// the next (the special offer's badge once hid under the cross-promotion's picture). So every
// shipped button takes the room of its element.
TEST(SideButtonTemplates, EveryShippedButtonTakesTheRoomOfItsElement) {
    core::reflection::ScopedRegistry types;
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    Fablewick::RegisterBootComponents(engine.registry());

    for (const char* name : {"SpecialOffers/SpecialOfferSideButton", "EndlessOffer/EndlessOfferButton", "CrossPromotionInterstitialSideMapButton",
                             "StarTournament/StarTournamentSideMapButton", "SeasonPass/SeasonPassMapButton", "PiggyBank/PiggyBankSideMapButton",
                             "Vip/VipProgramSideMapButton"}) {
        SCOPED_TRACE(name);
        const engine::GameObject* shipped = engine::LoadTemplateAsset(name);
        ASSERT_NE(shipped, nullptr);
        engine::GameObject* made = engine::Clone(*shipped);
        ASSERT_NE(made, nullptr);
        const auto* button = made->GetComponent<VantrelModules::SideMapButtons::SideMapButton>();
        const auto* element = made->GetComponent<OmbrelUI::UIElement>();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(element, nullptr);
        EXPECT_GT(element->Size().y, 0.0f);
        EXPECT_EQ(button->Size().x, element->Size().x);
        EXPECT_EQ(button->Size().y, element->Size().y);
    }
}

}  // namespace

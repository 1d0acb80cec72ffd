// The main view of a three-stage season drawn by the toolkit's rasteriser, before and after the
// pass is bought, against golden images: the shipped template with the game's extensions, which
// draw each stage's reward, its divider and its progression bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "engine/rendering/TextureResources.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/seasonpass/mapbutton/SeasonPassVisuals.h"
#include "game/seasonpass/views/extensions/SeasonPassMainViewExtensions.h"
#include "game/seasonpass/views/mainview/SeasonPassMainView.h"
#include "game/seasonpass/views/mainview/SeasonPassRewardsWidgetView.h"
#include "tests/engine/render/GoldenImage.h"
#include "tests/ui/toolkit/ClearedToolkitState.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UIToolkitContext.h"
#include "ui/toolkit/panels/UIListPanelBase.h"
#include "ui/toolkit/views/OmbrelUIDebugData.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace seasonviews_headless_test {
namespace {

namespace SP = VantrelModules::SeasonPass;

// Amounts as "x500"; the template's own sprites stay.
class PlainDisplay final : public widgets::IInventoryDisplayHelper {
public:
    void SetSpriteForItem(OmbrelUI::UISprite&, const economy::InventoryItem&) override {}
    std::string GetFormattedQuantity(const economy::ItemAmount& amount) override { return "x" + std::to_string(amount.Amount); }
};

class SeasonPassMainViewFrames : public ::testing::Test {
protected:
    // The order matters: component types are registered before any description is instantiated,
    // and the template and project settings are in place before the view manager is created and
    // asked for a view.
    SeasonPassMainViewFrames() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // The drawn frame has to match the stored images in size, so changing this resolution
        // means making those images anew.
        engine.screen().SetResolution(540, 960);
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        engine::RegisterRenderingComponents(engine.registry());
        SP::RegisterSeasonPassWidgetComponents(engine.registry());
        SP::RegisterSeasonPassRewardsWidgetComponents(engine.registry());
        SP::RegisterSeasonPassMainViewComponents(engine.registry());
        SP::RegisterSeasonPassVisualsComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        Fablewick::SeasonPass::RegisterSeasonPassMainViewExtensionComponents(engine.registry());
        std::ifstream in(std::filesystem::path(BUBBLES_DATA_DIR) / "Bundles/season-pass/MainView/SeasonPassMainView.json");
        std::stringstream text;
        text << in.rdbuf();
        description = *engine::AssetValue::Parse(text.str());
        // The template's name is the asset path from the settings below without
        // "Assets/Resources/" and ".prefab". The two have to agree for the manager to find the
        // view by its type name.
        engine.RegisterTemplate("Views/SeasonPassMainView", description);
        auto settings = std::make_shared<OmbrelUI::UIProjectSettings>();
        settings->settingsDataSerialized =
            R"({"ViewInfoByName": {"SeasonPassMainView": {"TypeName": "SeasonPassMainView", "AssetPath": "Assets/Resources/Views/SeasonPassMainView.prefab"}}})";
        OmbrelUI::UIProjectSettings::SetInstance(settings);
        manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
        engine.Step();
    }

    // 150 points of a season whose stages need 0, 100 and 250: two reached, the third behind its scrim.
    SP::SeasonPassMainView& Show(bool pass) {
        // ShowView hands back the view's state, not the view, so the view is fetched from the
        // manager by its type. The state is kept in a member and so lives as long as the fixture.
        state = manager->ShowView<SP::SeasonPassMainView>();
        auto* view = dynamic_cast<SP::SeasonPassMainView*>(manager->FindView(typeid(SP::SeasonPassMainView)));
        EXPECT_NE(view, nullptr);
        view->UpdateSeasonName("Golden Season");
        view->UpdateTicket(pass);
        const engine::AssetValue* columnDescription = nullptr;
        // Finds the column's part of the description by name, so that each stage can be built from
        // it as a new object. The pointer stays valid because the description is a member and is
        // not changed afterwards.
        for (const engine::AssetValue& child : *description.Find("children")->AsArray())
            if (*child.Find("name")->AsString() == "ColumnTemplate") columnDescription = &child;
        view->ScrollContainer()->BeginAdding();
        const int points[] = {0, 100, 250};
        for (int stage = 1; stage <= 3; ++stage) {
            engine::GameObject* object = engine.InstantiateDescription(*columnDescription, "Column", view->transform());
            // The copy is switched on explicitly, whatever active state the template's description
            // gives it, and takes the view's layer together with its children.
            object->SetActive(true);
            object->SetLayerRecursively(view->gameObject()->layer());
            auto* column = object->GetComponent<SP::SeasonPassMainViewColumnTemplate>();
            SP::SeasonPassMainViewRewardProperties properties;
            properties.Rewards.Stage = stage;
            properties.Rewards.Points = points[stage - 1];
            properties.Rewards.FreeRewards = {SP::SeasonPassItemRewardData{"Heart", "", 1}};
            properties.Rewards.PremiumRewards = {SP::SeasonPassItemRewardData{"Coin", "", 500}};
            properties.CurrentPoints = 150;
            // With 150 points the stages needing 0 and 100 are reached and the one needing 250 is
            // not, so the picture holds both kinds of column.
            properties.HasEnoughPointsToClaim = 150 >= points[stage - 1];
            properties.HasPurchasedSeasonPass = pass;
            // Stage 1 alone has its free reward claimed, which puts a claimed and an unclaimed
            // free reward side by side in one image.
            properties.AlreadyClaimedFreeReward = stage == 1;
            properties.TotalStages = 3;
            column->ShowRewardElements();
            // The display helper is the one service filled in; the rest keep their defaults, and
            // the null before it means that no badge appearance is passed either.
            SP::SeasonPassColumnServices services;
            services.inventoryDisplayHelper = display;
            column->ConfigureRewards(properties, nullptr, services);
            // The divider goes on stage 2, the last stage the 150 points reach, and is explicitly
            // switched off on stages 1 and 3.
            column->ToggleLockDivider(stage == 2);
            view->ScrollContainer()->AddToContent(object->GetComponent<OmbrelUI::UIElement>());
        }
        // Closes the batch opened by BeginAdding, so all three columns are in the container before
        // the frames below run.
        view->ScrollContainer()->EndAdding();
        // Sixty frames pass before the view is returned, so the picture is taken after the view's
        // first frames and not in the middle of them.
        for (int i = 0; i < 60; ++i) engine.Step();
        return *view;
    }

    // Declared before the engine, so it is constructed first and destroyed last: the toolkit's
    // state is handled around the whole life of the engine and the manager.
    toolkit_test::ClearedToolkitState toolkitState;
    engine::Engine engine;
    std::shared_ptr<PlainDisplay> display = std::make_shared<PlainDisplay>();
    engine::AssetValue description;
    OmbrelUI::UIViewManager* manager = nullptr;
    std::shared_ptr<OmbrelUI::UIViewStateGeneric<SP::SeasonPassMainView>> state;
};

// The two tests differ in one flag, which reaches the header through UpdateTicket and each column
// through HasPurchasedSeasonPass. A difference between the two stored images therefore comes from
// the pass alone.
TEST_F(SeasonPassMainViewFrames, AThreeStageSeasonWithoutAndWithThePass) {
    Show(false);
    EXPECT_TRUE(golden::MatchesGolden(*engine::SoftwareRasterizer::DrawFrame(engine), "game/seasonpass/main-view.png"));
}

TEST_F(SeasonPassMainViewFrames, AThreeStageSeasonAfterThePassIsBought) {
    Show(true);
    EXPECT_TRUE(golden::MatchesGolden(*engine::SoftwareRasterizer::DrawFrame(engine), "game/seasonpass/main-view-pass.png"));
}

}  // namespace
}  // namespace seasonviews_headless_test

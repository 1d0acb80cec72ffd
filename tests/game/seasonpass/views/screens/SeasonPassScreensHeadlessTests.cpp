// The season's screens drawn by the toolkit's rasteriser from the shipped bundle templates, as the
// game shows them: a player must see each screen's panel and every button on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "game/seasonpass/views/extensions/SeasonPassViewExtensions.h"
#include "game/seasonpass/views/mainview/SeasonPassRewardsWidgetView.h"
#include "game/seasonpass/views/screens/SeasonPassScreens.h"
#include "tests/ui/toolkit/ClearedToolkitState.h"
#include "tests/ui/toolkit/DrawnFrame.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/UICamera.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace seasonscreens_headless_test {
namespace {

namespace SP = VantrelModules::SeasonPass;

class SeasonPassScreensFrames : public ::testing::Test {
protected:
    SeasonPassScreensFrames() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(540, 960);
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        engine::RegisterRenderingComponents(engine.registry());
        SP::RegisterSeasonPassRewardsWidgetComponents(engine.registry());
        SP::RegisterSeasonPassScreenComponents(engine.registry());
        Fablewick::SeasonPass::RegisterSeasonPassViewExtensionComponents(engine.registry());
        manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
        engine.Step();
    }

    // The screen made from its template and shown as the season's controllers show it.
    OmbrelUI::UIView* Show(const std::string& name) {
        std::ifstream in(std::filesystem::path(BUBBLES_DATA_DIR) / "Bundles/season-pass/Screens" / (name + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        const std::optional<engine::AssetValue> description = engine::AssetValue::Parse(text.str());
        EXPECT_TRUE(description) << name;
        if (!description) return nullptr;
        engine.RegisterTemplate(name, *description);
        auto* view = engine.Instantiate<OmbrelUI::UIView>(name);
        EXPECT_NE(view, nullptr) << name;
        if (!view) return nullptr;
        manager->ShowViewInstance(*view);
        for (int i = 0; i < 60; ++i) engine.Step();
        return view;
    }

    // The colour of the frame under the middle of `object`.
    static toolkit_test::Rgb PixelUnder(const engine::Texture2D& frame, engine::GameObject& object) {
        const engine::Vector3 at = toolkit_test::OnScreen(object);
        return toolkit_test::ColourAt(frame, at.x, at.y);
    }

    toolkit_test::ClearedToolkitState toolkitState;
    engine::Engine engine;
    OmbrelUI::UIViewManager* manager = nullptr;
};

// Each screen's panel differs from what lies behind it, and each of its buttons shows on the panel.
TEST_F(SeasonPassScreensFrames, EveryScreenDrawsItsPanelAndItsButtons) {
    for (const char* name : {"SeasonPassEndedView", "SeasonPassIntroView", "SeasonPassInfoView", "SeasonPassPointsInfoView",
                             "SeasonPassPurchaseRewardView", "SeasonPassUpdateToPlayView", "SeasonPassBuyPassView", "SeasonPassReminderView"}) {
        SCOPED_TRACE(name);
        OmbrelUI::UIView* view = Show(name);
        ASSERT_NE(view, nullptr);
        const std::shared_ptr<engine::Texture2D> frame = engine::SoftwareRasterizer::DrawFrame(engine);
        engine::Transform* panel = view->transform()->Find("Panel");
        ASSERT_NE(panel, nullptr);
        const auto under = PixelUnder(*frame, *panel->gameObject());
        EXPECT_GT(std::get<0>(under) + std::get<1>(under) + std::get<2>(under), 40) << "the panel draws nothing";
        int buttons = 0;
        for (OmbrelUI::UIButton* button : view->gameObject()->GetComponentsInChildren<OmbrelUI::UIButton>(false)) {
            SCOPED_TRACE(button->gameObject()->name());
            EXPECT_NE(PixelUnder(*frame, *button->gameObject()), under) << "the button draws nothing on the panel";
            ++buttons;
        }
        EXPECT_GT(buttons, 0);
        view->Close(0);
        for (int i = 0; i < 60; ++i) engine.Step();
    }
}

}  // namespace
}  // namespace seasonscreens_headless_test

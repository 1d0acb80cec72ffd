// The hunt's views in tests: the hunt's world with the shipped templates, the real view manager and
// the components the templates name (toolkit, rendering, rewards, skeletons, the hunt's views and
// their extensions).
#pragma once

#include "tests/game/mapevents/treasurehunt/TreasureHuntFlowFakes.h"

#include <string>

#include "core/bootstrap/ManagerRepository.h"
#include "engine/console/Debug.h"
#include "engine/rendering/RenderingRegistration.h"
#include "game/map/streaming/RegisterMapStreamingTypes.h"
#include "game/mapevents/treasurehunt/views/TreasureHuntViews.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace th_views_test {

using namespace th_test;
using VantrelModules::Foundation::ManagerRepository;

class TreasureHuntViewsTest : public TreasureHuntFlowTest {
protected:
    TreasureHuntViewsTest() : engine(*device.running) {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(640, 960);
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        OmbrelUI::UIViewTypeNames::Reset();
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        engine::RegisterRenderingComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        effects::RegisterEffectComponents(engine.registry());
        VantrelModules::PuzzleGame::MapStreaming::RegisterMapStreamingComponents(engine.registry());
        TH::RegisterTreasureHuntViewComponents(engine.registry());
        viewManager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        engine.Step();
        ManagerRepository::Reset();
        ManagerRepository::Register(manager, core::reflection::TypeOf<FM::FeatureManager>());
        // The widgets' state starts without a translation runtime.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    }
    ~TreasureHuntViewsTest() override {
        ManagerRepository::Reset();
        OmbrelUI::UIViewTypeNames::Reset();
    }
    // Clicks the template's button at `path`, as a tap does: false when there is none.
    static bool Tap(engine::Component& view, const std::string& path) {
        engine::Transform* found = view.transform()->Find(path);
        auto* button = found ? found->gameObject()->GetComponent<OmbrelUI::UIButton>() : nullptr;
        if (!button) return false;
        button->OnClick();
        return true;
    }
    template <class View>
    View* Shown() {
        return dynamic_cast<View*>(viewManager->FindView(typeid(View)));
    }
    // A class or field that a template names and the registry does not know is logged, and dropped.
    void ExpectKnownTemplateParts() {
        for (const engine::LogEntry& entry : engine.console().entries())
            EXPECT_EQ(entry.text.find("Template '"), std::string::npos) << "every class and field the templates name is known: " << entry.text;
    }

    engine::Engine& engine;
    widgets_test::ScopedWidgetState widgetState{engine};
    OmbrelUI::UIViewManager* viewManager = nullptr;
    TH::ViewManagerTreasureHuntViews screenViews;
};

}  // namespace th_views_test

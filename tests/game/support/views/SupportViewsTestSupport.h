// Fixture of the support screens' tests: a view manager on a fresh engine with the shipped
// templates and the support components registered.
#pragma once

#include "engine/rendering/RenderingRegistration.h"
#include "game/support/views/ConversationsViewMediator.h"
#include "game/support/views/RegisterSupportViews.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include <memory>

namespace support_views_test {

// Counts the asset models it builds.
class CountingAssetModelFactory final : public VantrelModules::UserSupport::IAssetModelFactory {
public:
    int built = 0;
    std::unique_ptr<VantrelModules::UserSupport::IAssetModel> BuildAssetModel() override {
        ++built;
        return std::make_unique<VantrelModules::UserSupport::AssetModel>();
    }
};

class SupportViewsTest : public toolkit_test::ViewsTest {
protected:
    SupportViewsTest() {
        // The templates' colliders are the entries' hit areas.
        engine::RegisterRenderingComponents(engine.registry());
        VantrelModules::UserSupport::RegisterSupportViewComponents(engine.registry());
    }

    widgets_test::ScopedWidgetState widgetState{engine};
    std::shared_ptr<CountingAssetModelFactory> models = std::make_shared<CountingAssetModelFactory>();
    std::shared_ptr<VantrelModules::UserSupport::ConversationsViewMediator> mediator =
        std::make_shared<VantrelModules::UserSupport::ConversationsViewMediator>(
            std::shared_ptr<OmbrelUI::IUIViewManager>(manager, [](auto*) {}), models);
};

}  // namespace support_views_test

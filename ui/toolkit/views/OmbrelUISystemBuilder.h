// OmbrelUISystemBuilder: puts the toolkit into the start-up composition: the one view manager, with the view analytics attached, offered as IUIViewManager and IViewPresenter.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "services/analytics/events/IAnalytics.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/analytics/IAppFocusChangeEvents.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::OmbrelUi {

// What start-up gives the toolkit; the game gives the localisation lookup, true, 10 and 0.75.
struct OmbrelUiInitializationData {
    static constexpr std::string_view QualifiedName = "VantrelModules.OmbrelUi.OmbrelUiInitializationData";

    OmbrelUiInitializationData(std::function<std::string(const std::string&)> localizationFunction, bool recordDebugData,
                               int actionQueueSize, float backQuadAlpha)
        : localizationFunction(std::move(localizationFunction)),
          recordDebugData(recordDebugData),
          actionQueueSize(actionQueueSize),
          backQuadAlpha(backQuadAlpha) {}

    // Translates a label's key (UIViewManager::Localize); none leaves keys as they are.
    std::function<std::string(const std::string&)> localizationFunction;
    bool recordDebugData;
    int actionQueueSize;
    // The alpha of a shown view's backfill quad.
    float backQuadAlpha;
};

struct OmbrelUISystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.OmbrelUi.OmbrelUISystem";

    // Both the one view manager.
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
};

class OmbrelUISystemBuilder : public Foundation::SystemBuilderFor<OmbrelUISystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.OmbrelUi.OmbrelUISystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    OmbrelUISystemBuilder(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                          std::shared_ptr<OmbrelUiInitializationData> ombrelUiInitializationData,
                          std::shared_ptr<Analytics::IAppFocusChangeEvents> appFocusChangeEvents)
        : analytics(std::move(analytics)),
          ombrelUiInitializationData(std::move(ombrelUiInitializationData)),
          appFocusChangeEvents(std::move(appFocusChangeEvents)) {}

    // Makes the view manager on the current engine; run once per run. std::invalid_argument
    // without initialisation data.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<OmbrelUiInitializationData> ombrelUiInitializationData;
    std::shared_ptr<Analytics::IAppFocusChangeEvents> appFocusChangeEvents;
};

}  // namespace VantrelModules::OmbrelUi

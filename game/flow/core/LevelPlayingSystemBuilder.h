// LevelPlayingSystemBuilder: puts the play-flow module together at start-up (the start view's
// asset factory, the controller factory, the play-flow events and factory, the uncompleted-attempt
// record and the context getter), and, once composition is over, the level analytics.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/flow/analytics/LevelEventsLogger.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/ILivesManager.h"
#include "game/levels/attempts/UncompletedLevelAttempts.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"

#include <memory>
#include <string_view>

namespace OmbrelUI {
class IViewPresenter;
}

namespace VantrelModules::CrashReporting {
class ICrashReporter;
}
namespace VantrelModules::TieredPerformance {
class IDeviceTier;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class ControllerFactory;
class IAssetFactory;
class PlayFlowEvents;

struct LevelPlayingSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.LevelPlayingSystem";

    std::shared_ptr<IPlayFlowFactory> playFlowFactory;
    std::shared_ptr<IPlayFlowEvents> playFlowEvents;
    std::shared_ptr<IUncompletedLevelAttempts> uncompletedLevelAttempts;
    std::shared_ptr<IPlayFlowContextGetter> playFlowContextGetter;
};

// Runs once at start-up; everything it makes lives for the whole run.
class LevelPlayingSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<LevelPlayingSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.LevelPlayingSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The crash reporter may be empty (no previous run counts as crashed). The crash module
    // (position 4) offers the reporter, the tiered performance (position 96) the device tier.
    LevelPlayingSystemBuilder(std::shared_ptr<ILivesManager> livesManager, std::shared_ptr<screens::IFullScreenManager> fullScreenManager,
                              std::shared_ptr<IPlayLevelImplementationFactory> playLevelImplementationFactory,
                              std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                              std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                              std::shared_ptr<CrashReporting::ICrashReporter> crashReporter,
                              std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier,
                              std::shared_ptr<ILivesChecker> livesChecker);

    // std::invalid_argument when the full-screen manager, the play-level factory, the view
    // presenter or the life-cycle events are missing.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

    // The level analytics, once after composition: the decorators and the logger subscribe to
    // flows after the module's own listeners. The caller keeps the result for the whole run.
    [[nodiscard]] static std::shared_ptr<LevelAnalytics> BuildAnalytics(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                                                                        std::shared_ptr<IMainProgressionForAnalytics> mainProgression,
                                                                        IPlayFlowEvents& playFlowEvents,
                                                                        std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics,
                                                                        std::shared_ptr<economy::IInventoryManager> inventoryManager);

private:
    std::shared_ptr<ControllerFactory> MakeControllerFactory(std::shared_ptr<IAssetFactory> assetFactory) const;

    std::shared_ptr<ILivesManager> livesManager_;
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager_;
    std::shared_ptr<IPlayLevelImplementationFactory> playLevelImplementationFactory_;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
    std::shared_ptr<CrashReporting::ICrashReporter> crashReporter_;
    std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier_;
    std::shared_ptr<ILivesChecker> livesChecker_;
};

// The type-registry entries of the play-flow module: its interfaces, then the builder and its
// system.
void RegisterGameFlowCoreTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying

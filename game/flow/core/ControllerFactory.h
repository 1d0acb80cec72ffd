// ControllerFactory: makes each session's runner and start-view controller and each attempt.
#pragma once

#include "game/flow/api/ILivesManager.h"
#include "game/flow/core/IControllerFactory.h"
#include "game/flow/core/SessionIdSource.h"

#include <memory>

namespace OmbrelUI {
class IViewPresenter;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class IAssetFactory;

// Made through make_shared: the runners it makes hold it. The view presenter (the view manager)
// lives for the whole run. Subclasses may replace what they make (tests script the start view).
class ControllerFactory : public IControllerFactory, public std::enable_shared_from_this<ControllerFactory> {
public:
    // Without an id source, ids come from a stream seeded by the device clock.
    ControllerFactory(std::shared_ptr<IAssetFactory> assetFactory, std::shared_ptr<ILivesManager> livesManager,
                      OmbrelUI::IViewPresenter& viewPresenter, std::shared_ptr<IDeviceTier> deviceTier,
                      std::shared_ptr<ILivesChecker> livesChecker, std::shared_ptr<ISessionIdSource> sessionIds = nullptr);

    std::shared_ptr<ILevelStartViewController> CreateLevelStartViewController() override;
    std::shared_ptr<ILevelSessionRunner> CreateLevelSessionRunner(std::shared_ptr<ICorePlayFlow> corePlayFlow) override;
    std::shared_ptr<ILevelAttempt> CreateLevelAttempt(std::shared_ptr<ICorePlayFlow> corePlayFlow,
                                                      std::shared_ptr<ILevelSessionRunner> sessionRunner) override;

private:
    std::shared_ptr<IAssetFactory> assetFactory_;
    std::shared_ptr<ILivesManager> livesManager_;
    OmbrelUI::IViewPresenter& viewPresenter_;
    std::shared_ptr<IDeviceTier> deviceTier_;
    std::shared_ptr<ILivesChecker> livesChecker_;
    std::shared_ptr<ISessionIdSource> sessionIds_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying

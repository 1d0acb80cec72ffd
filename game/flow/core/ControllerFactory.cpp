/*
 * Builds the objects a play flow needs for its sessions and attempts, passing on the services it
 * was constructed with. A runner receives this factory as well, so that it can have further
 * objects made while it runs. Attempts take their level and game from the flow, which therefore
 * must have created its game first.
 */
#include "game/flow/core/ControllerFactory.h"

#include "game/flow/core/LevelAttempt.h"
#include "game/flow/core/LevelSessionRunner.h"
#include "game/flow/core/LevelStartViewController.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

ControllerFactory::ControllerFactory(std::shared_ptr<IAssetFactory> assetFactory, std::shared_ptr<ILivesManager> livesManager,
                                     OmbrelUI::IViewPresenter& viewPresenter, std::shared_ptr<IDeviceTier> deviceTier,
                                     std::shared_ptr<ILivesChecker> livesChecker, std::shared_ptr<ISessionIdSource> sessionIds)
    : assetFactory_(std::move(assetFactory)),
      livesManager_(std::move(livesManager)),
      viewPresenter_(viewPresenter),
      deviceTier_(std::move(deviceTier)),
      livesChecker_(std::move(livesChecker)),
      sessionIds_(sessionIds ? std::move(sessionIds) : std::make_shared<SeededSessionIdSource>(SeededSessionIdSource::SeedFromDeviceClock())) {}

std::shared_ptr<ILevelStartViewController> ControllerFactory::CreateLevelStartViewController() {
    return std::make_shared<LevelStartViewController>(assetFactory_, viewPresenter_, deviceTier_);
}

std::shared_ptr<ILevelSessionRunner> ControllerFactory::CreateLevelSessionRunner(std::shared_ptr<ICorePlayFlow> corePlayFlow) {
    // shared_from_this needs a shared_ptr that already owns the factory; otherwise it throws
    // std::bad_weak_ptr. Each runner gets an id newly drawn from the source.
    return std::make_shared<LevelSessionRunner>(corePlayFlow, livesManager_, shared_from_this(), livesChecker_, sessionIds_->NewSessionId());
}

std::shared_ptr<ILevelAttempt> ControllerFactory::CreateLevelAttempt(std::shared_ptr<ICorePlayFlow> corePlayFlow,
                                                                     std::shared_ptr<ILevelSessionRunner> sessionRunner) {
    const levels::LevelProxy& level = corePlayFlow->LevelProxy();
    std::shared_ptr<IPlayLevel> game = corePlayFlow->GameImplementation();
    // Weak because the flow keeps its latest attempt: a strong pointer back would form a cycle and
    // neither would be freed. The flow must be kept alive by others while the attempt runs.
    std::weak_ptr<ILevelAttemptResponder> responder = std::shared_ptr<ILevelAttemptResponder>(corePlayFlow);
    return std::make_shared<LevelAttempt>(level, std::move(game), std::move(responder), std::move(sessionRunner));
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying

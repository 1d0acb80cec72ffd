// LevelSessionRunner: one pass of a play flow: the start view (or its skip), the lives check, one
// attempt with all its continues, the life charged for a failure and the victory screen.
#pragma once

#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/ILivesManager.h"
#include "game/flow/core/IControllerFactory.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Made by the controller factory for one session (through make_shared) and kept by its flow as
// the current session. It holds its flow weakly: the flow holds it.
class LevelSessionRunner final : public ILevelSessionRunner, public std::enable_shared_from_this<LevelSessionRunner> {
public:
    LevelSessionRunner(const std::shared_ptr<ICorePlayFlow>& corePlayFlow, std::shared_ptr<ILivesManager> livesManager,
                       std::shared_ptr<IControllerFactory> controllerFactory, std::shared_ptr<ILivesChecker> livesChecker,
                       std::string sessionId);

    const std::string& SessionId() const override { return sessionId_; }
    void SetSessionId(std::string id) override { sessionId_ = std::move(id); }
    const levels::LevelProxy& LevelProxy() const override { return levelProxy_; }
    std::shared_ptr<ILevelStartInfo> LevelStartInfo() const override { return levelStartInfo_; }
    PostLevelPlayedAction EndAction() const override { return endAction_; }
    std::shared_ptr<IPlayLevel> GameImplementation() const override { return gameImplementation_; }
    std::shared_ptr<ICorePlayFlow> PlayFlow() const override { return playFlow_.lock(); }
    LevelPlaying::LevelInformation LevelInformation() const override { return gameImplementation_->GetLevelInformation(); }
    Fibers::Coroutine Run(int priorAttempts, Fibers::EnumeratorResult<std::shared_ptr<ILevelAttempt>> attempt,
                          Fibers::EnumeratorResult<bool> playLevelAgain) override;

    // The player's selection into the start info: selected boosters listed by kind, and the
    // inventory as it will be once the level has started (a selected regular pre-game booster one
    // less). The inventory list is appended to, not cleared.
    static void WriteSelectedBoosters(ILevelStartInfo& startInfo, const std::vector<BoosterInfo>& boosters);

private:
    using Self = std::shared_ptr<LevelSessionRunner>;
    using Flow = std::shared_ptr<ICorePlayFlow>;
    static Fibers::Coroutine RunSession(Self self, Flow flow, int priorAttempts, Fibers::EnumeratorResult<std::shared_ptr<ILevelAttempt>> attempt,
                                        Fibers::EnumeratorResult<bool> playLevelAgain);
    static Fibers::Coroutine ShowStartViewOrOutOfLives(Self self, Flow flow, int priorAttempts, Fibers::EnumeratorResult<bool> plays);
    static Fibers::Coroutine StartWithoutStartView(Self self, Flow flow, Fibers::EnumeratorResult<bool> plays);
    static Fibers::Coroutine EnsureLives(Self self, Flow flow, Fibers::EnumeratorResult<bool> enough);
    std::shared_ptr<ILevelStartInfo> NewStartInfo() const;

    std::string sessionId_;
    levels::LevelProxy levelProxy_;
    std::shared_ptr<ILevelStartInfo> levelStartInfo_;
    PostLevelPlayedAction endAction_ = PostLevelPlayedAction::Exit;
    std::shared_ptr<IPlayLevel> gameImplementation_;
    std::weak_ptr<ICorePlayFlow> playFlow_;
    std::shared_ptr<ILivesManager> livesManager_;
    std::shared_ptr<IControllerFactory> controllerFactory_;
    std::shared_ptr<ILivesChecker> livesChecker_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying

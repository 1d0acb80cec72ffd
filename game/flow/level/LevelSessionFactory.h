// The maker of level sessions: one per level start (and one for the out-of-lives view), with the
// run's boosters, queue-relevancy services and session services.
#pragma once

#include "game/board/session/LevelSession.h"
#include "game/flow/level/PlayLevelPorts.h"

#include <functional>
#include <memory>
#include <string>

namespace VantrelModules::PuzzleCore::LevelPlaying {

class LevelSessionFactory final : public ILevelSessionFactory {
public:
    // `runnerSessionId` names the play flow's current session runner's id. The session takes it
    // as its own, so that the id the analytics saw at the runner's start and the one the session
    // carries are one; empty (or an empty answer) leaves the session a random id.
    LevelSessionFactory(std::shared_ptr<board::IBoostersForSaga> boosters,
                        std::shared_ptr<board::IRelevantQueuePieces> relevantQueuePiecesCalculator,
                        std::shared_ptr<board::IQueueRelevancyChecker> queueRelevancyChecker,
                        board::LevelSessionServices services, std::function<std::string()> runnerSessionId);

    std::shared_ptr<board::LevelSession> CreateLevelSession(std::shared_ptr<board::ILevelProxy> level) override;
    // The daily quest is composed after this factory: sessions made from now on ask it.
    void UseDailyQuest(std::shared_ptr<board::IDailyQuest> dailyQuest) { services_.dailyQuest = std::move(dailyQuest); }
    // So is the welcome-back reward: its level starts with an extra-moves booster from now on.
    void UseReengagement(std::shared_ptr<board::IReengagementRewardManager> reengagement) { services_.reengagement = std::move(reengagement); }

private:
    std::shared_ptr<board::IBoostersForSaga> boosters_;
    std::shared_ptr<board::IRelevantQueuePieces> relevantQueuePiecesCalculator_;
    std::shared_ptr<board::IQueueRelevancyChecker> queueRelevancyChecker_;
    board::LevelSessionServices services_;
    std::function<std::string()> runnerSessionId_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying

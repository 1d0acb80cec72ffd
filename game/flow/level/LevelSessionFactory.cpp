/*
 * Makes each level session from shared boosters and queue services plus a private copy of the
 * session services. The copy is where the runner's id is put in, so the stored services stay free
 * of any one session's id.
 */
#include "game/flow/level/LevelSessionFactory.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

LevelSessionFactory::LevelSessionFactory(std::shared_ptr<board::IBoostersForSaga> boosters,
                                         std::shared_ptr<board::IRelevantQueuePieces> relevantQueuePiecesCalculator,
                                         std::shared_ptr<board::IQueueRelevancyChecker> queueRelevancyChecker,
                                         board::LevelSessionServices services, std::function<std::string()> runnerSessionId)
    : boosters_(std::move(boosters)),
      relevantQueuePiecesCalculator_(std::move(relevantQueuePiecesCalculator)),
      queueRelevancyChecker_(std::move(queueRelevancyChecker)),
      services_(std::move(services)),
      runnerSessionId_(std::move(runnerSessionId)) {}

std::shared_ptr<board::LevelSession> LevelSessionFactory::CreateLevelSession(std::shared_ptr<board::ILevelProxy> level) {
    // Taken anew at each call, so services set on the factory since the last session are picked up
    // here.
    board::LevelSessionServices services = services_;
    if (runnerSessionId_) {
        // Asked at creation and then fixed in the lambda: a later change of runner does not alter
        // the id this session is given.
        std::string id = runnerSessionId_();
        // An empty id leaves the session the services' own choice.
        if (!id.empty()) services.makeSessionId = [id = std::move(id)] { return id; };
    }
    return std::make_shared<board::LevelSession>(std::move(level), boosters_, relevantQueuePiecesCalculator_, queueRelevancyChecker_,
                                                 std::move(services));
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying

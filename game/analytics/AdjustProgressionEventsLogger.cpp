/*
 * Turns level completions and gate openings into named events for external analytics. The
 * constructor subscribes to new play flows and registers a level-ended hook on each, while gate
 * openings arrive through a subscription of their own. Both handlers filter by database and
 * position before they track anything.
 */
#include "game/analytics/AdjustProgressionEventsLogger.h"

#include "game/levels/LevelDatabase.h"
#include "game/levels/LevelProxy.h"
#include "game/progression/gates/IGateManager.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "services/analytics/events/ExternalAnalytics.h"

#include <stdexcept>

namespace Fablewick {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

AdjustProgressionEventsLogger::AdjustProgressionEventsLogger(lp::IPlayFlowEvents& playFlowEvents,
                                                             std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics,
                                                             VantrelModules::PuzzleGame::Gates::IGateManager& gateManager)
    : externalAnalytics_(std::move(externalAnalytics)) {
    if (!externalAnalytics_) throw std::invalid_argument("AdjustProgressionEventsLogger needs the external analytics");
    playFlowCreated_ = playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<lp::ICorePlayFlow>& flow) {
        if (!flow) return;
        // The hook's registration is not kept, so the flow may call it after the logger is gone.
        // The weak pointer expires with the logger, and it is tested before this is used.
        const std::weak_ptr<int> alive = lifeline_;
        (void)flow->LevelEndedHook().Register([this, alive](lp::AttemptPtr attempt) {
            if (!alive.expired() && attempt) OnLevelEnded(*attempt);
            return Fibers::Coroutine();
        });
    });
    gateUnlocked_ = gateManager.GateUnlocked().Subscribe([this](const levels::LevelProxy& gate) { OnGateUnlocked(gate); });
}

void AdjustProgressionEventsLogger::OnLevelEnded(const lp::ILevelAttempt& attempt) {
    // Only a completion is a milestone: a failed or abandoned attempt at a listed level is not.
    if (!attempt.Completed()) return;
    const levels::LevelProxy& level = attempt.LevelProxy();
    if (!level.IsValid()) return;
    // Other databases number their levels too, so level 3 of one of them must not count as main
    // level 3.
    if (!std::dynamic_pointer_cast<VantrelModules::PuzzleGame::MainLevels::MainLevelDatabase>(level.GetRootLevelDatabase())) return;
    const int humanNumber = level.HumanNumber();
    // Human number 5 tracks "level_5_completed"; 6 is not in the table and tracks nothing. No
    // state is kept, so a repeated completion tracks again.
    for (const FixedLevel& fixed : kFixedLevels)
        if (fixed.humanNumber == humanNumber) externalAnalytics_->Track(std::string(fixed.eventName));
}

void AdjustProgressionEventsLogger::OnGateUnlocked(const levels::LevelProxy& gate) {
    const std::shared_ptr<levels::LevelDatabase> database = gate.GetRootLevelDatabase();
    // Gate indices start at 0, so only the first gate passes. A gate without a root database is
    // ignored.
    if (database && database->GetGateIndex(gate.Index()) == 0) externalAnalytics_->Track(std::string(kFirstGateUnlocked));
}

}  // namespace Fablewick

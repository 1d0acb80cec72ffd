// The fixed milestones for the attribution partner: completions of a few main levels and the
// opening of the first gate, as external-analytics events without value.
#pragma once

#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"

#include <memory>
#include <string_view>

namespace VantrelModules::Analytics {
class IExternalAnalytics;
}
namespace VantrelModules::PuzzleGame::Gates {
class IGateManager;
}

namespace Fablewick {

class AdjustProgressionEventsLogger {
public:
    struct FixedLevel {
        int humanNumber;
        std::string_view eventName;
    };
    static constexpr FixedLevel kFixedLevels[] = {{3, "level_3_completed"},   {5, "level_5_completed"},   {7, "level_7_completed"},
                                                  {10, "level_10_completed"}, {20, "level_20_completed"}, {30, "level_30_completed"},
                                                  {40, "level_40_completed"}};
    static constexpr std::string_view kFirstGateUnlocked = "gate_1_unlocked";

    // The play-flow events and the gate manager must outlive the logger.
    AdjustProgressionEventsLogger(VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents,
                                  std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics,
                                  VantrelModules::PuzzleGame::Gates::IGateManager& gateManager);

private:
    void OnLevelEnded(const VantrelModules::PuzzleCore::LevelPlaying::ILevelAttempt& attempt);
    void OnGateUnlocked(const levels::LevelProxy& gate);

    std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics_;
    std::shared_ptr<int> lifeline_ = std::make_shared<int>(0);
    engine::Subscription playFlowCreated_;
    engine::Subscription gateUnlocked_;
};

}  // namespace Fablewick

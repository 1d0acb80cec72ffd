// The level leaderboards while nobody can sign in: a submitted score is kept as the player's best
// for the run, and no friend has a score, so the cached friends' scores are always empty.
// Stand-in until the leaderboards of the tournaments module are built (the tournaments and
// leaderboards, subsystem 16): composed at the position of its PuzzleCloudSystemBuilder.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/map/core/SagaCorePorts.h"

namespace core::reflection {
class Registry;
}

namespace Fablewick::Leaderboards {

class LocalLeaderboards final : public VantrelModules::SagaCore::ILeaderboards {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Leaderboards.LocalLeaderboards";
    void SubmitScore(int score, int leaderboard) override;
    std::vector<Vantrel::CloudScore> GetCachedCloudScores(int) override { return {}; }
    Fibers::Coroutine UpdateCachedCloudScoresCr(int) override { co_return; }
    // The best score submitted to a leaderboard this run; 0 when none was.
    int BestScore(int leaderboard) const;

private:
    std::map<int, int> best;
};

struct LocalLeaderboardsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Leaderboards.LocalLeaderboardsSystem";
    std::shared_ptr<VantrelModules::SagaCore::ILeaderboards> leaderboards;
};

class LocalLeaderboardsSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<LocalLeaderboardsSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Leaderboards.LocalLeaderboardsSystemBuilder";
    LocalLeaderboardsSystemBuilder() = default;
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;
};

// The leaderboards' port and the stand-in's builder and system.
void RegisterLeaderboardsTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Leaderboards

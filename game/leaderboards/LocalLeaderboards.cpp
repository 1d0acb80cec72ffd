/*
 * Holds the best score per leaderboard in memory, and builds and registers the system that carries
 * this store.
 */
#include "game/leaderboards/LocalLeaderboards.h"

#include <algorithm>

#include "core/reflection/Registry.h"

namespace Fablewick::Leaderboards {

void LocalLeaderboards::SubmitScore(int score, int leaderboard) {
    // The first score is stored as it is, even a negative one; later ones go through the maximum,
    // so 500 followed by 300 stays 500.
    auto [entry, added] = best.try_emplace(leaderboard, score);
    if (!added) entry->second = std::max(entry->second, score);
}

int LocalLeaderboards::BestScore(int leaderboard) const {
    // Uses find because operator[] would insert an entry and cannot be called on a const map.
    const auto found = best.find(leaderboard);
    return found == best.end() ? 0 : found->second;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> LocalLeaderboardsSystemBuilder::Build() {
    auto system = std::make_shared<LocalLeaderboardsSystem>();
    // Each Build makes a new store, so its system starts without scores.
    system->leaderboards = std::make_shared<LocalLeaderboards>();
    return system;
}

void RegisterLeaderboardsTypes(core::reflection::Registry& registry) {
    using VantrelModules::Foundation::ISystem;
    registry.Interface<VantrelModules::SagaCore::ILeaderboards>("VantrelModules.SagaCore.ILeaderboards");
    registry.Class<LocalLeaderboards>().Implements<VantrelModules::SagaCore::ILeaderboards>();
    registry.Class<LocalLeaderboardsSystem>().Implements<ISystem>().Field("leaderboards", &LocalLeaderboardsSystem::leaderboards);
    VantrelModules::Foundation::RegisterSystemBuilder<LocalLeaderboardsSystemBuilder>(registry).Constructor<>();
}

}  // namespace Fablewick::Leaderboards

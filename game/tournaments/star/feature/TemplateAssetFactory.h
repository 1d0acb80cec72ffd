// The star tournament's view templates under "StarTournament/" in the resources, one per view; a
// call makes a new instance and hands out its root, on which the view factory finds the view.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
}

namespace VantrelModules::StarTournament {

enum class StarTournamentTemplate {
    StartView,
    RewardView,
    EndedView,
    SideMapButton,
    LeaderboardView,
    LeaderboardItem,
    Star,
    LeaderboardGroupView,  // a leaderboard view too
    Count
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(StarTournamentTemplate::Count)> kStarTournamentTemplatePaths = {
    "StarTournament/StarTournamentStartView",       "StarTournament/StarTournamentRewardView",
    "StarTournament/StarTournamentEndedView",       "StarTournament/StarTournamentSideMapButton",
    "StarTournament/StarTournamentLeaderboardView", "StarTournament/StarTournamentLeaderboardItem",
    "StarTournament/StarTournamentStar",            "StarTournament/StarTournamentLeaderboardGroupView",
};

class ITemplateAssetFactory {
public:
    virtual ~ITemplateAssetFactory() = default;
    // The new instance's root; null, with the engine's error logged, when the template is missing.
    virtual engine::GameObject* Create(StarTournamentTemplate view) = 0;
};

// Lifetime: the engine outlives the factory. Whether each template exists is not checked ahead.
class TemplateAssetFactory final : public ITemplateAssetFactory {
public:
    explicit TemplateAssetFactory(engine::Engine& engine) : engine(engine) {}
    engine::GameObject* Create(StarTournamentTemplate view) override;

private:
    engine::Engine& engine;
};

}  // namespace VantrelModules::StarTournament

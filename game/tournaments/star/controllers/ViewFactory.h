// Makes each star tournament view from its template through the template loader and initialises
// it; the leaderboards get the prizes, the group goals, the player's farthest completed level (read
// when the view is made), this factory for their rows and the placeholder portraits.
#pragma once

#include <memory>

#include "game/tournaments/star/views/StarTournamentViewPorts.h"

namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}
namespace VantrelModules::PuzzleCloud {
class IRandomPortraitsAndNames;
}

namespace VantrelModules::StarTournament {

class ITemplateAssetFactory;
class IRewards;
class IGroupRewards;

// Lifetime: outlives the views it made (the leaderboards keep a pointer to it for their rows).
class ViewFactory final : public IStarTournamentViewFactory {
public:
    // std::invalid_argument when any is missing.
    ViewFactory(std::shared_ptr<ITemplateAssetFactory> templateAssetFactory, std::shared_ptr<IRewards> rewards,
                std::shared_ptr<IGroupRewards> groupRewards, std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression,
                std::shared_ptr<PuzzleCloud::IRandomPortraitsAndNames> randomPortraitsAndNames);

    IStarTournamentStartView* CreateStartView() override;
    IStarTournamentEndedView* CreateEndedView(bool currentFeature) override;
    IStarTournamentLeaderboardView* CreateLeaderboardView() override;
    IStarTournamentLeaderboardView* CreateGroupRewardsLeaderboardView() override;
    StarTournamentLeaderboardItem* CreateLeaderboardViewItem() override;
    IStarTournamentRewardView* CreateRewardView(int rank) override;
    engine::GameObject* CreateSideMapButton() override;
    IStarTournamentStar* CreateStar(bool isHard) override;

private:
    IStarTournamentLeaderboardView* InitializedLeaderboard(IStarTournamentLeaderboardView* view);

    std::shared_ptr<ITemplateAssetFactory> templateAssetFactory;
    std::shared_ptr<IRewards> rewards;
    std::shared_ptr<IGroupRewards> groupRewards;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<PuzzleCloud::IRandomPortraitsAndNames> randomPortraitsAndNames;
};

}  // namespace VantrelModules::StarTournament

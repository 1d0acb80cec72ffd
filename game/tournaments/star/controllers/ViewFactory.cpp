/*
 * Turns templates into ready views. The template loader instantiates a root object, Make finds the
 * wanted interface among that root's components, and the creators then pass in whatever the view
 * needs. Failure travels as null: a creator skips initialisation and returns null, which the view
 * controllers check for. Leaderboards receive this factory as well, so that they can ask it for
 * their rows.
 */
#include "game/tournaments/star/controllers/ViewFactory.h"

#include <stdexcept>
#include <utility>

#include "engine/scene/GameObject.h"
#include "game/leaderboards/placeholders/RandomPortraitsAndNames.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/tournaments/star/feature/TemplateAssetFactory.h"
#include "game/tournaments/star/results/Rewards.h"
#include "game/tournaments/star/views/StarTournamentLeaderboardView.h"
#include "game/tournaments/star/views/StarTournamentViews.h"

namespace VantrelModules::StarTournament {

namespace {

// The instance's component of interface I on its root; a template without one is dropped.
template <class I>
I* Make(ITemplateAssetFactory& templates, StarTournamentTemplate which) {
    // Null here means the template could not be instantiated, so there is nothing to clean up.
    engine::GameObject* root = templates.Create(which);
    if (!root) return nullptr;
    for (const std::shared_ptr<engine::Component>& component : root->components())
        if (I* found = dynamic_cast<I*>(component.get())) return found;
    // The root already exists at this point, and callers get just a null, so nobody else could
    // remove it.
    engine::Object::Destroy(root);
    return nullptr;
}

}  // namespace

ViewFactory::ViewFactory(std::shared_ptr<ITemplateAssetFactory> templateAssetFactory, std::shared_ptr<IRewards> rewards,
                         std::shared_ptr<IGroupRewards> groupRewards, std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression,
                         std::shared_ptr<PuzzleCloud::IRandomPortraitsAndNames> randomPortraitsAndNames)
    : templateAssetFactory(std::move(templateAssetFactory)),
      rewards(std::move(rewards)),
      groupRewards(std::move(groupRewards)),
      mainProgression(std::move(mainProgression)),
      randomPortraitsAndNames(std::move(randomPortraitsAndNames)) {
    // With all five checked here, the creators below can dereference them without testing again.
    if (!this->templateAssetFactory) throw std::invalid_argument("templateAssetFactory");
    if (!this->rewards) throw std::invalid_argument("rewards");
    if (!this->groupRewards) throw std::invalid_argument("groupRewards");
    if (!this->mainProgression) throw std::invalid_argument("mainProgression");
    if (!this->randomPortraitsAndNames) throw std::invalid_argument("randomPortraitsAndNames");
}

IStarTournamentStartView* ViewFactory::CreateStartView() {
    return Make<IStarTournamentStartView>(*templateAssetFactory, StarTournamentTemplate::StartView);
}

// currentFeature is passed on unread; the view decides what it means.
IStarTournamentEndedView* ViewFactory::CreateEndedView(bool currentFeature) {
    IStarTournamentEndedView* view = Make<IStarTournamentEndedView>(*templateAssetFactory, StarTournamentTemplate::EndedView);
    if (view) view->Initialize(currentFeature);
    return view;
}

// Common last step of both leaderboard kinds, so they differ in template alone. The level is a
// plain number taken now: if the player has completed 41 levels at this moment, an open
// leaderboard keeps 41 even after level 42 is completed. The factory itself goes in as a raw
// pointer.
IStarTournamentLeaderboardView* ViewFactory::InitializedLeaderboard(IStarTournamentLeaderboardView* view) {
    if (view) view->Initialize(rewards, groupRewards, mainProgression->GetFarthestCompletedLevelHumanNumber(), this, randomPortraitsAndNames);
    return view;
}

IStarTournamentLeaderboardView* ViewFactory::CreateLeaderboardView() {
    return InitializedLeaderboard(Make<IStarTournamentLeaderboardView>(*templateAssetFactory, StarTournamentTemplate::LeaderboardView));
}

// Gets the same data as the plain leaderboard; choosing between the two is left to the caller.
IStarTournamentLeaderboardView* ViewFactory::CreateGroupRewardsLeaderboardView() {
    return InitializedLeaderboard(Make<IStarTournamentLeaderboardView>(*templateAssetFactory, StarTournamentTemplate::LeaderboardGroupView));
}

// Rows come back uninitialised, unlike the other leaderboard parts, so whoever asks for one has to
// fill it.
StarTournamentLeaderboardItem* ViewFactory::CreateLeaderboardViewItem() {
    return Make<StarTournamentLeaderboardItem>(*templateAssetFactory, StarTournamentTemplate::LeaderboardItem);
}

IStarTournamentRewardView* ViewFactory::CreateRewardView(int rank) {
    IStarTournamentRewardView* view = Make<IStarTournamentRewardView>(*templateAssetFactory, StarTournamentTemplate::RewardView);
    if (view) view->Initialize(rank);
    return view;
}

// Returns the bare root without looking for a component, so a template lacking the expected one is
// not dropped here.
engine::GameObject* ViewFactory::CreateSideMapButton() { return templateAssetFactory->Create(StarTournamentTemplate::SideMapButton); }

// As with the other views, Initialize runs before the caller sees the star, so isHard is set from
// the start.
IStarTournamentStar* ViewFactory::CreateStar(bool isHard) {
    IStarTournamentStar* star = Make<IStarTournamentStar>(*templateAssetFactory, StarTournamentTemplate::Star);
    if (star) star->Initialize(isHard);
    return star;
}

}  // namespace VantrelModules::StarTournament

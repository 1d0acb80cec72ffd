/*
 * Makes the star tournament's view components known to the scene's component registry in one call.
 * The four screens go through OmbrelUI::RegisterView, which also takes a qualified type name,
 * while the widgets, items and extensions use the registry's plain Register. Where a class has
 * fields to describe, its DescribeFields follows the registration and is given the same ClassName,
 * so both calls must keep using one name.
 */
#include "engine/scene/ComponentRegistry.h"
#include "game/map/streaming/avatars/UserImagePorts.h"
#include "game/tournaments/star/views/StarTournamentGroupRewardsWidget.h"
#include "game/tournaments/star/views/StarTournamentLeaderboardView.h"
#include "game/tournaments/star/views/StarTournamentViews.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::StarTournament {

void RegisterStarTournamentViews(engine::ComponentRegistry& registry) {
    // The rows' picture holder; described here as no other library places one on a template yet.
    registry.Describe<PuzzleGame::MapStreaming::UserImageWidget>();
    OmbrelUI::RegisterView<StarTournamentStartView>(registry, std::string(StarTournamentStartView::ClassName),
                                                    "VantrelModules.StarTournament.StarTournamentStartView");
    OmbrelUI::RegisterView<StarTournamentEndedView>(registry, std::string(StarTournamentEndedView::ClassName),
                                                    "VantrelModules.StarTournament.StarTournamentEndedView");
    OmbrelUI::RegisterView<StarTournamentRewardView>(registry, std::string(StarTournamentRewardView::ClassName),
                                                     "VantrelModules.StarTournament.StarTournamentRewardView");
    // The fields are described under the ClassName just registered, not under the qualified type
    // name passed to RegisterView.
    StarTournamentRewardView::DescribeFields(registry, StarTournamentRewardView::ClassName);
    OmbrelUI::RegisterView<StarTournamentLeaderboardView>(registry, std::string(StarTournamentLeaderboardView::ClassName),
                                                          "VantrelModules.StarTournament.StarTournamentLeaderboardView");
    registry.Register<StarTournamentRewardViewExtension>(std::string(StarTournamentRewardViewExtension::ClassName));
    StarTournamentRewardViewExtension::DescribeFields(registry, StarTournamentRewardViewExtension::ClassName);
    registry.Register<StarTournamentStar>(std::string(StarTournamentStar::ClassName));
    registry.Register<StarTournamentLeaderboardItem>(std::string(StarTournamentLeaderboardItem::ClassName));
    StarTournamentLeaderboardItem::DescribeFields(registry, StarTournamentLeaderboardItem::ClassName);
    registry.Register<StarTournamentLeaderboardItemExtension>(std::string(StarTournamentLeaderboardItemExtension::ClassName));
    StarTournamentLeaderboardItemExtension::DescribeFields(registry, StarTournamentLeaderboardItemExtension::ClassName);
    // No fields are described for the widget: its Awake looks for the progress bar and the
    // numbered goal markers among its children by name.
    registry.Register<StarTournamentGroupRewardsWidget>(std::string(StarTournamentGroupRewardsWidget::ClassName));
    registry.Register<StarTournamentGroupRewardsProgressBar>(std::string(StarTournamentGroupRewardsProgressBar::ClassName));
    // Covers fillBarAnimationDuration, which FillBar scales by the share of the bar it has to
    // travel.
    StarTournamentGroupRewardsProgressBar::DescribeFields(registry, StarTournamentGroupRewardsProgressBar::ClassName);
    registry.Register<StarTournamentRewardBubble>(std::string(StarTournamentRewardBubble::ClassName));
    // Init places its items with the described template and item size; Show and Hide both read the
    // described duration.
    StarTournamentRewardBubble::DescribeFields(registry, StarTournamentRewardBubble::ClassName);
    registry.Register<StarTournamentRewardBubbleItem>(std::string(StarTournamentRewardBubbleItem::ClassName));
    // Extensions are components of their own: the bubble, its items and the bar ask for them
    // through Extension() and carry on without one when it gives null.
    registry.Register<StarTournamentRewardBubbleExtension>(std::string(StarTournamentRewardBubbleExtension::ClassName));
    registry.Register<StarTournamentRewardBubbleItemExtension>(std::string(StarTournamentRewardBubbleItemExtension::ClassName));
    registry.Register<StarTournamentGroupRewardsProgressBarExtension>(std::string(StarTournamentGroupRewardsProgressBarExtension::ClassName));
}

}  // namespace VantrelModules::StarTournament

// The season's widget types, declared once for headers that only name them.
#pragma once

namespace VantrelModules::SeasonPass {

class SeasonPassChestView;
class ISeasonPassSpotlight;
class ISeasonPassTooltipUtility;
class SeasonPassMapButton;
class SeasonPassGameBoardWidget;
class ISeasonPassQuitConsequencesDisplay;
class ISeasonPassRewardsWidget;
class ISeasonPassRewardsWidgetRow;
class ISeasonPassRewardsWidgetScrollListController;
class ISeasonPassSpecialRewardViewController;
class ISeasonPassSpotlightController;

}  // namespace VantrelModules::SeasonPass

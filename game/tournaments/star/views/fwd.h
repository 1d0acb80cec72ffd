// The star tournament's screens (namespace VantrelModules::StarTournament), declared once.
#pragma once

namespace VantrelModules::StarTournament {
// Enough for code that merely passes these types by pointer or reference. Calling a member,
// deriving from one or holding one by value needs the full definition.
class IStarTournamentViewFactory;
class IStarTournamentStartView;
class IStarTournamentEndedView;
class IStarTournamentRewardView;
class IStarTournamentStar;
class IStarTournamentLeaderboardView;
class IStarTournamentPresents;
class IStarTournamentRecordSave;
class StarTournamentStartView;
class StarTournamentEndedView;
class StarTournamentRewardView;
class StarTournamentStar;
class StarTournamentLeaderboardView;
class StarTournamentLeaderboardItem;
class StarTournamentGroupRewardsWidget;
class StarTournamentGroupRewardsProgressBar;
class StarTournamentRewardBubble;
class StarTournamentRewardBubbleItem;
class ClaimingGroupRewards;
// Declared as a struct to match its definition; some compilers warn about a mismatch.
struct StarTournamentViewServices;
}  // namespace VantrelModules::StarTournament

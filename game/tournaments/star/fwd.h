// The star tournament's classes (namespace VantrelModules::StarTournament), declared once for all
// four of its libraries and the builder.
#pragma once

#include "game/tournaments/star/feature/fwd.h"

namespace VantrelModules::StarTournament {
struct StarTournamentScore;
struct Entry;
struct StarTournamentResponse;
struct StarTournamentPresentResponse;
class IStarTournamentCloudRequest;
class IStarTournamentPresentRequest;
class IStarTournamentCloudRequestFactory;
class StarTournamentCloudRequestFactory;
struct Participant;
struct ResultsData;
class IResults;
class Results;
class IResultsFactory;
class IRewards;
class IGroupRewards;
struct UnsubmittedStarsData;
class IUnsubmittedStars;
class IStarSubmitter;
class IStarCollector;
class IStarCollectorFactory;
class ISynchronizer;
struct StarTournamentSystem;
class StarTournamentSystemBuilder;
}  // namespace VantrelModules::StarTournament

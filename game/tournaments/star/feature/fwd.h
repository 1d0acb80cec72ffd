// The star tournament's feature library (namespace VantrelModules::StarTournament), declared once.
#pragma once

namespace VantrelModules::StarTournament {
struct StarTournamentConfig;
class StarTournamentInstanceCustomData;
struct GroupRewardInfo;
class StarTournamentMetaData;
class IStarTournamentNotificationProvider;
class IStateMerger;
class StateMerger;
class IStarTournamentFeatureHandler;
class StarTournamentFeatureHandler;
class IActivation;
class Activation;
class IFiberRunner;
class FiberRunner;
class ITemplateAssetFactory;
class TemplateAssetFactory;
}  // namespace VantrelModules::StarTournament

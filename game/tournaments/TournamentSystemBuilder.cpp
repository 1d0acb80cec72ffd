/*
 * Checks the services the tournament needs, then wires its objects in dependency order: the cloud
 * first, the database getter over it, the model over both, and the controller factory over the
 * model. One cloud and one model are shared by the objects that need them, so these work on the
 * same state. The getter and the bundle listener stay with the builder, while the model, the
 * factory and the cloud leave in the returned system.
 */
#include "game/tournaments/TournamentSystemBuilder.h"

#include <stdexcept>

#include "game/screens/placements/MapPopupManager.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::Tournament {

namespace {

template <class T> void Require(const std::shared_ptr<T>& service, const char* name) {
    if (!service) throw std::invalid_argument(std::string("TournamentSystemBuilder needs ") + name);
}

}  // namespace

TournamentSystemBuilder::TournamentSystemBuilder(Services given) : services(std::move(given)) {
    // The checks read the member, since the parameter was moved from above. They let Build
    // dereference these pointers without testing them again.
    Require(services.mapFacade, "the map facade");
    Require(services.playFlowFactory, "the play-flow factory");
    Require(services.fullScreenManager, "the full-screen manager");
    Require(services.flowStack, "the flow stack");
    Require(services.account, "the account");
    Require(services.requestFactory, "the request factory");
    Require(services.levelDatabaseCollection, "the level database collection");
    Require(services.mapStreamerCollection, "the map streamer collection");
    Require(services.livesManager, "the lives manager");
    Require(services.configurationGetterFactory, "the configuration getter factory");
    Require(services.inventoryManager, "the inventory");
    Require(services.rewardFlow, "the reward flow");
    Require(services.regenerationAdapter, "the lives regeneration adapter");
    Require(services.userSettings, "the user settings");
}

// LevelDatabaseGetter() gives null until this has run, and another run replaces both the getter
// and the listener.
std::shared_ptr<TournamentSystem> TournamentSystemBuilder::Build() {
    std::shared_ptr<TournamentCloud> tournamentCloud = TournamentCloud::Create(services.account, services.requestFactory);
    // A database still to come reads as no tournament map yet; the getter hands it the cloud once found.
    levelDatabaseGetter = std::make_shared<TournamentLevelDatabaseGetter>(services.levelDatabaseCollection, tournamentCloud);

    TournamentServices model;
    model.uiProvider = services.uiProvider;
    model.tournamentCloud = tournamentCloud;
    model.levelDatabaseGetter = levelDatabaseGetter;
    model.livesManager = services.livesManager;
    model.configGetter = services.configurationGetterFactory->GetConfiguration<TournamentConfig>();
    model.maxLivesStorageString = std::make_shared<VantrelPrefs::SignedPrefString>("", kMaxLivesKey);
    model.inventoryManager = services.inventoryManager;
    model.regenerationAdapter = services.regenerationAdapter;
    model.userSettings = services.userSettings;
    model.playerState = services.playerState;
    model.dialogs = services.dialogs;
    model.gameEvents = services.gameEvents;
    model.analytics = services.analytics;
    // The services struct for the model is moved away here, so whatever the model should carry
    // must be set above this line.
    auto tournament = std::make_shared<Tournament>(std::move(model));

    auto controllerFactory = std::make_shared<TournamentControllerFactory>(services.account, services.mapFacade, services.playFlowFactory,
                                                                           *services.fullScreenManager, *services.flowStack, tournament,
                                                                           tournamentCloud, services.rewardFlow);
    // Making the listener is what registers the map; the object itself stores nothing. The
    // getter's first look-up has already run by now, and a miss there is made good by a later one.
    bundleListener = std::make_shared<MapAssetBundleListener>(*services.levelDatabaseCollection, *services.mapStreamerCollection);
    // Without a popup manager the system is still built, only without the unlock popup.
    if (services.mapPopupManager) services.mapPopupManager->RegisterPopupObject(std::make_shared<TournamentPopup>(tournament, controllerFactory));
    return std::make_shared<TournamentSystem>(tournament, controllerFactory, tournamentCloud);
}

}  // namespace VantrelModules::Tournament

// The ranked tournament as start-up composes it: the client builder of the composer list (the UI
// provider and the tournament lives), the module built by hand over the composed services, and the
// adapters behind the ports that lower libraries declared for it: the events view's tournament,
// cloud and controllers, the main map's tournament button, the life bar's tournament lives, the
// tournament half of the end-level views' level collections, and the cloud's local player.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/map/features/mainmap/MainMapButtonsPorts.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/screens/menus/MenuServices.h"
#include "game/seasonpass/points/SeasonPassLevelAttempts.h"
#include "game/screens/widgets/lives/LifeBar.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "game/store/shop/views/StoreViewServices.h"
#include "game/tournaments/TournamentSystemBuilder.h"
#include "game/tournaments/ranked/cloud/ITournamentAccount.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/ranked/model/ITournament.h"

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace economy {
class IInventoryManager;
}
namespace Fablewick {
class ITournamentLivesRegenerationAdapter;
}
namespace Fablewick::Notifications {
class ILocalNotificationScheduler;
}
namespace VantrelModules::AccountModule {
class IAccountFacade;
}
namespace VantrelModules::TimeTracking {
class ITimeTracker;
}

namespace Fablewick::Tournament {

struct TournamentClientSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Tournament.TournamentClientSystem";
    std::shared_ptr<VantrelModules::Tournament::ITournamentUIProvider> tournamentUIProvider;
    std::shared_ptr<ITournamentLivesRegenerationAdapter> tournamentLivesRegenerationAdapter;
};

// The tournament lives regenerate on the game's timers over the inventory's "TournamentLife".
class TournamentClientSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<TournamentClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Tournament.TournamentClientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // std::invalid_argument without the time tracker or the inventory.
    TournamentClientSystemBuilder(std::shared_ptr<Notifications::ILocalNotificationScheduler> localNotificationScheduler,
                                  std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker,
                                  std::shared_ptr<economy::IInventoryManager> inventoryManager);
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<Notifications::ILocalNotificationScheduler> localNotificationScheduler;
    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker;
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
};

}  // namespace Fablewick::Tournament

namespace Fablewick::Economy {

// The local player of the tournament cloud: the account facade's registered device and cloud user.
class TournamentAccount final : public VantrelModules::Tournament::ITournamentAccount {
public:
    // std::invalid_argument without the facade.
    explicit TournamentAccount(std::shared_ptr<VantrelModules::AccountModule::IAccountFacade> account);
    bool HasValidCloudDevice() override;
    std::string CloudDeviceId() override;
    bool HasValidCloudUser() override;
    VantrelModules::VantrelCloud::Api::CloudUser GetCloudUser() override;

private:
    std::shared_ptr<VantrelModules::AccountModule::IAccountFacade> account_;
};

// The main map's events button: rank locks and the ended-and-joined state of the model, the map
// flow of the controller factory, and the locked view.
class TournamentMapEntry final : public VantrelModules::SagaCore::ITournamentMapEntry {
public:
    // std::invalid_argument without the model, its cloud or the factory.
    TournamentMapEntry(std::shared_ptr<VantrelModules::Tournament::ITournament> tournament,
                       std::shared_ptr<VantrelModules::Tournament::ITournamentControllerFactory> controllers);
    bool IsRankUnlocked(VantrelModules::SagaCore::TournamentRank rank) override;
    bool HasJoinedTournamentEnded() override;
    void PushTournamentMapFlow() override { controllers_->CreateAndPushMapFlow(); }
    void ShowLockedView(VantrelModules::SagaCore::TournamentRank rank) override;

private:
    std::shared_ptr<VantrelModules::Tournament::ITournament> tournament_;
    std::shared_ptr<VantrelModules::Tournament::ITournamentControllerFactory> controllers_;
};

// The season pass's identity of the tournament map: "Tournament", no completed levels kept (a
// tournament's dots are played again and again), the cloud's current tournament id in decimal
// digits ("-1" while the cloud holds no valid state), so a new tournament counts from scratch.
class TournamentMapEntityDataProvider final : public VantrelModules::SeasonPass::IMapEntityDataProvider {
public:
    // std::invalid_argument without the cloud.
    explicit TournamentMapEntityDataProvider(std::shared_ptr<VantrelModules::Tournament::ITournamentCloud> cloud);
    std::string MapType() override;
    bool ShouldStoreAlreadyCompletedLevels() override { return false; }
    std::optional<std::string> GetCurrentGUID() override;

private:
    std::shared_ptr<VantrelModules::Tournament::ITournamentCloud> cloud_;
};

// Shows the locked view of the rank, initialised with the model; nothing without a view manager.
void ShowTournamentLockedView(std::shared_ptr<VantrelModules::Tournament::ITournament> tournament, VantrelModules::Tournament::TournamentRank rank);

// The events view reads the model and its cloud; the two rank enumerations share their values.
class EventsViewTournament final : public menus::ITournament, public menus::ITournamentCloud {
public:
    // std::invalid_argument without the model or its cloud.
    explicit EventsViewTournament(std::shared_ptr<VantrelModules::Tournament::ITournament> tournament);
    bool IsRankUnlocked(menus::TournamentRank rank) const override;
    int LevelRequiredForRank(menus::TournamentRank rank) const override;
    bool HasJoinedCurrentTournament() const override;
    bool HasEnded() const override;
    bool IsResultReady() const override;
    std::string RemainingTimeText() const override { return tournament_->GetTimeRemainingForTournamentAsString(); }
    engine::EventView<> TournamentEndedEvent() override;

private:
    std::shared_ptr<VantrelModules::Tournament::ITournament> tournament_;
};

// The events view's controllers: the map flow of the module's factory, and the locked view over the
// model (the view's own tournament face is only how it asked).
class EventsViewTournamentControllers final : public menus::ITournamentControllerFactory {
public:
    // std::invalid_argument without the model or the factory.
    EventsViewTournamentControllers(std::shared_ptr<VantrelModules::Tournament::ITournament> tournament,
                                    std::shared_ptr<VantrelModules::Tournament::ITournamentControllerFactory> controllers);
    void CreateAndPushMapFlow() override { controllers_->CreateAndPushMapFlow(); }
    void ShowTournamentLockedView(menus::ITournament& tournament, menus::TournamentRank rank) override;

private:
    std::shared_ptr<VantrelModules::Tournament::ITournament> tournament_;
    std::shared_ptr<VantrelModules::Tournament::ITournamentControllerFactory> controllers_;
};

class LifeBarTournament final : public widgets::ITournament {
public:
    // std::invalid_argument without the model.
    explicit LifeBarTournament(std::shared_ptr<VantrelModules::Tournament::ITournament> tournament);
    int Lives() const override { return tournament_->Lives(); }

private:
    std::shared_ptr<VantrelModules::Tournament::ITournament> tournament_;
};

// The store's life bars of the tournament lives: the model's lives and maximum, and the time to
// the next life as the lives' regeneration tells it.
class StoreTournamentLives final : public storeviews::ITournamentLives {
public:
    // std::invalid_argument without either.
    StoreTournamentLives(std::shared_ptr<VantrelModules::Tournament::ITournament> tournament,
                         std::shared_ptr<ITournamentLivesRegenerationAdapter> regeneration);
    int Lives() const override { return tournament_->Lives(); }
    int MaxLives() const override { return tournament_->LifeRegenerationMaxCount(); }
    int SecondsUntilNextLife() const override { return regeneration_->GetSecondsLeftForRegeneration(); }

private:
    std::shared_ptr<VantrelModules::Tournament::ITournament> tournament_;
    std::shared_ptr<ITournamentLivesRegenerationAdapter> regeneration_;
};

// A level of the tournament map's database is a tournament level; the endless challenge's half is
// asked of `endlessChallenge` (none: never one).
class TournamentLevelCollections final : public leveldialogs::ILevelCollections {
public:
    explicit TournamentLevelCollections(std::shared_ptr<leveldialogs::ILevelCollections> endlessChallenge = nullptr)
        : endlessChallenge_(std::move(endlessChallenge)) {}
    bool IsTournamentLevel(const board::LevelSession& session) const override;
    bool IsEndlessChallengeLevel(const board::LevelSession& session) const override {
        return endlessChallenge_ && endlessChallenge_->IsEndlessChallengeLevel(session);
    }

private:
    std::shared_ptr<leveldialogs::ILevelCollections> endlessChallenge_;
};

// What start-up keeps of the module for the run.
struct TournamentBuild {
    std::shared_ptr<VantrelModules::Tournament::TournamentSystem> system;
    std::shared_ptr<VantrelModules::Tournament::TournamentSystemBuilder> builder;
    // The main map's events button; set on the map buttons' services once they are registered.
    std::shared_ptr<TournamentMapEntry> mapEntry;
};

// Builds the module over the composed services and hands it to the screens and ports that read it:
// the tournament screens' services (with `screens` for the rest of what they read), the events
// view, the widgets' tournament lives, the main map's events button (when its services are
// registered and have none), and the end-level views' level collections. Registering the three results in the
// manager repository is the caller's (in the boot's order).
TournamentBuild BuildTournament(VantrelModules::Tournament::TournamentSystemBuilder::Services services,
                                std::shared_ptr<Fablewick::Tournament::TournamentScreenServices> screens);

void RegisterTournamentTypes(core::reflection::Registry& registry);
// The tournament's screens, map objects, ticket views and the game's extensions of them.
void RegisterTournamentComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Economy

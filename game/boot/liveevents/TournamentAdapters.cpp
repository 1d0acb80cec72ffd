#include "game/boot/liveevents/TournamentAdapters.h"

#include <stdexcept>

#include "game/boot/views/UserImageExtensions.h"
#include "game/flow/pause/LoseLiveConsequence.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"

namespace Fablewick::Economy {

namespace T = VantrelModules::Tournament;

namespace {

T::TournamentRank RankOf(menus::TournamentRank rank) { return static_cast<T::TournamentRank>(static_cast<int>(rank)); }

}  // namespace

EventsViewTournament::EventsViewTournament(std::shared_ptr<T::ITournament> tournament) : tournament_(std::move(tournament)) {
    if (!tournament_ || !tournament_->Cloud()) throw std::invalid_argument("EventsViewTournament needs the tournament and its cloud");
}

bool EventsViewTournament::IsRankUnlocked(menus::TournamentRank rank) const { return tournament_->IsTournamentRankUnlocked(RankOf(rank)); }

int EventsViewTournament::LevelRequiredForRank(menus::TournamentRank rank) const { return tournament_->LevelNrRequiredForTournament(RankOf(rank)); }

bool EventsViewTournament::HasJoinedCurrentTournament() const { return tournament_->Cloud()->TournamentJoined(); }

bool EventsViewTournament::HasEnded() const { return tournament_->Cloud()->TournamentEnded(); }

bool EventsViewTournament::IsResultReady() const { return tournament_->Cloud()->IsTournamentResultReady(); }

engine::EventView<> EventsViewTournament::TournamentEndedEvent() { return tournament_->Cloud()->TournamentEndedEvent(); }

LifeBarTournament::LifeBarTournament(std::shared_ptr<T::ITournament> tournament) : tournament_(std::move(tournament)) {
    if (!tournament_) throw std::invalid_argument("LifeBarTournament needs the tournament");
}

StoreTournamentLives::StoreTournamentLives(std::shared_ptr<T::ITournament> tournament,
                                           std::shared_ptr<ITournamentLivesRegenerationAdapter> regeneration)
    : tournament_(std::move(tournament)), regeneration_(std::move(regeneration)) {
    if (!tournament_) throw std::invalid_argument("StoreTournamentLives needs the tournament");
    if (!regeneration_) throw std::invalid_argument("StoreTournamentLives needs the lives' regeneration");
}

bool TournamentLevelCollections::IsTournamentLevel(const board::LevelSession& session) const {
    return VantrelModules::PuzzleCore::LevelPlaying::LoseLiveConsequencePlugin::IsTournamentLevel(session);
}

}  // namespace Fablewick::Economy

// ---- The module's composition

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/boot/economy/LivesAdapters.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "game/boot/glue/ProgressionProviders.h"
#include "game/notifications/LocalNotificationScheduler.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "game/tournaments/map/ShowTournamentView.h"
#include "game/tournaments/map/TournamentMapObjects.h"
#include "game/tournaments/tickets/TicketViews.h"
#include "game/tournaments/views/leaderboard/TournamentLeaderboardView.h"
#include "game/tournaments/views/messages/GameTournamentMessageViews.h"
#include "game/tournaments/views/messages/TournamentMessageViews.h"
#include "game/tournaments/views/select/TournamentGameExtensions.h"
#include "game/tournaments/views/select/TournamentSelectViews.h"
#include "core/bootstrap/ManagerRepository.h"
#include "runtime/config/timers/TimeTracker.h"
#include "services/accounts/Account.h"

namespace Fablewick::Tournament {

TournamentClientSystemBuilder::TournamentClientSystemBuilder(std::shared_ptr<Notifications::ILocalNotificationScheduler> scheduler,
                                                             std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> tracker,
                                                             std::shared_ptr<economy::IInventoryManager> inventory)
    : localNotificationScheduler(std::move(scheduler)), timeTracker(std::move(tracker)), inventoryManager(std::move(inventory)) {
    if (!timeTracker) throw std::invalid_argument("TournamentClientSystemBuilder needs the time tracker");
    if (!inventoryManager) throw std::invalid_argument("TournamentClientSystemBuilder needs the inventory");
}

std::shared_ptr<VantrelModules::Foundation::ISystem> TournamentClientSystemBuilder::Build() {
    auto system = std::make_shared<TournamentClientSystem>();
    system->tournamentUIProvider = std::make_shared<TournamentUI>(localNotificationScheduler);
    system->tournamentLivesRegenerationAdapter =
        std::make_shared<TournamentLivesRegenerationAdapter>(timeTracker, Economy::MakeRegeneratingItemServiceFactory(inventoryManager));
    return system;
}

void TournamentClientSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<VantrelModules::Tournament::ITournamentUIProvider>();
    registry.Class<TournamentUI>("Fablewick.Tournament.TournamentUI").Implements<VantrelModules::Tournament::ITournamentUIProvider>();
    registry.Class<TournamentClientSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("tournamentUIProvider", &TournamentClientSystem::tournamentUIProvider)
        .Field("tournamentLivesRegenerationAdapter", &TournamentClientSystem::tournamentLivesRegenerationAdapter);
    VantrelModules::Foundation::RegisterSystemBuilder<TournamentClientSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Notifications::ILocalNotificationScheduler>, std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker>,
                     std::shared_ptr<economy::IInventoryManager>>();
}

}  // namespace Fablewick::Tournament

namespace Fablewick::Economy {

TournamentAccount::TournamentAccount(std::shared_ptr<VantrelModules::AccountModule::IAccountFacade> account) : account_(std::move(account)) {
    if (!account_) throw std::invalid_argument("TournamentAccount needs the account");
}

bool TournamentAccount::HasValidCloudDevice() { return account_->HasValidCloudDevice(); }

std::string TournamentAccount::CloudDeviceId() { return account_->GetCloudDevice().CloudId; }

bool TournamentAccount::HasValidCloudUser() { return account_->HasValidCloudUser(); }

VantrelModules::VantrelCloud::Api::CloudUser TournamentAccount::GetCloudUser() {
    const auto user = account_->GetFullCloudUser();
    return user ? *user : VantrelModules::VantrelCloud::Api::CloudUser{};
}

TournamentMapEntry::TournamentMapEntry(std::shared_ptr<T::ITournament> tournament, std::shared_ptr<T::ITournamentControllerFactory> controllers)
    : tournament_(std::move(tournament)), controllers_(std::move(controllers)) {
    if (!tournament_ || !tournament_->Cloud() || !controllers_) throw std::invalid_argument("TournamentMapEntry needs the tournament, its cloud and its controllers");
}

bool TournamentMapEntry::IsRankUnlocked(VantrelModules::SagaCore::TournamentRank rank) {
    return tournament_->IsTournamentRankUnlocked(static_cast<T::TournamentRank>(static_cast<int>(rank)));
}

bool TournamentMapEntry::HasJoinedTournamentEnded() {
    const auto cloud = tournament_->Cloud();
    return cloud->TournamentEnded() && cloud->TournamentJoined();
}

void TournamentMapEntry::ShowLockedView(VantrelModules::SagaCore::TournamentRank rank) {
    ShowTournamentLockedView(tournament_, static_cast<T::TournamentRank>(static_cast<int>(rank)));
}

TournamentMapEntityDataProvider::TournamentMapEntityDataProvider(std::shared_ptr<T::ITournamentCloud> cloud)
    : cloud_(std::move(cloud)) {
    if (!cloud_) throw std::invalid_argument("TournamentMapEntityDataProvider needs the tournament cloud");
}

std::string TournamentMapEntityDataProvider::MapType() { return std::string(T::TournamentLevelDatabase::kMapId); }

std::optional<std::string> TournamentMapEntityDataProvider::GetCurrentGUID() { return std::to_string(cloud_->TournamentId()); }

void ShowTournamentLockedView(std::shared_ptr<T::ITournament> tournament, T::TournamentRank rank) {
    auto [state, view] = Fablewick::Tournament::ShowTournamentView<T::TournamentLockedView>();
    if (view) view->Initialize(std::move(tournament), rank);
}

EventsViewTournamentControllers::EventsViewTournamentControllers(std::shared_ptr<T::ITournament> tournament,
                                                                 std::shared_ptr<T::ITournamentControllerFactory> controllers)
    : tournament_(std::move(tournament)), controllers_(std::move(controllers)) {
    if (!tournament_ || !controllers_) throw std::invalid_argument("EventsViewTournamentControllers needs the tournament and its controllers");
}

void EventsViewTournamentControllers::ShowTournamentLockedView(menus::ITournament&, menus::TournamentRank rank) {
    Economy::ShowTournamentLockedView(tournament_, RankOf(rank));
}

TournamentBuild BuildTournament(T::TournamentSystemBuilder::Services services, std::shared_ptr<Fablewick::Tournament::TournamentScreenServices> screens) {
    TournamentBuild built;
    const auto inventory = services.inventoryManager;
    const auto account = services.account;
    built.builder = std::make_shared<T::TournamentSystemBuilder>(std::move(services));
    built.system = built.builder->Build();
    const std::shared_ptr<T::ITournament> tournament = built.system->tournament;

    if (!screens) screens = std::make_shared<Fablewick::Tournament::TournamentScreenServices>();
    screens->tournament = tournament;
    if (!screens->setup) screens->setup = T::TournamentSetup::Instance();
    if (!screens->inventory) screens->inventory = inventory;
    if (!screens->account) screens->account = account;
    if (!screens->userImages) screens->userImages = std::make_shared<Code::Map::UserImagesPort<Fablewick::Tournament::ITournamentUserImages>>();
    Fablewick::Tournament::TournamentScreenServices::Set(screens);

    auto events = std::make_shared<EventsViewTournament>(tournament);
    menus::MenuServices::Current().tournament = events;
    menus::MenuServices::Current().tournamentCloud = events;
    menus::MenuServices::Current().tournamentControllers = std::make_shared<EventsViewTournamentControllers>(tournament, built.system->controllerFactory);
    widgets::WidgetServices::Current().tournament = std::make_shared<LifeBarTournament>(tournament);
    built.mapEntry = std::make_shared<TournamentMapEntry>(tournament, built.system->controllerFactory);
    if (auto buttons = VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapButtonsServices>(); buttons && !buttons->tournament)
        buttons->tournament = built.mapEntry;
    auto endLevel = std::make_shared<leveldialogs::EndLevelServices>(leveldialogs::EndLevelServices::Current());
    endLevel->collections = std::make_shared<TournamentLevelCollections>(endLevel->collections);
    leveldialogs::EndLevelServices::Set(std::move(endLevel));
    return built;
}

void RegisterTournamentTypes(core::reflection::Registry& registry) {
    Fablewick::Tournament::TournamentClientSystemBuilder::Describe(registry);
    registry.Interface<T::ITournament>();
    registry.Interface<T::ITournamentCloud>();
    registry.Interface<T::ITournamentControllerFactory>();
}

void RegisterTournamentComponents(engine::ComponentRegistry& registry) {
    T::RegisterTournamentSelectViews(registry);
    T::RegisterTournamentMessageViews(registry);
    Fablewick::Tournament::RegisterGameTournamentMessageViews(registry);
    T::RegisterTournamentLeaderboardView(registry);
    Fablewick::Tournament::RegisterTournamentMapObjects(registry);
    Fablewick::Tournament::RegisterTicketViews(registry);
    Fablewick::Tournament::RegisterTournamentGameExtensions(registry);
}

}  // namespace Fablewick::Economy

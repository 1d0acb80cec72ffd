/*
 * Joins the main progression, the level analytics and the tournament lives to services held
 * elsewhere. The progression provider keeps no state of its own: it fetches the settings store or
 * the event bus at the moment of a call, and changing a value and saving it are separate calls.
 * The analytics provider and the lives adapter hold what they are given, and the adapter makes its
 * service only in Initialize.
 */
#include "game/boot/glue/ProgressionProviders.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/board/tutorial/GameEventType.h"
#include "services/sync/settings/UserSettingsManager.h"

#include <stdexcept>

namespace Fablewick {

namespace {

using VantrelModules::Foundation::ManagerRepository;
namespace MainLevels = VantrelModules::PuzzleGame::MainLevels;

// Looked up at each use, so the provider itself can be made before the store; the store has to
// exist by the first read or write.
Vantrel::UserSettingsManager& Store() {
    Vantrel::UserSettingsManager* store = Vantrel::UserSettingsManager::Instance();
    if (!store) throw std::logic_error("The main progression's data needs the user-settings store");
    return *store;
}

}  // namespace

std::shared_ptr<MainLevels::MainProgressionPersistableState> MainProgressionProvider::GetPersistableState() {
    return Store().GetSettings<MainLevels::MainProgressionPersistableState>();
}

void MainProgressionProvider::HandleDeveloperCheated() {
    // Without a bus the cheat goes unreported and nothing is thrown.
    if (auto bus = ManagerRepository::TryGet<board::GameEventBus>()) bus->Emit(board::GameEventType::DeveloperCheated);
}

void MainProgressionProvider::SetPublicFarthestLevelId(int farthestLevelId) {
    // Sets the field and does not save; the value goes in as given, with no conversion between id
    // and index.
    Store().GetSettings<MainLevels::MainProgressionPublicState>()->LatestUnlockedIndex = farthestLevelId;
}

void MainProgressionProvider::SaveUserSettings() { Store().SaveLocalSettings(); }

std::string MainProgressionProvider::GetPersistedKeyForLevelProxy(const levels::LevelProxy& levelProxy) {
    return MainLevels::PersistedLevelKey(levelProxy);
}

MainProgressionForAnalyticsProvider::MainProgressionForAnalyticsProvider(std::shared_ptr<MainLevels::IMainProgression> mainProgression)
    : mainProgression(std::move(mainProgression)) {
    // The member has to be named through this: the bare name means the parameter, already emptied
    // by the move, and testing that would throw for a valid progression too.
    if (!this->mainProgression) throw std::invalid_argument("MainProgressionForAnalyticsProvider needs the main progression");
}

TournamentLivesRegenerationAdapter::TournamentLivesRegenerationAdapter(std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker,
                                                                       RegeneratingItemServiceFactory regeneratingItemServiceFactory)
    : timeTracker(std::move(timeTracker)), makeService(std::move(regeneratingItemServiceFactory)) {
    // Checked here because Initialize calls the factory without a test.
    if (!makeService) throw std::invalid_argument("TournamentLivesRegenerationAdapter needs a regenerating-item service factory");
}

void TournamentLivesRegenerationAdapter::Initialize(int maxLivesCount, int regenerationTime) {
    // The tracker is passed as a kept member, so Initialize can run again. The new service is made
    // before the assignment destroys the old one, so a factory that throws leaves the old one in
    // place.
    regeneratingItemService = makeService(timeTracker, kItem, maxLivesCount, regenerationTime);
    // The factory may return null; the adapter then goes on as if not initialized.
    if (regeneratingItemService) regeneratingItemService->StartOrStopTimestampsAsNeeded();
}

void TournamentLivesRegenerationAdapter::ChangeMaxLives(int newMaxLivesCount) {
    if (regeneratingItemService) regeneratingItemService->ChangeMaxItems(newMaxLivesCount);
}

int TournamentLivesRegenerationAdapter::GetSecondsLeftForRegeneration() {
    return regeneratingItemService ? regeneratingItemService->GetSecondsLeftForRegeneration() : 0;
}

void DescribeProgressionProviders(core::reflection::Registry& registry) {
    registry.Interface<ITournamentLivesRegenerationAdapter>();
    // The constructor entry is for this class alone; the two below take constructor arguments and
    // are entered without one.
    registry.Class<MainProgressionProvider>().Implements<MainLevels::IMainProgressionDataProvider>().Constructor<>();
    registry.Class<MainProgressionForAnalyticsProvider>().Implements<VantrelModules::PuzzleCore::LevelPlaying::IMainProgressionForAnalytics>();
    registry.Class<TournamentLivesRegenerationAdapter>().Implements<ITournamentLivesRegenerationAdapter>();
}

}  // namespace Fablewick

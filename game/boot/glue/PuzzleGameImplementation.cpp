/*
 * Serves player state, level unlocks, saves and sync points through small objects built together.
 * Reads and saves look up their manager during the call, so one registered later is found by the
 * next call. Event subscriptions are made once, in constructors, so the event bus and the view
 * manager must exist by then. From there a source's callback raises the provider's own event,
 * which is the one the modules listen to.
 */
#include "game/boot/glue/PuzzleGameImplementation.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/boot/dialogs/DialogViewProvider.h"
#include "game/boot/glue/GluePorts.h"
#include "game/store/iap/store/PersistableState.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "services/device/bridges/ActivityManager.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/sync/settings/IUserSettings.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace Fablewick {

namespace {

using VantrelModules::Foundation::ManagerRepository;
using VantrelModules::PuzzleGame::MainLevels::IMainProgression;

// Built on first use and then shared, so it does not depend on the order in which static objects
// of different files are initialized.
const levels::MapIdentifier& MainMap() {
    static const levels::MapIdentifier main("Main");
    return main;
}

}  // namespace

// Making the level flow and the sync points already subscribes them, so the point at which this
// constructor runs decides which sources are found.
PuzzleGameImplementation::PuzzleGameImplementation()
    : playerState_(std::make_shared<PlayerStateProvider>()),
      dialogViews_(std::make_shared<DialogViewProvider>()),
      levelFlow_(std::make_shared<LevelFlowProvider>()),
      userSettings_(std::make_shared<UserSettingsProvider>()),
      syncPoints_(std::make_shared<SyncPointsProvider>()) {}

int PuzzleGameImplementation::PlayerStateProvider::FarthestUnlockedLevelIndex() const {
    auto progression = ManagerRepository::TryGet<IMainProgression>();
    return progression ? progression->GetFarthestUnlockedLevelIndex() : 0;
}

int PuzzleGameImplementation::PlayerStateProvider::FarthestUnlockedLevelHumanNumber() const {
    auto progression = ManagerRepository::TryGet<IMainProgression>();
    return progression ? progression->GetFarthestUnlockedLevelHumanNumber() : 0;
}

bool PuzzleGameImplementation::PlayerStateProvider::IsPayingUser() const {
    auto settings = ManagerRepository::TryGet<Vantrel::IUserSettings>();
    // Either the settings or the purchase section may be missing; both cases end as a null
    // pointer, which the return line turns into false.
    auto purchases = settings ? settings->GetSettings<VantrelModules::InAppPurchase::Data::PersistableState>() : nullptr;
    return purchases && purchases->IsPayingUser;
}

bool PuzzleGameImplementation::PlayerStateProvider::IsVIP() const {
    auto vip = ManagerRepository::TryGet<IVipManager>();
    return vip && vip->UserIsVip();
}

int PuzzleGameImplementation::PlayerStateProvider::Lives() const {
    auto inventory = ManagerRepository::TryGet<economy::IInventoryManager>();
    return inventory ? inventory->Lives() : 0;
}

PuzzleGameImplementation::LevelFlowProvider::LevelFlowProvider() {
    auto bus = ManagerRepository::TryGet<board::GameEventBus>();
    // There is no later retry: without a bus now, this provider stays usable but never raises an
    // unlock.
    if (!bus) return;
    // The subscription goes with this provider, so either may be gone first.
    gameEvents = bus->Subscribe([this](const board::GameEvent& event) {
        // Repeat completions and other game events stop here, before the context is read as a
        // level.
        if (event.type != board::GameEventType::MainLevelCompletedFirstTime) return;
        // The emitter promises the completed level's proxy; anything else, or a level of another
        // map, is no main-level unlock.
        const auto* proxy = event.ContextAs<levels::LevelProxy>();
        // The null test has to come before the map is read. A first completion on a map other than
        // "Main" also ends here, with no unlock raised.
        if (!proxy || proxy->MapId() != MainMap()) return;
        // A copy: a handler may change what the event's object refers to.
        const levels::LevelProxy unlocked = *proxy;
        // Handlers receive the completed level, not the one after it. The reference is to a local
        // copy, so a handler that needs the level later has to copy it.
        levelUnlocked.Invoke(unlocked);
    });
}

void PuzzleGameImplementation::UserSettingsProvider::SaveLocal() {
    if (auto settings = ManagerRepository::TryGet<Vantrel::IUserSettings>()) settings->SaveLocalSettings();
}

void PuzzleGameImplementation::UserSettingsProvider::SaveLocalAndSyncCloud() {
    // The two steps are independent: when the settings are missing, the cloud run is still
    // requested.
    SaveLocal();
    if (auto handler = ManagerRepository::TryGet<ICloudSynchronizationHandler>()) handler->SynchronizeCloud();
}

PuzzleGameImplementation::SyncPointsProvider::SyncPointsProvider() {
    // Both callbacks capture this, so their handles are kept as members. They are declared after
    // the two events and are therefore destroyed before them.
    activityResumed = VantrelModules::DeviceUtils::ActivityManager::onResumeEvent().Subscribe([this] { InvokeForegroundEvent(); });
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance())
        fadedToBlack = manager->OnFadedToBlack().Subscribe([this] { InvokeFadeEvent(); });
}

void PuzzleGameImplementation::SyncPointsProvider::InvokeForegroundEvent() {
    // With no listeners the event is not invoked at all.
    if (!onApplicationWillEnterForeground.empty()) onApplicationWillEnterForeground.Invoke();
}

void PuzzleGameImplementation::SyncPointsProvider::InvokeFadeEvent() {
    if (!onFadedToBlack.empty()) onFadedToBlack.Invoke();
}

}  // namespace Fablewick

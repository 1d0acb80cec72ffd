/*
 * Welcomes back a player who has been away from the map long enough, grants the gift, and then
 * either opens the gate the player stands before or marks the farthest unlocked level as the
 * reengagement level. The popup decides and runs the views, the manager changes the saved state,
 * and the provider reaches the inventory, gates, settings and map. Manager and popup read the
 * state through one shared settings getter. A pending level ends when its first completion travels
 * from the provider's event to the manager, which resets the state to idle.
 */
#include "game/map/features/reengagement/ReengagementRewardManager.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/features/reengagement/ReengagementLevelCompletions.h"
#include "game/progression/gates/IGateManager.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/settings/SettingsRegistry.h"

namespace VantrelModules::PuzzleGame::ReengagementRewards {

using runtime::util::DateTime;

namespace {

// Turns a missing service into an exception at construction instead of a null access later. A
// popup built without views, for example, throws "ReengagementRewardPopup needs the views".
template <class T>
void Require(const std::shared_ptr<T>& service, const char* what, const char* owner) {
    if (!service) throw std::invalid_argument(std::string(owner) + " needs " + what);
}

}  // namespace

// --- manager

ReengagementRewardManager::ReengagementRewardManager(std::shared_ptr<MainLevels::IMainProgression> mainProgression,
                                                     std::shared_ptr<IReengagementDataProvider> dataProvider,
                                                     std::shared_ptr<StateGetter> userSettingsGetter)
    : mainProgression(std::move(mainProgression)), dataProvider(std::move(dataProvider)), userSettingsGetter(std::move(userSettingsGetter)) {
    // The checks go through this-> because the parameters hide the members of the same name and
    // are empty after the moves.
    Require(this->mainProgression, "the main progression", "ReengagementRewardManager");
    Require(this->dataProvider, "a data provider", "ReengagementRewardManager");
    Require(this->userSettingsGetter, "the settings getter", "ReengagementRewardManager");
    // Subscribing comes last, after the provider is known to exist and the services that
    // LevelCompleted uses are in place.
    levelCompleted = this->dataProvider->OnLevelComplete().Subscribe([this](int levelIndex) { LevelCompleted(levelIndex); });
}

// Never returns null: when the getter has nothing, a fresh idle object stands in, so a reader sees
// level -1 and no welcome.
std::shared_ptr<PersistableState> ReengagementRewardManager::State() {
    auto state = userSettingsGetter->Get();
    return state ? state : std::make_shared<PersistableState>();
}

// The coroutine receives a shared pointer to the manager, which keeps it alive while suspended.
// The manager must therefore be owned by a shared_ptr, as BuildSystem arranges; otherwise
// shared_from_this throws.
Fibers::Coroutine ReengagementRewardManager::HandlePlayerOnGate() { return OpenGate(shared_from_this()); }

Fibers::Coroutine ReengagementRewardManager::OpenGate(std::shared_ptr<ReengagementRewardManager> self) {
    auto unlock = self->dataProvider->UnlockCurrentGate();
    co_yield std::move(unlock);
    // Runs only after the gate has been opened and the walk is over. This path never sets
    // IsPopupShown; returning the date to 2000-01-01 is what keeps the next check from welcoming
    // again.
    self->dataProvider->Reset();
    self->dataProvider->Save();
}

void ReengagementRewardManager::HandlePlayerOnNormalLevel() {
    auto state = State();
    // Both fields are set before the event is raised, so a listener that asks IsActiveOnLevel
    // already gets the new level. IsPopupShown then blocks further welcomes until the level is
    // completed and the state reset.
    state->LevelIndex = mainProgression->GetFarthestUnlockedLevelIndex();
    state->IsPopupShown = true;
    onReengagementActivated.Invoke();
    dataProvider->Save();
}

bool ReengagementRewardManager::IsActiveOnLevel(int levelIndex) { return State()->LevelIndex == levelIndex; }

void ReengagementRewardManager::UpdateState() {
    State()->LastDateVisitedMap = DateTime::UtcNow();
    dataProvider->Save();
}

void ReengagementRewardManager::LevelCompleted(int levelIndex) {
    // No pending level is -1, which no completed level has.
    if (levelIndex != State()->LevelIndex) return;
    // After the reset the date is the "no visit" mark again, so the next map check only records a
    // visit and a new absence is measured from there.
    dataProvider->Reset();
    dataProvider->Save();
}

// --- popup

ReengagementRewardPopup::ReengagementRewardPopup(std::shared_ptr<IReengagementRewardManager> manager,
                                                 std::shared_ptr<IReengagementDataProvider> dataProvider,
                                                 std::shared_ptr<IReengagementViews> uiViewManager,
                                                 std::shared_ptr<StateGetter> userSettingsGetter, std::shared_ptr<ConfigGetter> configGetter)
    : manager(std::move(manager)), dataProvider(std::move(dataProvider)), uiViewManager(std::move(uiViewManager)),
      userSettingsGetter(std::move(userSettingsGetter)), configGetter(std::move(configGetter)) {
    Require(this->manager, "the manager", "ReengagementRewardPopup");
    Require(this->dataProvider, "a data provider", "ReengagementRewardPopup");
    Require(this->uiViewManager, "the views", "ReengagementRewardPopup");
    Require(this->userSettingsGetter, "the settings getter", "ReengagementRewardPopup");
    Require(this->configGetter, "the configuration getter", "ReengagementRewardPopup");
}

void ReengagementRewardPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    if (ShouldShow()) popupFlow.AddPopup(ShowPopup());
}

// Has a side effect: unless a welcome is already pending, asking also records the current visit
// and saves. Call it once per map visit, since a second call would measure the absence from the
// first.
bool ReengagementRewardPopup::ShouldShow() {
    auto state = userSettingsGetter->Get();
    if (!state || state->IsPopupShown) return false;
    // Copied before UpdateState, which overwrites the stored date with the present time; read
    // afterwards, the absence would always be about zero.
    const DateTime remembered = state->LastDateVisitedMap;
    manager->UpdateState();
    // A first visit, or the first one after a reset, has no earlier date to measure from, so it is
    // recorded and nothing is shown.
    if (remembered.Ticks() == PersistableState::DefaultTime().Ticks()) return false;
    // Without its section the module stays quiet rather than welcoming at every visit.
    const auto config = configGetter->Get();
    if (!config) return false;
    // TotalDays keeps the fraction. With 3 days required, an absence of 2 days and 23 hours gives
    // about 2.96 and fails, while exactly 72 hours passes.
    return (DateTime::UtcNow() - remembered).TotalDays() >= config->DaysAwayRequired;
}

Fibers::Coroutine ReengagementRewardPopup::ShowPopup() { return Welcome(shared_from_this()); }

// Holds the popup by shared pointer for the whole welcome, across both views and the gate's
// opening.
Fibers::Coroutine ReengagementRewardPopup::Welcome(std::shared_ptr<ReengagementRewardPopup> self) {
    const auto config = self->configGetter->Get();
    // The gift is granted before a view is shown, so it does not depend on the view closing. The
    // configuration is fetched again here, and if it is gone by now the list is empty and the
    // welcome goes on without items.
    self->dataProvider->ClaimReward(config ? config->Items : std::vector<game::ItemAmount>{});
    // The gate is looked up when the welcome runs, not when it was queued, so the branch follows
    // the player's position at that moment.
    const levels::LevelProxy gate = self->dataProvider->GetCurrentGate();
    if (gate.IsValid()) {
        self->dataProvider->UpdateGate(gate.Index());
        auto welcome = self->HandlePlayerOnGate();
        co_yield std::move(welcome);
    } else {
        auto welcome = self->HandlePlayerOnNormalLevel();
        co_yield std::move(welcome);
    }
}

Fibers::Coroutine ReengagementRewardPopup::HandlePlayerOnGate() { return GateWelcome(shared_from_this()); }
Fibers::Coroutine ReengagementRewardPopup::HandlePlayerOnNormalLevel() { return LevelWelcome(shared_from_this()); }

Fibers::Coroutine ReengagementRewardPopup::GateWelcome(std::shared_ptr<ReengagementRewardPopup> self) {
    // The view has to close before the gate opens, so the avatar's walk is not started behind it.
    auto view = self->uiViewManager->ShowAndWait(std::string(kGateViewName));
    co_yield std::move(view);
    auto openGate = self->manager->HandlePlayerOnGate();
    co_yield std::move(openGate);
}

Fibers::Coroutine ReengagementRewardPopup::LevelWelcome(std::shared_ptr<ReengagementRewardPopup> self) {
    auto view = self->uiViewManager->ShowAndWait(std::string(kLevelViewName));
    co_yield std::move(view);
    // The level becomes active only once the view has closed, and listeners of
    // OnReengagementActivated are told at that point.
    self->manager->HandlePlayerOnNormalLevel();
}

// --- provider

ReengagementRewardProvider::ReengagementRewardProvider(std::shared_ptr<IReengagementInventory> inventoryManager,
                                                       std::shared_ptr<Gates::IGateManager> gateManager,
                                                       std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                                       std::shared_ptr<IMainLevelCompletions> gameEventManager,
                                                       std::shared_ptr<screens::IFlowStack> flowStack)
    : inventoryManager(std::move(inventoryManager)), gateManager(std::move(gateManager)), userSettings(std::move(userSettings)),
      flowStack(std::move(flowStack)), levelCompletions(std::move(gameEventManager)) {
    Require(this->inventoryManager, "the inventory", "ReengagementRewardProvider");
    Require(this->gateManager, "the gate manager", "ReengagementRewardProvider");
    Require(this->userSettings, "the settings store", "ReengagementRewardProvider");
    Require(this->flowStack, "the flow stack", "ReengagementRewardProvider");
    // The source of completions is optional, unlike the four services above; without it the
    // provider still works but never raises OnLevelComplete. The event passes on the level's index
    // alone.
    if (levelCompletions)
        completions = levelCompletions->MainLevelCompletedFirstTime().Subscribe(
            [this](const levels::LevelProxy& level) { onLevelComplete.Invoke(level.Index()); });
}

void ReengagementRewardProvider::Save() { userSettings->SaveLocalSettings(); }

void ReengagementRewardProvider::Reset() {
    // The reset goes through the settings store rather than a state object, so code that needs the
    // state afterwards should ask its getter again.
    userSettings->ResetSettings<PersistableState>();
    userSettings->SaveLocalSettings();
}

void ReengagementRewardProvider::ClaimReward(const std::vector<game::ItemAmount>& items) {
    // An empty list adds nothing. Items are added one by one in list order under the same source
    // name, so an item listed twice is added twice.
    for (const game::ItemAmount& item : items)
        inventoryManager->Add(item.ItemId, item.Amount, std::string(ReengagementRewardPopup::kRewardSource));
}

Fibers::Coroutine ReengagementRewardProvider::UnlockCurrentGate() { return OpenGateAndWalk(shared_from_this()); }

Fibers::Coroutine ReengagementRewardProvider::OpenGateAndWalk(std::shared_ptr<ReengagementRewardProvider> self) {
    // Unlocking comes first because it gives the avatar progress to animate, and it happens even
    // when no main map is on the flow stack. In that case the coroutine ends here without a walk
    // or a refresh.
    self->gateManager->UnlockGate();
    const auto mainMap = self->flowStack->Find<SagaCore::MainMapFlow>();
    if (!mainMap) co_return;
    SagaCore::MapContentController& content = mainMap->GetMapContentController();
    auto walk = content.Avatars().AnimateProgressIfAny();
    co_yield std::move(walk);
    // Waits for the walk to finish, so the map content is not refreshed in the middle of the
    // animation.
    content.Refresh();
}

// The index is ignored: the gate manager works out for itself which gate to update.
void ReengagementRewardProvider::UpdateGate(int) { gateManager->UpdateGate(); }

levels::LevelProxy ReengagementRewardProvider::GetCurrentGate() { return gateManager->GetCurrentGate(); }

// --- builders and registration

ReengagementRewardSystemBuilder::ReengagementRewardSystemBuilder(
    std::shared_ptr<MainLevels::IMainProgression> mainProgression, std::shared_ptr<IReengagementDataProvider> dataProvider,
    std::shared_ptr<placements::IMapPopupManager> mapPopupManager, std::shared_ptr<IReengagementViews> viewManager,
    std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetterFactory,
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory)
    : mainProgression(std::move(mainProgression)), dataProvider(std::move(dataProvider)), mapPopupManager(std::move(mapPopupManager)),
      viewManager(std::move(viewManager)), userSettingsGetterFactory(std::move(userSettingsGetterFactory)),
      configurationGetterFactory(std::move(configurationGetterFactory)) {}

// Checks only what it uses directly; the constructors of the manager and the popup check the rest.
// Registration comes after both are built, so a missing service throws before the popup manager
// has been touched.
std::shared_ptr<ReengagementRewardSystem> ReengagementRewardSystemBuilder::BuildSystem() {
    Require(mapPopupManager, "the map popup manager", "ReengagementRewardSystemBuilder");
    Require(userSettingsGetterFactory, "the settings getter factory", "ReengagementRewardSystemBuilder");
    Require(configurationGetterFactory, "the configuration getter factory", "ReengagementRewardSystemBuilder");
    // One getter serves both objects, so the popup's checks and the manager's changes concern the
    // same settings object.
    auto settingsGetter = userSettingsGetterFactory->GetUserSettings<PersistableState>();
    auto configGetter = configurationGetterFactory->GetConfiguration<Config>();
    auto manager = std::make_shared<ReengagementRewardManager>(mainProgression, dataProvider, settingsGetter);
    auto popup = std::make_shared<ReengagementRewardPopup>(manager, dataProvider, viewManager, settingsGetter, configGetter);
    mapPopupManager->RegisterPopupObject(popup);
    auto system = std::make_shared<ReengagementRewardSystem>();
    // The system exposes the manager only. The popup is handed over through its registration and
    // holds its own shared pointer to the manager.
    system->reengagementRewardManager = std::move(manager);
    return system;
}

std::shared_ptr<ReengagementRewardProviderSystem> ReengagementRewardProviderSystemBuilder::BuildSystem() {
    // Adapts the game event bus to the completions port. A null bus is accepted and gives an
    // adapter that never raises its event, so the provider is still built.
    auto completions = std::make_shared<BusLevelCompletions>(gameEventManager);
    auto system = std::make_shared<ReengagementRewardProviderSystem>();
    system->reengagementDataProvider =
        std::make_shared<ReengagementRewardProvider>(inventoryManager, gateManager, userSettings, std::move(completions), flowStack);
    return system;
}

// Puts this class's own codec in the settings registry, so that the state is read and written with
// the short keys of Descriptor.
void RegisterReengagementSettings(Vantrel::SettingsRegistry& settings) { settings.Replace(PersistableState::Descriptor()); }

void RegisterReengagementTypes(core::reflection::Registry& registry) {
    Config::Describe(registry);
    registry.Interface<IReengagementInventory>();
    registry.Interface<IReengagementDataProvider>();
    registry.Interface<IReengagementViews>();
    registry.Interface<IReengagementRewardManager>();
    registry.Class<ReengagementRewardProvider>().Implements<IReengagementDataProvider>();
    registry.Class<ReengagementRewardManager>().Implements<IReengagementRewardManager>();
    registry.Class<ReengagementRewardProviderSystem>()
        .Implements<Foundation::ISystem>()
        .Field("reengagementDataProvider", &ReengagementRewardProviderSystem::reengagementDataProvider);
    Foundation::RegisterSystemBuilder<ReengagementRewardProviderSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IReengagementInventory>, std::shared_ptr<Gates::IGateManager>, std::shared_ptr<Vantrel::IUserSettings>,
                     std::shared_ptr<board::GameEventBus>, std::shared_ptr<screens::IFlowStack>>();
    registry.Class<ReengagementRewardSystem>()
        .Implements<Foundation::ISystem>()
        .Field("reengagementRewardManager", &ReengagementRewardSystem::reengagementRewardManager);
    // The types under Constructor repeat the builder's parameters in the same order, so a change
    // to that constructor must be made here too.
    Foundation::RegisterSystemBuilder<ReengagementRewardSystemBuilder>(registry)
        .Constructor<std::shared_ptr<MainLevels::IMainProgression>, std::shared_ptr<IReengagementDataProvider>,
                     std::shared_ptr<placements::IMapPopupManager>, std::shared_ptr<IReengagementViews>,
                     std::shared_ptr<Vantrel::IUserSettingsGetterFactory>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>>();
}

}  // namespace VantrelModules::PuzzleGame::ReengagementRewards

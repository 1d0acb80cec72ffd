/*
 * Assembles the booster services into one system and holds the adapters it needs. Build checks its
 * inputs, gathers the booster assets and makes a single BoostersForSaga, which the system exposes
 * under two fields and which the start view's adapter also asks. The suggester factory is given
 * the inventory and a view adapter whose Show runs as a coroutine and hands its answer back
 * through a result object. Describe makes these types and the builder's constructor known to the
 * registry.
 */
#include "game/inventory/boosters/BoostersForSagaSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/powers/boosters/BoosterItems.h"
#include "game/presentation/views/BoosterViews.h"
#include "game/progression/board/SessionProgression.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <stdexcept>

namespace VantrelModules::Inventory {

namespace LevelPlaying = PuzzleCore::LevelPlaying;

StartViewBoosters::StartViewBoosters(std::shared_ptr<BoostersForSaga> boosters) : boosters_(std::move(boosters)) {
    if (!boosters_) throw std::invalid_argument("StartViewBoosters needs the boosters for saga");
}

// The returned id is the one asked for, while the unlock level, shop item and icon come from the
// asset; an id that is not a booster gives nothing.
std::optional<LevelPlaying::StartBoosterMetaData> StartViewBoosters::GetBoosterMetaData(const std::string& id) const {
    const auto meta = boosters_->GetBoosterMetaData(id);
    if (!meta) return std::nullopt;
    return LevelPlaying::StartBoosterMetaData{id, meta->unlockAtLevelIndex, meta->preGameShopItemIdentifier, meta->iconSpriteName};
}

Fibers::Coroutine SuggestionViewOnManager::Show(std::any levelSession, std::vector<std::string> boosters,
                                                Fibers::EnumeratorResult<std::optional<std::vector<std::string>>> used) {
    // Looked up at each showing, as Build creates this object without a manager; one passed to the
    // constructor takes precedence over the run's.
    OmbrelUI::IUIViewManager* manager = manager_ ? manager_ : OmbrelUI::UIViewManager::Instance();
    // Returning before `used` is set is what makes the caller see a dismissal.
    if (!manager) co_return;
    std::shared_ptr<OmbrelUI::UIViewState> state =
        manager->ShowView<leveldialogs::BoosterSuggestionView>(OmbrelUI::ViewParameters{std::move(levelSession), std::move(boosters)});
    if (!state) co_return;
    // The closing result is read only after this wait. The coroutine's own shared pointer keeps
    // the state alive until then.
    co_yield state->WaitForClose();
    // The list itself means the player took the boosters; 0 or nothing is a dismissal.
    if (const auto* list = std::any_cast<std::vector<std::string>>(&state->ClosingResult())) used.Set(*list);
}

BoosterList BoosterAssetsOf(const std::shared_ptr<economy::IInventoryManager>& inventory) {
    BoosterList boosters;
    // The cast also fails for a null inventory, which then skips the loop below and gives an empty
    // list.
    if (const auto manager = std::dynamic_pointer_cast<InventoryManager>(inventory)) {
        for (const auto& meta : manager->GetAllMetaDataOf<BoosterMetaData>()) boosters.push_back(meta);
        return boosters;
    }
    // Another inventory (a program's own) answers by id: the game's boosters that have an asset.
    if (inventory)
        for (const powers::BoosterItem& item : powers::BoosterItems())
            if (auto meta = std::dynamic_pointer_cast<const BoosterMetaData>(inventory->GetMetaData(std::string(item.id)))) boosters.push_back(meta);
    return boosters;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> BoostersForSagaSystemBuilder::Build() {
    // Checked before anything is made: BoosterAssetsOf accepts a null inventory, so a missing one
    // would otherwise pass as a game without boosters.
    if (!inventory_ || !userSettingsGetterFactory_ || !userSettings_ || !mainProgression_)
        throw std::invalid_argument("BoostersForSagaSystemBuilder needs the inventory, the user settings getters, the user settings and the main progression");
    BoostersForSaga::Services services;
    services.inventory = inventory_;
    // Read once: the assets do not change during a run.
    services.boosters = [boosters = BoosterAssetsOf(inventory_)] { return boosters; };
    services.state = userSettingsGetterFactory_->GetUserSettings<BoosterManagerPersistableState>();
    services.userSettings = userSettings_;
    // The unlocks ask for the farthest level through the board's progression interface, so the
    // main progression is wrapped to fit it.
    services.mainProgression = std::make_shared<PuzzleGame::MainLevels::SessionProgression>(mainProgression_);
    auto boosters = std::make_shared<BoostersForSaga>(std::move(services));
    auto system = std::make_shared<BoostersForSagaSystem>();
    // Both fields share one object: this one keeps the concrete type for the wider queries, the
    // next shows only the board's interface.
    system->boosters = boosters;
    system->boostersForSaga = boosters;
    system->boosterSuggesterFactory = std::make_shared<BoosterSuggesterFactory>(inventory_, std::make_shared<SuggestionViewOnManager>());
    system->startViewBoosters = std::make_shared<StartViewBoosters>(boosters);
    return system;
}

void BoostersForSagaSystemBuilder::Describe(core::reflection::Registry& registry) {
    DescribeBoosterUnlockTypes(registry);
    registry.Class<BoostersForSaga>().Implements<board::IBoostersForSaga>();
    registry.Class<BoosterSuggesterFactory>().Implements<LevelPlaying::IBoosterSuggesterFactory>();
    registry.Class<StartViewBoosters>().Implements<LevelPlaying::IStartViewBoosters>();
    registry.Class<BoostersForSagaSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("boostersForSaga", &BoostersForSagaSystem::boostersForSaga)
        .Field("boosterSuggesterFactory", &BoostersForSagaSystem::boosterSuggesterFactory)
        .Field("startViewBoosters", &BoostersForSagaSystem::startViewBoosters)
        .Field("boosters", &BoostersForSagaSystem::boosters);
    // The type list must match the builder's constructor in order and type, as the registry
    // creates the builder through it.
    VantrelModules::Foundation::RegisterSystemBuilder<BoostersForSagaSystemBuilder>(registry)
        .Constructor<std::shared_ptr<economy::IInventoryManager>, std::shared_ptr<Vantrel::IUserSettingsGetterFactory>,
                     std::shared_ptr<Vantrel::IUserSettings>, std::shared_ptr<PuzzleGame::MainLevels::IMainProgression>>();
}

}  // namespace VantrelModules::Inventory

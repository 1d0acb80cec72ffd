#include "game/inventory/BoostersForSagaSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/powers/boosters/BoosterItems.h"

namespace VantrelModules::Inventory {

namespace LevelPlaying = PuzzleCore::LevelPlaying;

bool NoBoosterUnlocks::IsInventoryItemABooster(const board::InventoryItem& item) const { return powers::FindBoosterItem(item) != nullptr; }

namespace {
class IdleSuggester final : public LevelPlaying::IBoosterSuggester {};
}  // namespace

std::shared_ptr<LevelPlaying::IBoosterSuggester> NoBoosterSuggestions::Create(
    std::shared_ptr<LevelPlaying::IPlayFlowEvents>, std::shared_ptr<LevelPlaying::IPreGameBoosters>,
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<LevelPlaying::BoosterConfig>>) {
    return std::make_shared<IdleSuggester>();
}

std::shared_ptr<VantrelModules::Foundation::ISystem> BoostersForSagaSystemBuilder::Build() {
    auto system = std::make_shared<BoostersForSagaSystem>();
    system->boostersForSaga = std::make_shared<NoBoosterUnlocks>();
    system->boosterSuggesterFactory = std::make_shared<NoBoosterSuggestions>();
    return system;
}

void BoostersForSagaSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<NoBoosterUnlocks>().Implements<board::IBoostersForSaga>();
    registry.Class<NoBoosterSuggestions>().Implements<LevelPlaying::IBoosterSuggesterFactory>();
    registry.Class<BoostersForSagaSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("boostersForSaga", &BoostersForSagaSystem::boostersForSaga)
        .Field("boosterSuggesterFactory", &BoostersForSagaSystem::boosterSuggesterFactory);
    VantrelModules::Foundation::RegisterSystemBuilder<BoostersForSagaSystemBuilder>(registry).Constructor<>();
}

}  // namespace VantrelModules::Inventory

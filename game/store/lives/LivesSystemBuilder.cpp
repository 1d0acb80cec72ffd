#include "game/store/lives/LivesSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/store/lives/RunLives.h"

namespace VantrelModules::Lives {

namespace LevelPlaying = PuzzleCore::LevelPlaying;

std::shared_ptr<VantrelModules::Foundation::ISystem> LivesSystemBuilder::Build() {
    auto system = std::make_shared<LivesSystem>();
    system->livesManager = std::make_shared<RunLives>();
    system->noMoreLivesView = std::make_shared<NoLivesOnSale>();
    return system;
}

void LivesSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<LivesSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("livesManager", &LivesSystem::livesManager)
        .Field("noMoreLivesView", &LivesSystem::noMoreLivesView);
    VantrelModules::Foundation::RegisterSystemBuilder<LivesSystemBuilder>(registry).Constructor<>();
}

void RegisterStoreLivesTypes(core::reflection::Registry& registry) {
    registry.Class<RunLives>().Implements<LevelPlaying::ILivesManager>();
    registry.Class<NoLivesOnSale>().Implements<LevelPlaying::INoMoreLivesView>();
    LivesSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Lives

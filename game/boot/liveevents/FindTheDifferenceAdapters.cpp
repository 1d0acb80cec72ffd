/*
 * Builds the find the difference system from the run's services and supplies the provider through
 * which it gives rewards and finds puzzle templates. BuildFindTheDifference checks the services,
 * gathers them into one struct, builds the system, and then registers the factory and the system
 * in the manager repository. The map button comes last and only when a side button registry is
 * given.
 */
#include "game/boot/liveevents/FindTheDifferenceAdapters.h"

#include <stdexcept>

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/Engine.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/mapevents/findthedifference/flow/FindTheDifferenceSystem.h"
#include "game/mapevents/findthedifference/flow/FindTheDifferenceViews.h"
#include "game/mapevents/findthedifference/puzzle/FindTheDifferencePuzzle.h"
#include "services/localisation/L.h"

namespace Fablewick::Economy {

namespace FTD = VantrelModules::PuzzleGame::FindTheDifference;
using VantrelModules::Foundation::ManagerRepository;

// The test looks at the member because the parameter has been moved from. Throwing here lets
// ShowRewardView use gifts_ untested. BuildFindTheDifference returns null before this point when
// there are no gifts.
FindTheDifferenceProvider::FindTheDifferenceProvider(std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts) : gifts_(std::move(gifts)) {
    if (!gifts_) throw std::invalid_argument("gifts");
}

Fibers::Coroutine FindTheDifferenceProvider::ShowRewardView(std::vector<game::ItemAmount> rewards) {
    // With nothing to give, a default coroutine is returned and no present is shown.
    if (rewards.empty()) return {};
    using VantrelModules::Localization::L;
    return gifts_->GivePresent(std::move(rewards), L::Get(kTitle), L::Get(kText), false, kGiftTier, kTag);
}

// The id becomes the last part of a template path, so only ASCII letters, digits, '-' and '_' are
// accepted. For example, "park_01" gives kTemplateFolder followed by "park_01", while "a/b" and
// "a.b" give nullopt, so an id cannot add a folder or an extension.
std::optional<std::string> FindTheDifferenceProvider::GetPuzzleAsset(const std::string& puzzleID) {
    if (puzzleID.empty()) return std::nullopt;
    for (const char c : puzzleID) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) return std::nullopt;
    }
    std::string path = kTemplateFolder + puzzleID;
    engine::Engine* engine = engine::Engine::TryCurrent();
    // Without a running engine even a well-formed id gives nullopt. A path is returned only if the
    // engine has a template under it.
    if (!engine || !engine->HasTemplate(path)) return std::nullopt;
    return path;
}

std::shared_ptr<FTD::FindTheDifferenceSystem> BuildFindTheDifference(FindTheDifferenceBuildServices services, placements::IMapPopupManager& mapPopups,
                                                                     VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry* sideButtons) {
    if (!services.featureManager || !services.configuration || !services.userSettings || !services.gifts || !services.fullScreenManager ||
        !services.flowStack || !services.farthestUnlockedLevelHumanNumber)
        return nullptr;
    FTD::FindTheDifferenceSystemServices system;
    system.configurationGetterFactory = services.configuration;
    system.featureManager = services.featureManager;
    system.userSettings = services.userSettings;
    system.provider = std::make_shared<FindTheDifferenceProvider>(services.gifts);
    system.screens = std::make_shared<FTD::ViewManagerFindTheDifferenceScreens>();
    system.farthestUnlockedLevelHumanNumber = std::move(services.farthestUnlockedLevelHumanNumber);
    system.fullScreenManager = services.fullScreenManager;
    system.flowStack = services.flowStack;
    auto built = FTD::BuildFindTheDifferenceSystem(std::move(system), mapPopups);
    // Each entry is added only if its type has none yet. After a second build the repository
    // therefore still holds the first system, while the caller gets the new one.
    if (!ManagerRepository::Has<FTD::IFindTheDifferenceFactory>()) ManagerRepository::Register(built->factory, core::reflection::TypeOf<FTD::IFindTheDifferenceFactory>());
    if (!ManagerRepository::Has<FTD::FindTheDifferenceSystem>()) ManagerRepository::Register(built);
    if (sideButtons) sideButtons->Register(std::make_shared<FTD::FindTheDifferenceMapButtonProvider>());
    return built;
}

// The first call needs its FTD qualifier, since the plain name would find this function again.
void RegisterFindTheDifferenceTypes(core::reflection::Registry& registry) {
    FTD::RegisterFindTheDifferenceTypes(registry);
    FTD::RegisterFindTheDifferencePopupTypes(registry);
    FTD::RegisterFindTheDifferenceSystemTypes(registry);
}

void RegisterFindTheDifferenceComponents(engine::ComponentRegistry& registry) {
    FTD::RegisterFindTheDifferencePuzzleComponents(registry);
    FTD::RegisterFindTheDifferenceGameView(registry);
    FTD::RegisterFindTheDifferenceViewComponents(registry);
}

}  // namespace Fablewick::Economy

// Find the difference in the composed game: the game's provider (puzzle templates under
// "FindTheDifference/", the reward as a bronze gift), the system over the run's feature manager,
// full screen and flow stack, its side button, and its types and components.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/mapevents/findthedifference/model/FindTheDifferencePorts.h"

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace placements {
class IMapPopupManager;
}
namespace screens {
class IFlowStack;
class IFullScreenManager;
}  // namespace screens
namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::FeatureManager {
class IFeatureManager;
}
namespace VantrelModules::SagaCore {
class IGiftPresenter;
}
namespace VantrelModules::SideMapButtons {
class ISideMapButtonControllerProviderRegistry;
}
namespace VantrelModules::PuzzleGame::FindTheDifference {
class FindTheDifferenceSystem;
}

namespace Fablewick::Economy {

class FindTheDifferenceProvider final : public VantrelModules::PuzzleGame::FindTheDifference::Data::IFindTheDifferenceProvider {
public:
    static constexpr const char* kTitle = "Find The Difference";
    static constexpr const char* kText = "Where there is a way, there are countless paws-ibilities";
    static constexpr const char* kGiftTier = "BRONZE";
    static constexpr const char* kTag = "Findthedifference";
    static constexpr const char* kTemplateFolder = "FindTheDifference/";

    // std::invalid_argument without the gifts.
    explicit FindTheDifferenceProvider(std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts);
    // Nothing for empty rewards.
    Fibers::Coroutine ShowRewardView(std::vector<game::ItemAmount> rewards) override;
    // None for an id that is not a plain name (letters, digits, '-', '_'): the id comes from the
    // schedule and must not reach other templates.
    std::optional<std::string> GetPuzzleAsset(const std::string& puzzleID) override;

private:
    std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts_;
};

struct FindTheDifferenceBuildServices {
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> featureManager;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts;
    screens::IFullScreenManager* fullScreenManager = nullptr;
    screens::IFlowStack* flowStack = nullptr;
    std::function<int()> farthestUnlockedLevelHumanNumber;
};

// None without one of the services. Registers the popups (start, reward, end), the system and the
// factory in the manager repository, and the side button when there are side buttons.
std::shared_ptr<VantrelModules::PuzzleGame::FindTheDifference::FindTheDifferenceSystem> BuildFindTheDifference(
    FindTheDifferenceBuildServices services, placements::IMapPopupManager& mapPopups,
    VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry* sideButtons);

void RegisterFindTheDifferenceTypes(core::reflection::Registry& registry);
void RegisterFindTheDifferenceComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Economy

// The boosters' module: the unlocks and attention marks over the inventory, the settings object
// "bo" and the main progression; the start view's boosters over them; and the factory of the
// booster suggester, which shows its view through the run's view manager.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/flow/start/BoosterSuggesterSystemBuilder.h"
#include "game/flow/start/StartViewServices.h"
#include "game/inventory/boosters/BoosterSuggester.h"
#include "game/inventory/boosters/BoostersForSaga.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/settings/UserSettingsGetter.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace OmbrelUI {
class IUIViewManager;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}

namespace VantrelModules::Inventory {

// The start view's questions, answered by the unlocks and the inventory.
class StartViewBoosters final : public PuzzleCore::LevelPlaying::IStartViewBoosters {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.StartViewBoosters";
    // std::invalid_argument without the unlocks.
    explicit StartViewBoosters(std::shared_ptr<BoostersForSaga> boosters);
    bool IsBoosterUnlocked(const std::string& id) const override { return boosters_->IsBoosterUnlocked(id); }
    bool IsBoosterUnlockedAtLevelIndex(const std::string& id, int levelIndex) const override {
        return boosters_->IsBoosterUnlockedAtLevelIndex(id, levelIndex);
    }
    int GetNumberOfBoosters(const std::string& id) const override { return boosters_->GetNumberOfBoosters(id); }
    std::optional<PuzzleCore::LevelPlaying::StartBoosterMetaData> GetBoosterMetaData(const std::string& id) const override;

private:
    std::shared_ptr<BoostersForSaga> boosters_;
};

// The suggestion view through a view manager (the run's, UIViewManager::Instance(), when none is
// given); with no manager nothing shows and the suggestion counts as dismissed.
class SuggestionViewOnManager final : public IBoosterSuggestionView {
public:
    explicit SuggestionViewOnManager(OmbrelUI::IUIViewManager* manager = nullptr) : manager_(manager) {}
    Fibers::Coroutine Show(std::any levelSession, std::vector<std::string> boosters,
                           Fibers::EnumeratorResult<std::optional<std::vector<std::string>>> used) override;

private:
    OmbrelUI::IUIViewManager* manager_;
};

// Booster metadata in the inventory's order: every asset of the booster class.
BoosterList BoosterAssetsOf(const std::shared_ptr<economy::IInventoryManager>& inventory);

struct BoostersForSagaSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.BoostersForSagaSystem";
    std::shared_ptr<board::IBoostersForSaga> boostersForSaga;
    std::shared_ptr<PuzzleCore::LevelPlaying::IBoosterSuggesterFactory> boosterSuggesterFactory;
    std::shared_ptr<PuzzleCore::LevelPlaying::IStartViewBoosters> startViewBoosters;
    // The same object as boostersForSaga, with the queries the booster bar and the bonus drop ask.
    std::shared_ptr<BoostersForSaga> boosters;
};

class BoostersForSagaSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<BoostersForSagaSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.BoostersForSagaSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    BoostersForSagaSystemBuilder(std::shared_ptr<economy::IInventoryManager> inventory,
                                 std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetterFactory,
                                 std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                 std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression)
        : inventory_(std::move(inventory)),
          userSettingsGetterFactory_(std::move(userSettingsGetterFactory)),
          userSettings_(std::move(userSettings)),
          mainProgression_(std::move(mainProgression)) {}
    // std::invalid_argument when a service is missing.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
    std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetterFactory_;
    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression_;
};

}  // namespace VantrelModules::Inventory

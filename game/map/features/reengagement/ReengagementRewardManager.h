// The reengagement rewards: a player back on the main map after enough days away gets a gift and
// either the gate before them opened, or the farthest level marked as the reengagement level (its
// dot highlighted, one extra-moves booster at its start) until it is completed for the first time.
#pragma once

#include "game/sidefeatures/gameevents/GameEventsFwd.h"
#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"
#include "game/map/features/reengagement/IReengagementRewardManager.h"
#include "game/map/features/reengagement/ReengagementConfig.h"
#include "game/map/features/reengagement/ReengagementPersistableState.h"
#include "game/map/features/reengagement/ReengagementPorts.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/screens/placements/MapPopupManager.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/sync/settings/UserSettingsGetter.h"

namespace board {
using GameEventBus = VantrelModules::GameEvents::GameEventManager;
}
namespace screens {
class IFlowStack;
}
namespace Vantrel {
class IUserSettings;
class SettingsRegistry;
}
namespace VantrelModules::PuzzleGame::Gates {
class IGateManager;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}

namespace VantrelModules::PuzzleGame::ReengagementRewards {

using StateGetter = Vantrel::IUserSettingsGetter<PersistableState>;
using ConfigGetter = PuzzleGames::Configuration::IConfigGetter<Config>;

// Also the level dots' face of it. Lifetime: made through std::make_shared; the provider outlives
// it. Reads "rer" afresh on every call, so a reset or a merge is seen at once.
class ReengagementRewardManager final : public IReengagementRewardManager,
                                        public MapStreaming::IReengagementRewardManager,
                                        public std::enable_shared_from_this<ReengagementRewardManager> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.ReengagementRewards.ReengagementRewardManager";
    // Without any of the three: std::invalid_argument. Listens to the provider's first completions
    // from now on: completing the reengagement level resets the state.
    ReengagementRewardManager(std::shared_ptr<MainLevels::IMainProgression> mainProgression,
                              std::shared_ptr<IReengagementDataProvider> dataProvider, std::shared_ptr<StateGetter> userSettingsGetter);

    engine::EventView<> OnReengagementActivated() override { return onReengagementActivated; }
    Fibers::Coroutine HandlePlayerOnGate() override;
    void HandlePlayerOnNormalLevel() override;
    bool IsActiveOnLevel(int levelIndex) override;
    void UpdateState() override;

private:
    static Fibers::Coroutine OpenGate(std::shared_ptr<ReengagementRewardManager> self);
    void LevelCompleted(int levelIndex);
    // A store without "rer" reads as a fresh object that nothing keeps.
    std::shared_ptr<PersistableState> State();

    engine::Event<> onReengagementActivated;
    std::shared_ptr<MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<IReengagementDataProvider> dataProvider;
    std::shared_ptr<StateGetter> userSettingsGetter;
    engine::Subscription levelCompleted;
};

// The welcome, asked at every popup point of the map. Its entry in "PopupConfig" is
// "ReengagementRewardPopup".
class ReengagementRewardPopup : public placements::IMapPopup, public std::enable_shared_from_this<ReengagementRewardPopup> {
public:
    static constexpr std::string_view QualifiedName = "ReengagementRewardPopup";
    static constexpr std::string_view kRewardSource = "ReengagementReward";
    static constexpr std::string_view kLevelViewName = "ReengagementRewardsView";
    static constexpr std::string_view kGateViewName = "ReengagementRewardsGateView";

    // Without any of them: std::invalid_argument.
    ReengagementRewardPopup(std::shared_ptr<IReengagementRewardManager> manager, std::shared_ptr<IReengagementDataProvider> dataProvider,
                            std::shared_ptr<IReengagementViews> uiViewManager, std::shared_ptr<StateGetter> userSettingsGetter,
                            std::shared_ptr<ConfigGetter> configGetter);

    // Records the visit (unless a welcome is pending) and adds the welcome when the player was
    // away long enough since the previous one.
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;
    bool ShouldShow();
    // The popup must outlive it (the popup manager keeps it).
    Fibers::Coroutine ShowPopup();

protected:
    virtual Fibers::Coroutine HandlePlayerOnGate();
    virtual Fibers::Coroutine HandlePlayerOnNormalLevel();

private:
    static Fibers::Coroutine Welcome(std::shared_ptr<ReengagementRewardPopup> self);
    static Fibers::Coroutine GateWelcome(std::shared_ptr<ReengagementRewardPopup> self);
    static Fibers::Coroutine LevelWelcome(std::shared_ptr<ReengagementRewardPopup> self);

    std::shared_ptr<IReengagementRewardManager> manager;
    std::shared_ptr<IReengagementDataProvider> dataProvider;
    std::shared_ptr<IReengagementViews> uiViewManager;
    std::shared_ptr<StateGetter> userSettingsGetter;
    std::shared_ptr<ConfigGetter> configGetter;
};

// The game's data provider. Lifetime: made through std::make_shared; the flow stack outlives it.
class ReengagementRewardProvider final : public IReengagementDataProvider, public std::enable_shared_from_this<ReengagementRewardProvider> {
public:
    static constexpr std::string_view QualifiedName = "ReengagementRewards.ReengagementRewardProvider";
    // Without the inventory, gate manager, settings store or flow stack: std::invalid_argument.
    // Without completions no level ever counts as completed.
    ReengagementRewardProvider(std::shared_ptr<IReengagementInventory> inventoryManager, std::shared_ptr<Gates::IGateManager> gateManager,
                               std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<IMainLevelCompletions> gameEventManager,
                               std::shared_ptr<screens::IFlowStack> flowStack);

    engine::EventView<int> OnLevelComplete() override { return onLevelComplete; }
    void Save() override;
    void Reset() override;
    void ClaimReward(const std::vector<game::ItemAmount>& items) override;
    // Opens the gate, then walks the avatar of the main map flow on the stack and refreshes its
    // content; without that flow only the gate opens.
    Fibers::Coroutine UnlockCurrentGate() override;
    void UpdateGate(int levelIndex) override;
    levels::LevelProxy GetCurrentGate() override;

private:
    static Fibers::Coroutine OpenGateAndWalk(std::shared_ptr<ReengagementRewardProvider> self);

    engine::Event<int> onLevelComplete;
    std::shared_ptr<IReengagementInventory> inventoryManager;
    std::shared_ptr<Gates::IGateManager> gateManager;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<screens::IFlowStack> flowStack;
    // Kept: the source may be made for this provider alone (the builder's bus adapter).
    std::shared_ptr<IMainLevelCompletions> levelCompletions;
    engine::Subscription completions;
};

struct ReengagementRewardSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.ReengagementRewards.ReengagementRewardSystem";
    std::shared_ptr<ReengagementRewardManager> reengagementRewardManager;
};

class ReengagementRewardSystemBuilder : public Foundation::SystemBuilderFor<ReengagementRewardSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.ReengagementRewards.ReengagementRewardSystemBuilder";
    ReengagementRewardSystemBuilder(std::shared_ptr<MainLevels::IMainProgression> mainProgression,
                                    std::shared_ptr<IReengagementDataProvider> dataProvider,
                                    std::shared_ptr<placements::IMapPopupManager> mapPopupManager,
                                    std::shared_ptr<IReengagementViews> viewManager,
                                    std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetterFactory,
                                    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory);
    // Makes the manager and the popup and registers the popup (once per popup manager).
    // std::invalid_argument without the popup manager or either getter factory.
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<ReengagementRewardSystem> BuildSystem();

private:
    std::shared_ptr<MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<IReengagementDataProvider> dataProvider;
    std::shared_ptr<placements::IMapPopupManager> mapPopupManager;
    std::shared_ptr<IReengagementViews> viewManager;
    std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetterFactory;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory;
};

// Offers the provider under its interface: a start that fails before the provider is built then
// names what the provider lacks, not the interface the reward system waits for.
struct ReengagementRewardProviderSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.ReengagementRewards.ReengagementRewardProviderSystem";
    std::shared_ptr<IReengagementDataProvider> reengagementDataProvider;
};

class ReengagementRewardProviderSystemBuilder : public Foundation::SystemBuilderFor<ReengagementRewardProviderSystem> {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.PuzzleGame.ReengagementRewards.ReengagementRewardProviderSystemBuilder";
    // The first completions come from the game event bus; without a bus no level ever counts as
    // completed.
    ReengagementRewardProviderSystemBuilder(std::shared_ptr<IReengagementInventory> inventoryManager,
                                            std::shared_ptr<Gates::IGateManager> gateManager,
                                            std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                            std::shared_ptr<board::GameEventBus> gameEventManager,
                                            std::shared_ptr<screens::IFlowStack> flowStack)
        : inventoryManager(std::move(inventoryManager)), gateManager(std::move(gateManager)), userSettings(std::move(userSettings)),
          gameEventManager(std::move(gameEventManager)), flowStack(std::move(flowStack)) {}
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // std::invalid_argument without the inventory, gate manager, settings store or flow stack.
    std::shared_ptr<ReengagementRewardProviderSystem> BuildSystem();

private:
    std::shared_ptr<IReengagementInventory> inventoryManager;
    std::shared_ptr<Gates::IGateManager> gateManager;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<board::GameEventBus> gameEventManager;
    std::shared_ptr<screens::IFlowStack> flowStack;
};

// "rer" in place of its raw holder, keeping its position; call it before the store is made.
void RegisterReengagementSettings(Vantrel::SettingsRegistry& settings);
// The configuration section, the module's ports and both builders.
void RegisterReengagementTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGame::ReengagementRewards

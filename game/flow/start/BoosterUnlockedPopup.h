// The map popup that, after a level unlocks a booster, gives the player that booster's first free
// amount as a present; and the builder of the game's boosters module, which registers it.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Coroutine.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/flow/start/BoosterConfig.h"
#include "game/flow/start/PreGameBoosters.h"
#include "game/screens/placements/MapPopupManager.h"
#include "runtime/config/configuration/ConfigGetter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

enum class GiftRewardTier { BRONZE = 1 };

struct GiftItem {
    std::string ItemId;
    int Amount = 0;
    friend bool operator==(const GiftItem&, const GiftItem&) = default;
};

// Presents a gift and gives its items.
// Port: filled by game/rewards/flows/GiftPorts.h (ManagerGifts, over the reward flows manager;
// composed by the boot); stand-in: tests/game/flow/start/StartFakes.h (RecordingRewardFlows).
class ISagaRewardFlows {
public:
    virtual ~ISagaRewardFlows() = default;
    // Ends when the gift has been presented and given.
    virtual Fibers::Coroutine GivePresent(std::vector<GiftItem> rewards, std::string title, std::string customText, bool tapToOpen,
                                          GiftRewardTier rewardTier, std::string analyticsTag) = 0;
};

class BoosterUnlockedPopup : public placements::IMapPopup, public std::enable_shared_from_this<BoosterUnlockedPopup> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.BoosterUnlockedPopup";
    static constexpr const char* kPaintbrush = "BoosterPaintbrush";

    // std::invalid_argument when a service is missing.
    BoosterUnlockedPopup(std::shared_ptr<board::IBoostersForSaga> boosters, std::shared_ptr<ISagaRewardFlows> rewardFlows,
                         std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<BoosterConfig>> configGetter);

    // The booster that unlocks at the index, else the paintbrush while it is unlocked and not
    // marked; either only when the section gives it a free amount above 0.
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

    // Marks the booster and presents its free amount; shows nothing without an amount above 0.
    // The popup must outlive the returned coroutine (the map popup manager keeps it for the run).
    Fibers::Coroutine ShowPopup(std::string boosterId);

private:
    int UnlockAmountOf(const std::string& boosterId);

    std::shared_ptr<board::IBoostersForSaga> boosters;
    std::shared_ptr<ISagaRewardFlows> rewardFlows;
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<BoosterConfig>> configGetter;
};

struct FBWBoostersSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.FBWBoostersSystem";
    std::shared_ptr<IPreGameBoosters> preGameBoosters;
};

// Runs once at start-up: registers the booster-unlocked popup with the map popup manager and
// makes the pre-game boosters over the "BoosterConfig" section.
class FBWBoostersSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<FBWBoostersSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.FBWBoostersSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    FBWBoostersSystemBuilder(std::shared_ptr<board::IBoostersForSaga> boosters, std::shared_ptr<ISagaRewardFlows> rewardFlows,
                             std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration,
                             std::shared_ptr<placements::IMapPopupManager> mapPopupManager);
    // std::invalid_argument when a service is missing.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<board::IBoostersForSaga> boosters;
    std::shared_ptr<ISagaRewardFlows> rewardFlows;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<placements::IMapPopupManager> mapPopupManager;
};

// The registry entries of the pre-game boosters: the section, the popup, the interfaces, the
// systems and their builders.
void RegisterGameFlowStartTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying

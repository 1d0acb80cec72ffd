// The hot streak in the composed game: its types, its manager over the run's feature manager,
// configuration, play flows, analytics and main progression, registered with the map popups; and
// the manager as the level start view and the game view read it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/flow/start/StartViewServices.h"
#include "game/presentation/level/view/GameViewServices.h"

namespace core::reflection {
class Registry;
}
namespace placements {
class IMapPopupManager;
}
namespace board {
class IBeehiveAbTest;
}
namespace VantrelModules::PuzzleGame::HotStreak {
class HotStreakManager;
struct HotStreakServices;
}  // namespace VantrelModules::PuzzleGame::HotStreak
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::SideMapButtons {
class ISideMapButtonControllerProviderRegistry;
}
namespace engine {
class ComponentRegistry;
}

namespace Fablewick::Economy {

// The start dialog's streak, the coffee pot's jug and the marked boosters.
class StartViewHotStreak final : public VantrelModules::PuzzleCore::LevelPlaying::IHotStreak {
public:
    explicit StartViewHotStreak(std::shared_ptr<VantrelModules::PuzzleGame::HotStreak::HotStreakManager> manager) : manager_(std::move(manager)) {}
    bool IsHotStreakActive() const override;
    double SecondsLeft() const override;
    int Progress() const override;
    int MaxWins() const override;
    std::vector<VantrelModules::PuzzleCore::LevelPlaying::HotStreakBonusItem> CurrentTierBonus() const override;

private:
    std::shared_ptr<VantrelModules::PuzzleGame::HotStreak::HotStreakManager> manager_;
};

// The game view's features: the beehive's A/B test as the hive asks it, and the tier bonus that
// every main level starts with.
class GameViewHotStreakFeatures final : public gameview::IGameViewFeatures {
public:
    using Finder = std::function<std::shared_ptr<VantrelModules::PuzzleGame::HotStreak::HotStreakManager>()>;
    // `findManager` is asked on every read: the feature manager holds the handler.
    GameViewHotStreakFeatures(Finder findManager, std::shared_ptr<board::IBeehiveAbTest> beehive)
        : findManager_(std::move(findManager)), beehive_(std::move(beehive)) {}
    bool BeehiveEnabled() const override;
    std::vector<board::InventoryItem> HotStreakTierBonus() const override;

private:
    Finder findManager_;
    std::shared_ptr<board::IBeehiveAbTest> beehive_;
};

// The saga map's level data as the game view reads it: whether the level is a main one (the tier's
// bonus plays only there) and its analytics context with the main map's running features.
class GameViewMainLevels final : public gameview::IGameViewLevelData {
public:
    bool IsMainLevelDatabase(const board::ILevelProxy& level) const override;
    std::string ContextWithFeatures(const board::ILevelProxy& level) const override;
};

// The bonus's items, for the freebie draw to leave out.
std::vector<board::InventoryItem> HotStreakBonusItems(const VantrelModules::PuzzleGame::HotStreak::HotStreakManager& manager);

// The manager over `services` with the game's provider over the configuration's section and the
// progress view on screen (the provider in `services` is replaced), registered with the map
// popups; its map button joins `sideButtons` when there are side buttons.
std::shared_ptr<VantrelModules::PuzzleGame::HotStreak::HotStreakManager> BuildHotStreak(
    VantrelModules::PuzzleGame::HotStreak::HotStreakServices services,
    const std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>& configuration, placements::IMapPopupManager& mapPopups,
    VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry* sideButtons);

void RegisterHotStreakTypes(core::reflection::Registry& registry);
// The progress view and the map button.
void RegisterHotStreakComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Economy

// The bonus drop: a level may start with a bonus piece once enough moves were completed since the
// last one, every cleared bonus piece is one "BonusDrop" item of the inventory, and once enough
// drops are held the Fortune Cat turns them into one prize of the configured pool. The manager
// sees nothing of the board: the level's turn modules drive it through IBonusDropManager.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/game/ItemAmount.h"
#include "game/board/modules/TurnModuleContext.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/sidefeatures/bonusdrop/BonusDropConfig.h"
#include "game/sidefeatures/bonusdrop/BonusDropState.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace board {
class IBoostersForSaga;
}
namespace economy {
class IInventoryManager;
}
namespace Vantrel {
template <class T>
class IUserSettingsGetter;
}
namespace VantrelModules::PuzzleGames::Configuration {
template <class T>
class IConfigGetter;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}
namespace VantrelModules::Random {
class IRandom;
}

namespace VantrelModules::BonusDrop {

inline constexpr std::string_view kBonusDropItem = "BonusDrop";
inline constexpr std::string_view kCollectDropReason = "CollectDrop";
inline constexpr std::string_view kClaimPrizeReason = "ClaimBonusDropPrize";

// The feature's two views, shown with no parameters; each coroutine ends when its view has closed.
// Port: filled by BonusDropViewsOnScreen (BonusDropViews.h) over the view manager; stand-in:
// tests/game/sidefeatures/bonusdrop/BonusDropFakes.h.
class IBonusDropViews {
public:
    virtual ~IBonusDropViews() = default;
    virtual Fibers::Coroutine ShowInfoView() = 0;
    virtual Fibers::Coroutine ShowStartView() = 0;
};

struct BonusDropServices {
    // Read anew on every use; a missing section reads as all zeros and an empty pool.
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<BonusDropConfig>> config;
    // "pr"; while the store has none, the manager keeps one of its own for the run.
    std::shared_ptr<Vantrel::IUserSettingsGetter<PersistableState>> state;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    // Asked on every claim (the manager repository's by default): none leaves every entry in.
    std::function<std::shared_ptr<board::IBoostersForSaga>()> boostersForSaga;
    std::shared_ptr<IBonusDropViews> views;
    // The draw's stream; the engine's generator when none.
    std::shared_ptr<Random::IRandom> random;
};

class BonusDropManager final : public board::IBonusDropManager,
                               public placements::IMapPopup,
                               public std::enable_shared_from_this<BonusDropManager> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.BonusDrop.BonusDropManager";

    // std::invalid_argument without the inventory or the main progression.
    explicit BonusDropManager(BonusDropServices services);
    // A manager registered with the map popups, as the run's one is.
    static std::shared_ptr<BonusDropManager> Create(BonusDropServices services, placements::IMapPopupManager& popups);

    // The level's side: one drop into the inventory ("CollectDrop"), and the move count, which
    // changes in memory only and is saved with the next save of the user settings.
    void CollectDrop() override;
    int DropsCollected() const override;
    int DropsRequiredForPrize() const override;
    void MarkMove() override;
    void ResetMoves() override;
    // Enough moves and the prize not yet ready. It tests neither the required level nor
    // ArePresentsEnabled: below the level, or with an interval of 0, levels still place bonus pieces.
    bool CanSpawnItem() const override;

    // The map's side: the button and the popups appear only while this holds.
    bool ArePresentsEnabled() const;
    bool PrizeAvailable() const;
    bool BonusDropJustUnlocked() const;
    // Drops over the requirement, not clamped; 0 for a requirement of 0.
    float NormalizedPrizeProgress() const;
    // With the prize ready: one entry of the pool (locked boosters left out while anything else is
    // in; a pool of locked boosters only gives one of them), added with the reason
    // "ClaimBonusDropPrize", and the requirement's drops consumed with the same reason. Nothing,
    // and nothing changed, when the prize is not ready or the pool is empty.
    std::optional<game::ItemAmount> ClaimPrize();

    // -1 adds nothing; else the prize view when enabled and ready, else the start view when the
    // farthest unlocked level is the required one.
    void TryShowPopup(int unlockedLevelId, placements::PopupFlow& flow) override;
    Fibers::Coroutine ShowPrizePopup();
    Fibers::Coroutine ShowStartPopup();

    BonusDropConfig Config() const;
    std::shared_ptr<PersistableState> GetState() const;
    economy::IInventoryManager& Inventory() const { return *services_.inventory; }

private:
    int FarthestUnlockedHumanNumber() const;
    const game::ItemAmount* Draw(const std::vector<game::ItemAmount>& pool) const;

    BonusDropServices services_;
    mutable std::shared_ptr<PersistableState> ownState_;
};

}  // namespace VantrelModules::BonusDrop

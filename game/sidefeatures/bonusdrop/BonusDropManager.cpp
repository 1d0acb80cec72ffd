/*
 * Counts moves and drops, decides when a bonus piece may appear and when a prize is ready, and
 * trades drops for that prize. Moves live in the persistable state, drops in the inventory and the
 * limits in the configuration, each read anew when needed. MarkMove and CollectDrop raise the
 * counts until PrizeAvailable holds; TryShowPopup can then offer the view, and ClaimPrize draws,
 * adds and consumes.
 */
#include "game/sidefeatures/bonusdrop/BonusDropManager.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/util/random/EngineRandom.h"
#include "runtime/util/random/Lottery.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/sync/settings/UserSettingsGetter.h"

#include <stdexcept>
#include <string>

namespace VantrelModules::BonusDrop {

namespace {

const economy::InventoryItem& DropItem() {
    static const economy::InventoryItem item{std::string(kBonusDropItem)};
    return item;
}

// The views travel in the frame: the popup flow may run the coroutine after the manager is gone.
Fibers::Coroutine ShowAndWait(std::shared_ptr<IBonusDropViews> views, bool infoView) {
    if (!views) co_return;
    auto shown = infoView ? views->ShowInfoView() : views->ShowStartView();
    co_yield std::move(shown);
}

}  // namespace

BonusDropManager::BonusDropManager(BonusDropServices services) : services_(std::move(services)) {
    if (!services_.inventory) throw std::invalid_argument("BonusDropManager needs the inventory");
    if (!services_.mainProgression) throw std::invalid_argument("BonusDropManager needs the main progression");
    // The default looks the boosters up when called, not now, so the manager can be built before
    // they are registered.
    if (!services_.boostersForSaga)
        services_.boostersForSaga = [] { return Foundation::ManagerRepository::TryGet<board::IBoostersForSaga>(); };
    if (!services_.random) services_.random = std::make_shared<Random::EngineRandom>();
}

// Registration needs a shared pointer to the manager, which does not exist yet inside the
// constructor.
std::shared_ptr<BonusDropManager> BonusDropManager::Create(BonusDropServices services, placements::IMapPopupManager& popups) {
    auto manager = std::make_shared<BonusDropManager>(std::move(services));
    popups.RegisterPopupObject(manager);
    return manager;
}

// Returns a copy, so a caller that keeps it works with one consistent set of values.
BonusDropConfig BonusDropManager::Config() const {
    std::shared_ptr<BonusDropConfig> config = services_.config ? services_.config->Get() : nullptr;
    return config ? *config : BonusDropConfig();
}

// The store is asked first on each call, so the fallback is used only while the store has no
// state. The fallback is made on first need, hence the mutable member.
std::shared_ptr<PersistableState> BonusDropManager::GetState() const {
    if (std::shared_ptr<PersistableState> stored = services_.state ? services_.state->Get() : nullptr) return stored;
    if (!ownState_) ownState_ = std::make_shared<PersistableState>();
    return ownState_;
}

void BonusDropManager::CollectDrop() { services_.inventory->Add(DropItem(), 1, std::string(kCollectDropReason)); }

int BonusDropManager::DropsCollected() const { return services_.inventory->GetAmount(DropItem()); }

int BonusDropManager::DropsRequiredForPrize() const { return Config().ItemsRequiredForPrize; }

void BonusDropManager::MarkMove() { ++GetState()->Moves; }

void BonusDropManager::ResetMoves() { GetState()->Moves = 0; }

// With an interval of 5 and a requirement of 3, 5 moves and 2 drops allow a piece; a third drop
// stops it until a prize is claimed.
bool BonusDropManager::CanSpawnItem() const {
    const BonusDropConfig config = Config();
    return GetState()->Moves >= config.SpawnIntervalInMoves && DropsCollected() < config.ItemsRequiredForPrize;
}

int BonusDropManager::FarthestUnlockedHumanNumber() const { return services_.mainProgression->GetFarthestUnlockedLevelHumanNumber(); }

// The last two tests keep the feature off for a missing section: its zeros would pass the level
// test, and PrizeAvailable would hold with no drops at all.
bool BonusDropManager::ArePresentsEnabled() const {
    const BonusDropConfig config = Config();
    return FarthestUnlockedHumanNumber() >= config.LevelRequired && config.ItemsRequiredForPrize >= 1 && config.SpawnIntervalInMoves > 0;
}

bool BonusDropManager::PrizeAvailable() const { return DropsCollected() >= DropsRequiredForPrize(); }

// Equality, not "at least": it stops holding once the farthest level moves past the required one.
bool BonusDropManager::BonusDropJustUnlocked() const { return FarthestUnlockedHumanNumber() == Config().LevelRequired; }

float BonusDropManager::NormalizedPrizeProgress() const {
    const int required = DropsRequiredForPrize();
    return required == 0 ? 0.0f : static_cast<float>(DropsCollected()) / static_cast<float>(required);
}

// The result points into the given pool and is valid only as long as that vector lives and stays
// unchanged.
const game::ItemAmount* BonusDropManager::Draw(const std::vector<game::ItemAmount>& pool) const {
    if (pool.empty()) return nullptr;
    const std::shared_ptr<board::IBoostersForSaga> boosters = services_.boostersForSaga();
    RuntimeTools::Random::SeededLottery<const game::ItemAmount*> lottery(services_.random);
    for (const game::ItemAmount& entry : pool) {
        const economy::InventoryItem item(entry.ItemId);
        if (boosters && boosters->IsInventoryItemABooster(item) && !boosters->IsBoosterUnlocked(item)) continue;
        // Equal weights: three entries left in give each a chance of one third, and an item listed
        // twice counts twice.
        lottery.Add(1.0f, &entry);
    }
    if (lottery.Count() > 0) return lottery.PickRandomItem(false);
    // Reached only when every entry is a locked booster. The index must stay below the pool's
    // size, so this relies on Range leaving out its upper bound.
    return &pool[static_cast<std::size_t>(services_.random->Range(0, static_cast<int>(pool.size())))];
}

std::optional<game::ItemAmount> BonusDropManager::ClaimPrize() {
    if (!PrizeAvailable()) return std::nullopt;
    // This local copy must outlive the pointer that Draw returns into its pool.
    const BonusDropConfig config = Config();
    const game::ItemAmount* chosen = Draw(config.RewardPool);
    if (!chosen) return std::nullopt;
    const game::ItemAmount prize = *chosen;
    // The inventory changes only after a successful draw, so an empty pool costs no drops. Surplus
    // drops stay: 5 held with a requirement of 3 leaves 2.
    services_.inventory->Add(economy::InventoryItem(prize.ItemId), prize.Amount, std::string(kClaimPrizeReason));
    services_.inventory->Consume(DropItem(), DropsRequiredForPrize(), std::string(kClaimPrizeReason));
    return prize;
}

// Adds at most one popup per call, and a ready prize goes before the start view.
void BonusDropManager::TryShowPopup(int unlockedLevelId, placements::PopupFlow& flow) {
    if (unlockedLevelId == -1) return;
    if (ArePresentsEnabled() && PrizeAvailable())
        flow.AddPopup(ShowPrizePopup());
    else if (BonusDropJustUnlocked())
        flow.AddPopup(ShowStartPopup());
}

// The prize popup is the info view, which the true selects.
Fibers::Coroutine BonusDropManager::ShowPrizePopup() { return ShowAndWait(services_.views, true); }

Fibers::Coroutine BonusDropManager::ShowStartPopup() { return ShowAndWait(services_.views, false); }

}  // namespace VantrelModules::BonusDrop

// The reward presentation's types that the presenter settings and the gift visual share: tiers,
// container kinds, the data of one presentation, the tier-settings interface, item transactions
// and the gift visual component.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/screens/rewards/RewardsPorts.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rewards {

enum class GiftRewardTier { DEFAULT = 0, BRONZE = 1, SILVER = 2, GOLD = 3, DIAMOND = 4 };
inline constexpr int kGiftRewardTierCount = 5;

enum class RewardContainerType { GIFT = 0, CHEST = 1 };

// Port: the least of the reward flows' data, filled out by the rewards subsystem (not built yet);
// stand-in: this record, which tests fill.
struct SagaRewardData {
    std::string Title;
    std::string RewardText;
    GiftRewardTier RewardTier = GiftRewardTier::DEFAULT;
    rewards::RewardContainerType RewardContainerType = rewards::RewardContainerType::GIFT;
};

// Switches a scene to the tier and container kind of the reward being shown.
class IVisualTierSettings {
public:
    virtual ~IVisualTierSettings() = default;
    virtual void ApplyTierSettings(const SagaRewardData& data) = 0;
};

// A transaction that collects item amounts and animates them into the counters.
// Port: the base of the inventory's transactions (not built yet); stand-in: this class.
class InventoryItemTransaction : public IInventoryItemTransaction {
public:
    // Where each item's cell is on screen.
    using ItemPositions = std::function<engine::Vector3(const ItemAmount&)>;

    std::vector<ItemAmount> GetItems() const override { return items; }
    void AddItem(ItemAmount item) { items.push_back(std::move(item)); }
    // The transaction must outlive the returned coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Animate(ItemPositions itemPositions) = 0;

protected:
    std::vector<ItemAmount> items;
};

// For items already in the inventory: the reward flows treat it like a delta-values transaction,
// so the reward views show its items counting up from the amounts before the grant.
class VisualTransaction : public InventoryItemTransaction {
public:
    // Waits one frame and ends; flies and counts nothing.
    [[nodiscard]] Fibers::Coroutine Animate(ItemPositions itemPositions) override;
};

// The gift or chest visual that the presenter makes at its pivot.
// Port: filled by the reward presentation of the rewards subsystem (not built yet); stand-in:
// this empty component, which gift templates carry.
class SagaVisualGift : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SagaVisualGift";
};

}  // namespace rewards

// The reward presentation's types that the presenter settings and the gift visual share: tiers,
// container kinds, the data of one presentation, the tier-settings interface, the visual
// transaction and the gift visual component.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/screens/rewards/ItemTransactions.h"
#include "game/screens/rewards/RewardsPorts.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UIElement;
}

namespace rewards {

enum class GiftRewardTier { DEFAULT = 0, BRONZE = 1, SILVER = 2, GOLD = 3, DIAMOND = 4 };
inline constexpr int kGiftRewardTierCount = 5;

enum class RewardContainerType { GIFT = 0, CHEST = 1 };

// What every reward flow is given: the items to show.
class IRewardData {
public:
    virtual ~IRewardData() = default;
    virtual std::shared_ptr<IVisualTransaction> Transaction() const = 0;
};

// One present or chest presentation.
struct SagaRewardData : IRewardData {
    std::string Title;  // empty: the view template's heading stays
    rewards::RewardContainerType RewardContainerType = rewards::RewardContainerType::GIFT;
    // When set, the reward view moves its grid of rewards to this element's place and size.
    engine::Ref<OmbrelUI::UIElement> CustomRewardsGrid;
    std::shared_ptr<IVisualTransaction> transaction;
    GiftRewardTier RewardTier = GiftRewardTier::DEFAULT;
    bool TapToOpen = true;
    std::string RewardText;  // empty: the custom line is hidden
    bool BlockOtherViews = true;
    // Kept with the record; the gifts choose their skin by tier.
    std::string OverrideSkinName;

    std::shared_ptr<IVisualTransaction> Transaction() const override { return transaction; }
};

// Switches a scene to the tier and container kind of the reward being shown.
class IVisualTierSettings {
public:
    virtual ~IVisualTierSettings() = default;
    virtual void ApplyTierSettings(const SagaRewardData& data) = 0;
};

// Items shown without changing the inventory or pausing anything: for items the caller has
// already given, which the reward flows show counting up from the amounts before the grant.
class VisualTransaction : public InventoryItemTransaction {
public:
    VisualTransaction() = default;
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

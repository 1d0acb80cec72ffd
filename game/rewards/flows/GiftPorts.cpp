/*
 * Translates gift requests from two callers' formats into the reward flows manager's own call: one
 * brings its own item and tier types, the other names the tier as text. Neither overload is a
 * coroutine itself; each converts its arguments at once and returns the manager's coroutine.
 */
#include "game/rewards/flows/GiftPorts.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace VantrelModules::Rewards {

ManagerGifts::ManagerGifts(std::shared_ptr<SagaRewardFlowsManager> manager) : manager(std::move(manager)) {
    // Tests the member, since the parameter of the same name has already been moved from.
    if (!this->manager) throw std::invalid_argument("ManagerGifts needs the reward flows manager");
}

Fibers::Coroutine ManagerGifts::GivePresent(std::vector<PuzzleCore::LevelPlaying::GiftItem> rewards, std::string title, std::string customText,
                                            bool tapToOpen, PuzzleCore::LevelPlaying::GiftRewardTier rewardTier, std::string analyticsTag) {
    std::vector<economy::ItemAmount> items;
    for (const PuzzleCore::LevelPlaying::GiftItem& item : rewards) items.push_back({item.ItemId, item.Amount});
    // The tier is converted by its number, so both enums must keep the same values for the same
    // tiers.
    return manager->GivePresent(std::move(items), std::move(title), std::move(customText), tapToOpen, static_cast<GiftRewardTier>(rewardTier),
                                std::move(analyticsTag));
}

Fibers::Coroutine ManagerGifts::GivePresent(std::vector<game::ItemAmount> items, std::string title, std::string text, bool tapToOpen,
                                            std::string giftTier, std::string analyticsTag) {
    return manager->GivePresent(std::move(items), std::move(title), std::move(text), tapToOpen, TierNamed(giftTier), std::move(analyticsTag));
}

// Ignores case: "Gold" becomes "GOLD" and matches the third entry. An empty or unknown name falls
// through to DEFAULT.
GiftRewardTier ManagerGifts::TierNamed(const std::string& name) {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static const std::pair<const char*, GiftRewardTier> tiers[] = {
        {"BRONZE", GiftRewardTier::BRONZE}, {"SILVER", GiftRewardTier::SILVER}, {"GOLD", GiftRewardTier::GOLD}, {"DIAMOND", GiftRewardTier::DIAMOND}};
    for (const auto& [tierName, tier] : tiers)
        if (upper == tierName) return tier;
    return GiftRewardTier::DEFAULT;
}

}  // namespace VantrelModules::Rewards

/*
 * Finds the coin button on the currency overlay to pause its count, and sorts rewards by their
 * place in a given list of items.
 */
#include "game/rewards/flows/RewardFlows.h"

#include "game/screens/widgets/coins/CoinsButton.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>
#include <limits>

namespace VantrelModules::Rewards {

void CurrencyOverlayCoinCounter::PauseRefreshingCoins(bool pause) {
    auto* manager = dynamic_cast<OmbrelUI::UIViewManager*>(viewManager.get());
    auto* overlay = manager ? manager->FindOverlay<widgets::CurrencyOverlay>() : nullptr;
    if (!overlay) return;
    widgets::CoinsButton* button = overlay->coinButton.Get();
    // The overlay's own link is tried first; the search among its children covers an overlay whose
    // link is empty.
    if (!button) button = overlay->GetComponentInChildren<widgets::CoinsButton>(true);
    if (button) button->PauseRefreshingCoins(pause);
}

// An unlisted item gets the largest int and so sorts behind the listed ones. With the order A, B,
// the list C, B, A has keys max, 1, 0 and becomes A, B, C.
int RewardsSorter::IndexOf(const economy::InventoryItem& item) const {
    const auto found = std::find(customSortOrder.begin(), customSortOrder.end(), item);
    return found == customSortOrder.end() ? std::numeric_limits<int>::max() : static_cast<int>(found - customSortOrder.begin());
}

std::vector<economy::ItemAmount>& RewardsSorter::GetSortedRewards(std::vector<economy::ItemAmount>& rewards) const {
    std::sort(rewards.begin(), rewards.end(),
              [this](const economy::ItemAmount& a, const economy::ItemAmount& b) { return IndexOf(a.ItemId) < IndexOf(b.ItemId); });
    return rewards;
}

}  // namespace VantrelModules::Rewards

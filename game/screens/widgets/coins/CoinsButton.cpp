// The coin counter's refresh.
#include "game/screens/widgets/coins/CoinsButton.h"

#include "engine/scene/GameObject.h"
#include "game/screens/widgets/setup/WidgetServices.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <string>

namespace widgets {

// Collects inventory changes into one dirty flag and rewrites the label from Update, so several
// changes in a frame cost one refresh. While paused, events are dropped rather than queued.
void CoinsButton::PauseRefreshingCoins(bool pause) {
    pauseRefreshingCoins = pause;
    // Makes up for the events MarkDirty ignored during the pause.
    if (!pause) isDirty = true;
}

void CoinsButton::MarkDirty() {
    if (!pauseRefreshingCoins) isDirty = true;
}

void CoinsButton::OnEnable() {
    if (!coins) coins = gameObject()->GetComponentInChildren<OmbrelUI::UILabel>(true);
    inventory = WidgetServices::Current().inventory;
    if (inventory) {
        subscriptions += inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* info) {
            if (!info || info->Item == economy::kCoin) MarkDirty();
        });
        subscriptions += inventory->InventoryReserveChanged().Subscribe([this](const economy::InventoryItem& item) {
            if (item.empty() || item == economy::kCoin) MarkDirty();
        });
    }
    // Changes made while the button was disabled were not heard, so the count is read afresh.
    isDirty = true;
}

void CoinsButton::OnDisable() {
    // Unsubscribes before letting go of the inventory that owns the events.
    subscriptions = {};
    inventory.reset();
}

void CoinsButton::Update() {
    // A mark set before the pause is kept and served after resuming.
    if (!isDirty || pauseRefreshingCoins) return;
    isDirty = false;
    if (coins && inventory) coins->SetText(std::to_string(inventory->Coins()));
}

}  // namespace widgets

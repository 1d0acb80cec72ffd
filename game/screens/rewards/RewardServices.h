// The services the reward screens read that views made by the view manager cannot be handed.
#pragma once

#include "game/screens/rewards/RewardsPorts.h"

#include <memory>

namespace rewards {

// Port: filled by the game's composition with the inventory's unlimited items (game/inventory/timed);
// stand-in: tests/game/screens/rewards/RewardsTestSupport.h, which tests set here. Without it no
// item is an unlimited variant. The inventory itself is the widgets' (widgets::WidgetServices).
struct RewardServices {
    std::shared_ptr<IUnlimitedItems> unlimitedItems;

    static RewardServices& Current();
    // Clears every service (a test, or a new run in one process).
    static void Reset() { Current() = {}; }
};

}  // namespace rewards

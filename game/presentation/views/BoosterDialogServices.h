// What the booster and power dialogs reach: the shop, its coin purchases, the booster metadata,
// the game events and the shop view. Set once by the composition (or a test) before a dialog loads.
#pragma once

#include "game/board/tutorial/GameEventType.h"
#include "game/presentation/level/hud/BoosterPorts.h"
#include "services/economy/ports/IShopManager.h"

#include <functional>
#include <memory>

namespace leveldialogs {

struct BoosterDialogServices {
    std::shared_ptr<economy::IShopManager> shop;
    std::shared_ptr<economy::IShopSystemHelper> shopHelper;
    std::shared_ptr<hud::IBoosterInventory> inventory;
    std::shared_ptr<board::GameEventBus> gameEvents;
    // Opens the shop view with its one parameter 0; none does nothing.
    std::function<void()> openShop;

    static void Set(std::shared_ptr<BoosterDialogServices> services);
    // The services set, or an empty set (every port none).
    static const BoosterDialogServices& Current();
};

// The localised text of a key; the key itself without a localisation runtime.
std::string Localised(const std::string& key);

}  // namespace leveldialogs

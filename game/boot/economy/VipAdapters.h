// The retired VIP program behind the game's boot: its manager, made at registration step 2 (row
// 27) over the composed user settings and configuration, known to the player state and the map
// avatars as IVipManager, the shop's delivery of the subscription item, and its screens and side
// map button.
#pragma once

#include <memory>

#include "game/boot/glue/GluePorts.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/store/purchasing/Shop.h"
#include "game/store/vip/VipProgram.h"

namespace Fablewick::Economy {

// The glue's question over the manager.
class VipManagerPort final : public IVipManager {
public:
    explicit VipManagerPort(std::shared_ptr<Vip::VipManager> manager) : manager_(std::move(manager)) {}
    bool UserIsVip() const override { return manager_->UserIsVip(); }

private:
    std::shared_ptr<Vip::VipManager> manager_;
};

struct VipBuild {
    std::shared_ptr<Vip::VipManager> manager;
    std::shared_ptr<Vip::VipDeliveryHandler> delivery;
};

// Makes the manager (its instance for the run), registers it in the manager repository under
// IVipManager and its delivery handler with the game items' registry (when there is one).
VipBuild BuildVipManager(Vip::VipServices services, const std::shared_ptr<VantrelModules::GameItems::ISupportedGameItemsRegistry>& gameItems);

// What the screens reach (claimed bonuses go to the inventory, the subscription is sold through the
// shop), and the side button's provider with the side-buttons registry (when there is one). No
// sound plays on a claim: the composed game has no sound player for the screens yet.
void ShowVipScreens(const VipBuild& build, std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<economy::IShopManager> shopManager,
                    std::shared_ptr<VantrelModules::Purchasing::IShop> shop,
                    const std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry>& sideButtons);

}  // namespace Fablewick::Economy

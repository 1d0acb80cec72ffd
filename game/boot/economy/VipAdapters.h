// The retired VIP program behind the game's boot: its manager, made at registration step 2 (row
// 27) over the composed user settings and configuration, known to the player state and the map
// avatars as IVipManager, and the shop's delivery of the subscription item.
#pragma once

#include <memory>

#include "game/boot/glue/GluePorts.h"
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

}  // namespace Fablewick::Economy

/*
 * Sets up the VIP program in two stages: first the manager with its port and delivery handler,
 * then the services its screens use. The build returned by the first stage is the input of the
 * second, so the manager must be made before the screens are set up. Both registries are optional,
 * and a null one just skips its registration.
 */
#include "game/boot/economy/VipAdapters.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"
#include "game/store/vip/views/VipProgramSideMapButton.h"
#include "game/store/vip/views/VipViews.h"

namespace Fablewick::Economy {

VipBuild BuildVipManager(Vip::VipServices services, const std::shared_ptr<VantrelModules::GameItems::ISupportedGameItemsRegistry>& gameItems) {
    VipBuild build;
    build.manager = Vip::VipManager::CreateInstance(std::move(services));
    // The pointer is converted to IVipManager first, so that its type matches the key it is
    // registered under. The port shares ownership of the manager.
    VantrelModules::Foundation::ManagerRepository::Register(std::shared_ptr<IVipManager>(std::make_shared<VipManagerPort>(build.manager)),
                                                            core::reflection::TypeOf<IVipManager>());
    build.delivery = std::make_shared<Vip::VipDeliveryHandler>(build.manager);
    // The delivery handler stays in the returned build even when there is no registry to take it.
    if (gameItems) gameItems->RegisterSupportedGameItems(build.delivery);
    return build;
}

void ShowVipScreens(const VipBuild& build, std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<economy::IShopManager> shopManager,
                    std::shared_ptr<VantrelModules::Purchasing::IShop> shop,
                    const std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry>& sideButtons) {
    auto services = std::make_shared<Vip::VipViewServices>();
    services->manager = build.manager;
    services->inventory = std::move(inventory);
    services->shopManager = std::move(shopManager);
    services->shop = std::move(shop);
    // Set once every field is filled, and ahead of the side button, whose builder is given only
    // the registry and not these services.
    Vip::VipViewServices::Set(std::move(services));
    if (sideButtons) Vip::BuildVipProgramSideMapButton(*sideButtons);
}

}  // namespace Fablewick::Economy

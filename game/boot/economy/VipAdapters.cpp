#include "game/boot/economy/VipAdapters.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"

namespace Fablewick::Economy {

VipBuild BuildVipManager(Vip::VipServices services, const std::shared_ptr<VantrelModules::GameItems::ISupportedGameItemsRegistry>& gameItems) {
    VipBuild build;
    build.manager = Vip::VipManager::CreateInstance(std::move(services));
    VantrelModules::Foundation::ManagerRepository::Register(std::shared_ptr<IVipManager>(std::make_shared<VipManagerPort>(build.manager)),
                                                            core::reflection::TypeOf<IVipManager>());
    build.delivery = std::make_shared<Vip::VipDeliveryHandler>(build.manager);
    if (gameItems) gameItems->RegisterSupportedGameItems(build.delivery);
    return build;
}

}  // namespace Fablewick::Economy

#include "game/inventory/InventorySystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/inventory/BoostersForSagaSystemBuilder.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/EventDecorators.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::Inventory {

namespace {

// Every event carries the player's lives. The analytics keep their decorators for the whole run and
// the settings store reaches the analytics, so the inventory is held weakly; without it, -1.
class InventoryManagerBasicEventDecorator final : public VantrelModules::Analytics::IEventDecoratorOf<VantrelModules::Analytics::BasicEvent> {
public:
    explicit InventoryManagerBasicEventDecorator(const std::shared_ptr<StoredInventory>& inventory) : inventory(inventory) {}
    void Decorate(VantrelModules::Analytics::BasicEvent& event) override {
        const auto held = inventory.lock();
        event.SetInventoryManagerParameters(held ? held->Lives() : -1);
    }

private:
    std::weak_ptr<StoredInventory> inventory;
};

}  // namespace

std::shared_ptr<VantrelModules::Foundation::ISystem> InventorySystemBuilder::Build() {
    auto system = std::make_shared<InventorySystem>();
    system->storedInventory = std::make_shared<StoredInventory>(userSettings_);
    system->inventoryManager = system->storedInventory;
    if (analytics_) analytics_->RegisterDecorator(std::make_shared<InventoryManagerBasicEventDecorator>(system->storedInventory));
    return system;
}

void InventorySystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<StoredInventory>().Implements<economy::IInventoryManager>();
    registry.Class<InventorySystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("inventoryManager", &InventorySystem::inventoryManager)
        .Field("storedInventory", &InventorySystem::storedInventory);
    VantrelModules::Foundation::RegisterSystemBuilder<InventorySystemBuilder>(registry)
        .Constructor<std::shared_ptr<Vantrel::IUserSettings>, std::shared_ptr<VantrelModules::Analytics::IAnalytics>>();
}

void RegisterInventoryTypes(core::reflection::Registry& registry) {
    InventorySystemBuilder::Describe(registry);
    BoostersForSagaSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Inventory

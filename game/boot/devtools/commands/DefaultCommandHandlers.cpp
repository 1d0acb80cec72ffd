// The inventory's touch-console commands.
#include "game/boot/devtools/commands/DefaultCommandHandlers.h"

#include "core/reflection/Registry.h"
#include "engine/console/Debug.h"
#include "game/boot/devtools/commands/DeveloperInventory.h"
#include "platform/TouchConsole.h"

namespace Fablewick::DevTools {

namespace {

// The commands are static functions with no instance to keep fields in, so what the constructor
// receives is kept here for the whole process. The shared pointers keep both objects alive until a
// later construction or Reset() replaces them.
struct Held {
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker;
};
// The static is made on the first call, so it does not depend on the order in which globals are
// set up. It is returned by reference because the constructor and Reset() assign through it.
Held& Current() {
    static Held held;
    return held;
}

}  // namespace

DefaultCommandHandlers::DefaultCommandHandlers(std::shared_ptr<economy::IInventoryManager> inventoryManager,
                                               std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker) {
    // Both members are assigned together, so a later construction with a null argument clears that
    // member rather than keeping the earlier one.
    Current() = {std::move(inventoryManager), std::move(timeTracker)};
}

// Gives up this holder's share of both objects; until the next construction the commands take
// their warning path.
void DefaultCommandHandlers::Reset() { Current() = {}; }

std::shared_ptr<economy::IInventoryManager> DefaultCommandHandlers::InventoryManager() { return Current().inventoryManager; }
std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> DefaultCommandHandlers::TimeTracker() { return Current().timeTracker; }

void DefaultCommandHandlers::Describe(core::reflection::Registry& registry) {
    using core::reflection::Visibility;
    using platform::CommandHandlerAttribute;
    using platform::CommandSuggestionsAttribute;
    // The number in each suggestion attribute is the argument's position, 0 for itemType and 1 for
    // amount. The text beside it must match the name a method is registered under here, so
    // renaming "ItemNames" means changing it in each place.
    registry.Class<DefaultCommandHandlers>()
        .Base<BaseCommandHandler>()
        .Constructor<std::shared_ptr<economy::IInventoryManager>, std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker>>()
        .StaticMethod("ItemNames", &DefaultCommandHandlers::ItemNames, Visibility::Private)
        .StaticMethod("Amounts", &DefaultCommandHandlers::Amounts, Visibility::Private)
        .StaticMethod("Give", &DefaultCommandHandlers::Give, CommandHandlerAttribute{"Inventory.Give", "Give inventory items"},
                      CommandSuggestionsAttribute{0, "ItemNames"}, CommandSuggestionsAttribute{1, "Amounts"})
        .StaticMethod("Deplete", &DefaultCommandHandlers::Deplete,
                      CommandHandlerAttribute{"Inventory.Deplete", "removes all of specified inventory item"},
                      CommandSuggestionsAttribute{0, "ItemNames"})
        .StaticMethod("ClearUnlimitedLives", &DefaultCommandHandlers::ClearUnlimitedLives,
                      CommandHandlerAttribute{"Inventory.ClearUnlimitedLives", std::nullopt});
}

void DefaultCommandHandlers::Give(std::string itemType, int amount) {
    if (auto inventory = EditableOrWarn(InventoryManager(), "Inventory.Give"))
        inventory->Add(itemType, amount, std::string(AnalyticsTag));
}

void DefaultCommandHandlers::Deplete(std::string itemType) {
    // Consumes exactly what is held at this moment: with 7 held, the call asks to consume 7.
    if (auto inventory = EditableOrWarn(InventoryManager(), "Inventory.Deplete"))
        inventory->Consume(itemType, inventory->GetAmount(itemType), std::string(AnalyticsTag));
}

void DefaultCommandHandlers::ClearUnlimitedLives() {
    auto timeTracker = TimeTracker();
    if (!timeTracker) {
        engine::Debug::LogWarning("Inventory.ClearUnlimitedLives: there is no time tracker");
        return;
    }
    const std::string timer(InfiniteLivesTimer);
    // Having no such timer is a normal case and ends without a warning. The check comes first so
    // that GetTimer() is asked only for a timer that exists.
    if (timeTracker->HasTimer(timer)) timeTracker->RemoveTimer(timeTracker->GetTimer(timer));
}

std::vector<std::string> DefaultCommandHandlers::ItemNames() { return InventoryItemNames::NonEmpty(); }
std::vector<std::string> DefaultCommandHandlers::Amounts() { return AmountSuggestions(); }

}  // namespace Fablewick::DevTools

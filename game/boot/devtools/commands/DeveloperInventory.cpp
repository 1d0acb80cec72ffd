// The inventory item names and the editable-inventory lookup of the developer tools.
#include "game/boot/devtools/commands/DeveloperInventory.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"
#include "engine/console/Debug.h"
#include "runtime/util/collections/CollectionExtensions.h"

namespace Fablewick::DevTools {

// NonEmpty() reads this list back instead of keeping its own, so adding a constant here also adds
// it to the suggestions of both command classes.
void InventoryItemNames::Describe(core::reflection::Registry& registry) {
    // Declaration order is what the suggestions show.
    registry.Class<InventoryItemNames>()
        .Static()
        .Constant("None", std::string())
        .Constant("Life", std::string("Life"))
        .Constant("TournamentLife", std::string("TournamentLife"))
        .Constant("Coin", std::string("Coin"))
        .Constant("BonusDrop", std::string("BonusDrop"))
        .Constant("BoosterShield", std::string("BoosterShield"))
        .Constant("BoosterSuperAim", std::string("BoosterSuperAim"))
        .Constant("BoosterSuperQueue", std::string("BoosterSuperQueue"))
        .Constant("BoosterShield_Unlimited", std::string("BoosterShield_Unlimited"))
        .Constant("BoosterSuperAim_Unlimited", std::string("BoosterSuperAim_Unlimited"))
        .Constant("BoosterSuperQueue_Unlimited", std::string("BoosterSuperQueue_Unlimited"));
}

std::vector<std::string> InventoryItemNames::NonEmpty() {
    // The names come from what Describe() registered, so that registration has to come before the
    // first request for suggestions.
    return runtime::util::CollectionExtensions::GetNonEmptyConstStringValues(core::reflection::TypeOf<InventoryItemNames>());
}

std::shared_ptr<IEditableInventory> EditableOrWarn(const std::shared_ptr<economy::IInventoryManager>& inventory,
                                                   std::string_view command) {
    // Casting a null pointer gives null, so a missing inventory and one of another type both end
    // in the single test below. A successful cast shares ownership with the argument.
    auto editable = std::dynamic_pointer_cast<IEditableInventory>(inventory);
    // For the command "Give" the log reads "Give: there is no inventory" for null, or "Give: the
    // inventory cannot be changed" when the cast failed.
    if (!editable)
        engine::Debug::LogWarning(std::string(command) + (inventory ? ": the inventory cannot be changed" : ": there is no inventory"));
    return editable;
}

std::shared_ptr<IEditableInventory> RegisteredEditable() {
    // Looked up again on each call, so a manager registered later is found without restarting
    // anything.
    return std::dynamic_pointer_cast<IEditableInventory>(VantrelModules::Foundation::ManagerRepository::TryGet<economy::IInventoryManager>());
}

// Texts rather than numbers, because they are offered as console input; Give and SetItem do not
// limit the amount to these four.
std::vector<std::string> AmountSuggestions() { return {"1", "10", "100", "1000"}; }

}  // namespace Fablewick::DevTools

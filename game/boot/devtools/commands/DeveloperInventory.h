// What the developer tools need of the inventory beyond reading it: tagged changes, the metadata
// list, and the item names the inventory knows.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/reflection/fwd.h"
#include "services/economy/ports/IInventoryManager.h"

namespace Fablewick::DevTools {

// The inventory's known item ids as its text constants, in declaration order; "None" is the empty
// id. The consoles offer these as suggestions, but take any text as an item id.
struct InventoryItemNames {
    static constexpr std::string_view QualifiedName = "VantrelModules.GameCore.Inventory.InventoryItem";
    static void Describe(core::reflection::Registry& registry);
    // The non-empty constants in declaration order, read through the type registry.
    static std::vector<std::string> NonEmpty();
};

// The inventory with its metadata list. Every change carries an analytics tag saying who made it
// ("Console" for console commands, "cheat" for the developer views).
// Port: filled by game/boot/economy/InventoryAdapters.h (EditableInventory over the inventory
// manager), found in the manager repository under economy::IInventoryManager; stand-in:
// tests/game/boot/devtools/DevToolsFakes.h (TaggedInventory).
class IEditableInventory : public economy::IInventoryManager {
public:
    // Every item that has metadata, with it, in the metadata's own order.
    virtual std::vector<std::pair<economy::InventoryItem, std::shared_ptr<const economy::InventoryItemMetaData>>> AllMetaData() const = 0;
};

// The editable side of an inventory; none (with a warning naming `command` on the engine's log)
// when there is no inventory or it cannot be changed.
std::shared_ptr<IEditableInventory> EditableOrWarn(const std::shared_ptr<economy::IInventoryManager>& inventory,
                                                   std::string_view command);

// The editable side of the inventory in the manager repository; none, without a word, when there
// is no inventory or it cannot be changed (the developer views then do nothing).
std::shared_ptr<IEditableInventory> RegisteredEditable();

// The amount suggestions of the inventory commands.
std::vector<std::string> AmountSuggestions();

}  // namespace Fablewick::DevTools

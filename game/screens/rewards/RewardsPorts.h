// The inventory services the reward screens call beyond the inventory's own port: unlimited
// variants, transactions, the stored amounts, and the button impact animation.
#pragma once

#include "core/fibers/Coroutine.h"
#include "game/screens/rewards/ItemTransactions.h"
#include "game/screens/widgets/buttonarea/ButtonImpactAnimator.h"
#include "services/economy/ports/IInventoryManager.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace OmbrelUI {
class UISprite;
}

namespace rewards {

using economy::InventoryItem;
using economy::ItemAmount;

// Port: filled by game/inventory/timed/UnlimitedItems.h (composed by the boot); stand-in:
// tests/game/screens/rewards/RewardsTestSupport.h.
class IUnlimitedItems {
public:
    virtual ~IUnlimitedItems() = default;
    virtual bool HasUnlimitedTime(const InventoryItem& item) const = 0;
    // True for the time-limited unlimited variants ("BoosterShield_Unlimited", ...).
    virtual bool IsUnlimitedType(const InventoryItem& item) const = 0;
    // The ordinary item of a variant; the item itself for any other.
    virtual InventoryItem GetCorrespondingNonUnlimitedItem(const InventoryItem& item) const = 0;
};

// The per-item amounts of the inventory's stored state, which a snapshot copies.
// Port: filled by game/boot/economy/InventoryAdapters.h (StoredInventoryItems); stand-in:
// tests/game/screens/rewards/RewardsTestSupport.h.
class IInventoryStoredState {
public:
    virtual ~IInventoryStoredState() = default;
    virtual std::map<std::string, int> items() const = 0;
};

// The button area's impact, which a reward's flight may end in (none does in the game).
using VantrelModules::GameCore::ButtonArea::IButtonImpactAnimator;

// Sets the sprite to the item's icon; nothing for no metadata.
void ConfigureSprite(const economy::InventoryItemMetaData* metaData, OmbrelUI::UISprite& sprite);

}  // namespace rewards

// What the developer views need of modules this build does not have yet, beyond the editable
// inventory and the ad presenters the console commands share with them (commands/DeveloperInventory.h,
// commands/AdPresenterPorts.h): the booster kind of inventory metadata and the lives manager's
// regeneration maximum. The views find each in the manager repository; a developer build registers
// them there.
#pragma once

#include "services/economy/ports/IInventoryManager.h"

#include <string_view>

namespace devtools {

// The inventory metadata of a booster; the developer view's booster grant looks for this kind.
struct BoosterItemMetaData : economy::InventoryItemMetaData {};

// Port: filled by game/boot/economy/LivesAdapters.h (LivesRegeneration, registered by the boot); stand-in:
// tests/game/boot/devtools/views/DevViewsFakes.h (FixedLivesRegeneration).
class ILivesRegeneration {
public:
    static constexpr std::string_view QualifiedName = "devtools.ILivesRegeneration";
    virtual ~ILivesRegeneration() = default;
    // The number of lives regeneration fills up to.
    virtual int GetLifeRegenerationMax() const = 0;
};

}  // namespace devtools

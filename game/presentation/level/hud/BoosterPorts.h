// What the booster bar, the special-booster offer and the booster dialogs reach of the inventory,
// the booster metadata, unlimited items and the dialogs they open.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "game/powers/boosters/BoosterLogic.h"
#include "services/economy/ports/IShopManager.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OmbrelUI {
class UISprite;
}

namespace hud {

using InventoryItem = std::string;

// A booster's metadata as the level screen reads it: the game's booster metadata.
using BoosterMetaData = powers::FWBoosterMetaData;

// Shows the booster's picture on the sprite (none leaves the sprite as it is).
void ConfigureSprite(const BoosterMetaData& meta, OmbrelUI::UISprite& sprite);

// The inventory and boosters for the saga.
// Port: filled by game/boot/economy/InventoryAdapters.h (BoosterBarInventory, its metadata and unlocked list over
// game/inventory/boosters/BoostersForSaga.h), composed by game/boot/economy/LevelHudAdapters.cpp (ComposeLevelHud);
// stand-in: tests/game/presentation/level/hud/HudFakes.h.
class IBoosterInventory {
public:
    virtual ~IBoosterInventory() = default;
    // The stored amount less reservations; 0 for the empty id.
    virtual int GetAmount(const InventoryItem& item) const = 0;
    int GetNumberOfBoosters(const InventoryItem& item) const { return item.empty() ? 0 : GetAmount(item); }
    // Lowers the amount (never below 0), raises InventoryChanged and saves.
    virtual void Consume(const InventoryItem& item, int amount, const std::string& analyticsTag) = 0;
    // Raised with the changed item after every change.
    virtual engine::EventView<const InventoryItem&> InventoryChanged() = 0;
    // None for an item without booster metadata.
    virtual std::optional<BoosterMetaData> GetBoosterMetaData(const InventoryItem& item) const = 0;
    virtual std::vector<InventoryItem> GetUnlockedBoosters() const = 0;
};

// Port: filled by game/boot/economy/LivesAdapters.h (UnlimitedBoosterTime); stand-in: tests/game/presentation/level/hud/HudFakes.h.
class IUnlimitedItems {
public:
    virtual ~IUnlimitedItems() = default;
    virtual int GetTimeLeftInSeconds(const InventoryItem& item) const = 0;
};

// The two dialogs of a booster's use: the confirmation and the shop's purchase dialog. Each puts
// the view's raw closing result into `result` (empty when the view closed without one, as by
// CloseAll), so the caller decides what an empty result means.
// Port: filled by game/presentation/views/ViewBoosterDialogs.h (ViewBoosterDialogs, over the view manager
// and the store's purchase view, made by game/boot/economy/LevelHudAdapters.cpp); stand-in:
// tests/game/presentation/level/hud/HudFakes.h.
class IBoosterDialogs {
public:
    virtual ~IBoosterDialogs() = default;
    [[nodiscard]] virtual Fibers::Coroutine ShowConfirmUse(InventoryItem item, Fibers::EnumeratorResult<std::any> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine ShowBuyShopItem(std::shared_ptr<const economy::ShopItem> item, bool tutorial,
                                                            Fibers::EnumeratorResult<std::any> result) = 0;
};

// The purchase dialog's results.
enum class BuyResult : int { SuccessfullyBought = 0, FailedToBuy = 1 };

}  // namespace hud

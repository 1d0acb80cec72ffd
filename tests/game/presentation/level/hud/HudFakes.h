// Recording stand-ins of the booster ports: an inventory in memory, dialogs that close with the
// result a test sets (none: closed without a result), and a log of every call.
#pragma once

#include "core/fibers/FiberHelper.h"
#include "game/presentation/level/hud/BoosterPorts.h"

#include <map>
#include <string>
#include <vector>

namespace hud::testing {

using CallLog = std::vector<std::string>;

// A booster's metadata as the bar, the offer and the dialogs read it.
inline BoosterMetaData Meta(std::string title, std::string icon, int unlockAt, std::string inGameShopItem, bool thrownAsBall) {
    // Title, icon and shop item are all strings, so swapped arguments would still compile. Callers
    // have to keep to the order of the parameters.
    BoosterMetaData meta;
    meta.title = std::move(title);
    meta.iconSpriteName = std::move(icon);
    meta.unlockAtLevelIndex = unlockAt;
    meta.InGameShopItemIdentifier = std::move(inGameShopItem);
    meta.isThrownAsBall = thrownAsBall;
    return meta;
}

// Holds the amounts in a public map that tests fill directly. Writing to the map raises no change
// event; Consume does.
class FakeBoosterInventory final : public IBoosterInventory {
public:
    explicit FakeBoosterInventory(CallLog& log) : log_(log) {}
    int GetAmount(const InventoryItem& item) const override {
        // Looks the item up without inserting it, so asking for an unknown booster gives 0 and
        // leaves the map as it was.
        auto it = amounts.find(item);
        return it == amounts.end() ? 0 : it->second;
    }
    void Consume(const InventoryItem& item, int amount, const std::string& tag) override {
        log_.push_back("Consume(" + item + "," + std::to_string(amount) + "," + tag + ")");
        // The stock stops at zero: consuming 1 from 0 leaves 0, while the log still records the 1
        // that was asked for.
        amounts[item] = std::max(0, GetAmount(item) - amount);
        // Raised after the new amount is stored, so a listener that asks for the amount gets the
        // reduced one.
        changed_(item);
    }
    engine::EventView<const InventoryItem&> InventoryChanged() override { return changed_; }
    std::optional<BoosterMetaData> GetBoosterMetaData(const InventoryItem& item) const override {
        auto it = meta.find(item);
        // An item without metadata is an ordinary answer here, and callers have to check the
        // optional before they use it.
        if (it == meta.end()) return std::nullopt;
        return it->second;
    }
    std::vector<InventoryItem> GetUnlockedBoosters() const override { return unlocked; }

    std::map<InventoryItem, int> amounts;
    std::map<InventoryItem, BoosterMetaData> meta;
    std::vector<InventoryItem> unlocked;

private:
    // A reference, so the log has to be created before this fake and outlive it.
    CallLog& log_;
    engine::Event<const InventoryItem&> changed_;
};

// Each dialog stays open for one step, then closes with its result.
class FakeBoosterDialogs final : public IBoosterDialogs {
public:
    explicit FakeBoosterDialogs(CallLog& log) : log_(log) {}
    // The parameters are taken by value because the coroutine goes on after its yield, when the
    // caller's own variables may be gone.
    Fibers::Coroutine ShowConfirmUse(InventoryItem item, Fibers::EnumeratorResult<std::any> result) override {
        log_.push_back("ShowConfirmUse(" + item + ")");
        co_yield nullptr;
        result.Set(confirmResult);
    }
    Fibers::Coroutine ShowBuyShopItem(std::shared_ptr<const economy::ShopItem> item, bool tutorial,
                                      Fibers::EnumeratorResult<std::any> result) override {
        log_.push_back("ShowBuyShopItem(" + item->Type.ToString() + "," + (tutorial ? "true" : "false") + ")");
        // Keeps the purchase open for one step, which gives a test room to tap again while it is
        // still running.
        co_yield nullptr;
        // Stock is added for a successful purchase when both an item and an inventory have been
        // set. The pointer form of any_cast tests the type first, so a result of another type is
        // passed over instead of throwing.
        if (buyAddsToInventory && buyResult.has_value() && inventory && std::any_cast<BuyResult>(&buyResult) &&
            std::any_cast<BuyResult>(buyResult) == BuyResult::SuccessfullyBought)
            inventory->amounts[buyAddsToInventory.value()] += 1;
        // Set after the stock has changed, so whoever waits for the result already finds the
        // bought item in the inventory.
        result.Set(buyResult);
    }
    std::any confirmResult = 0;
    // Success unless a test says otherwise. An empty std::any stands for a dialog that was closed
    // without a result.
    std::any buyResult = BuyResult::SuccessfullyBought;
    // The item a successful purchase adds (as the shop would), none to add nothing.
    std::optional<InventoryItem> buyAddsToInventory;
    // Not owned. While it is null a purchase still reports its result but adds nothing.
    FakeBoosterInventory* inventory = nullptr;

private:
    CallLog& log_;
};

// A shop in memory that knows just what Add put into it. Metadata is null and the two list queries
// are empty, so code under test has to cope with those answers.
class FakeShop final : public economy::IShopManager {
public:
    std::shared_ptr<const economy::ShopItem> GetShopItem(const economy::ShopItemIdentifier& id) const override {
        auto it = items.find(id);
        // An unknown identifier gives null instead of an error.
        return it == items.end() ? nullptr : it->second;
    }
    std::shared_ptr<const economy::ShopItemMetaData> GetMetaDataForShopItem(const economy::ShopItem&) const override {
        return nullptr;
    }
    std::vector<std::shared_ptr<const economy::ShopItem>> ShopItemsWithIAPForItems(std::string_view) const override { return {}; }
    std::vector<std::shared_ptr<const economy::ShopItem>> ShopItemsWithCustomTag(std::string_view) const override { return {}; }
    void Add(const std::string& id) {
        auto item = std::make_shared<economy::ShopItem>();
        item->Type = id;
        item->CurrencyPrice = 100;
        // Adding the same id again replaces the item. Pointers handed out before keep the old one
        // alive.
        items[id] = item;
    }
    std::map<std::string, std::shared_ptr<const economy::ShopItem>> items;
};

}  // namespace hud::testing

// Paying for a tier and delivering it: the purchaser that runs the shop's purchase for the
// current tier and the price texts, and the delivery of "EndlessOffer" items, which grants the
// tier the item names (also after its instance ended) and advances the progress only for the
// current tier.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/fibers/Fiber.h"
#include "game/store/endlessoffer/model/EndlessOfferFeatureHandler.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "game/store/purchasing/Shop.h"

namespace VantrelModules::EndlessOffer {

class IEndlessOfferPurchaser {
public:
    virtual ~IEndlessOfferPurchaser() = default;
    // Buys or claims the tier at the active instance's progress; the callback gets the outcome.
    // A purchase still running is ended by the next one.
    virtual void BuyCurrentTier(const std::string& identifier, std::function<void(bool)> callback) = 0;
    // L("Free") for a free tier, the product's price, or L("Purchase") for an unknown product.
    virtual std::string GetPrice(const std::string& identifier) = 0;
    // The catalogue price × 100, truncated; 0 for a free tier or an unknown product.
    virtual int GetConvertedVantrelPrice(const std::string& identifier) = 0;
};

// Lifetime: its fiber ends with it.
class EndlessOfferPurchaser final : public IEndlessOfferPurchaser {
public:
    EndlessOfferPurchaser(std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<InAppPurchase::IProducts> products,
                          std::shared_ptr<IEndlessOfferFeatureHandler> handler, std::shared_ptr<Vantrel::IUserSettings> userSettings);
    // A paid tier is first kept among the type's pending tiers (saved), so its delivery still
    // finds its rewards if the run dies or the instance ends before the payment completes.
    // Without an active instance, or past the end of a chain without looping tiers, the callback
    // gets false at once.
    void BuyCurrentTier(const std::string& identifier, std::function<void(bool)> callback) override;
    std::string GetPrice(const std::string& identifier) override;
    int GetConvertedVantrelPrice(const std::string& identifier) override;

private:
    std::shared_ptr<InAppPurchase::InAppProduct> Product(const std::string& identifier) const;
    static Fibers::Coroutine Buy(std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<const Purchasing::Purchase> purchase,
                                 std::function<void(bool)> callback);
    void RememberPendingTier(const std::string& instanceId, std::int32_t position, const EndlessOfferTierData& tier);

    std::shared_ptr<Purchasing::IShop> shop;
    std::shared_ptr<InAppPurchase::IProducts> products;
    std::shared_ptr<IEndlessOfferFeatureHandler> handler;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    Fibers::Fiber fiber;
};

class EndlessOfferSupportedGameItems final : public GameItems::ISupportedGameItems {
public:
    EndlessOfferSupportedGameItems(std::shared_ptr<IEndlessOfferFeatureHandler> handler, std::shared_ptr<economy::IInventoryManager> inventory,
                                   std::shared_ptr<Vantrel::IUserSettings> userSettings);
    bool IsItemSupported(const GameItems::GameItem& item) override { return item.ItemType == kItemType; }
    // Items in order, stopping at the first of another type. Each grants the rewards of the tier
    // it names, once: those kept for its pending purchase, else the active instance's tier at
    // that position when it is the current one. The progress advances when the named position is
    // the active instance's current one.
    void GiveItems(const std::vector<GameItems::GameItem>& items, const GameItems::PurchaseInfoDto& info) override;

private:
    void GiveTier(const TierTicket& ticket, const GameItems::PurchaseInfoDto& info);
    std::shared_ptr<IEndlessOfferFeatureHandler> handler;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
};

}  // namespace VantrelModules::EndlessOffer

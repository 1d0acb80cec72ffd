/*
 * Buys the offer's current tier and pays out its rewards when the bought item is delivered. The
 * purchaser packs product, instance and position into a ticket that becomes the purchase's only
 * game item, and GiveItems reads the ticket back from the item's id. The rewards of a paid tier
 * are stored in the type data before the purchase starts; delivery prefers that copy and then
 * erases it. Progress advances on delivery, not in the purchase callback.
 */
#include "game/store/endlessoffer/model/EndlessOfferPurchase.h"

#include <algorithm>
#include <stdexcept>

#include "game/store/iap/store/InAppProduct.h"
#include "services/localisation/L.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::EndlessOffer {

EndlessOfferPurchaser::EndlessOfferPurchaser(std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<InAppPurchase::IProducts> products,
                                             std::shared_ptr<IEndlessOfferFeatureHandler> handler,
                                             std::shared_ptr<Vantrel::IUserSettings> userSettings)
    : shop(std::move(shop)), products(std::move(products)), handler(std::move(handler)), userSettings(std::move(userSettings)) {
    if (!this->shop) throw std::invalid_argument("shop");
    if (!this->products) throw std::invalid_argument("products");
    if (!this->handler) throw std::invalid_argument("handler");
    if (!this->userSettings) throw std::invalid_argument("userSettings");
}

void EndlessOfferPurchaser::RememberPendingTier(const std::string& instanceId, std::int32_t position, const EndlessOfferTierData& tier) {
    const auto typeData = handler->TypeCustomData();
    // Without a type record nothing is stored, and delivery then depends on the tier still being
    // the current one.
    if (!typeData) return;
    auto& pending = typeData->PendingTiers;
    // One entry per instance and position. A failed purchase leaves its entry in place, so a
    // second try finds it and keeps the rewards stored the first time.
    const bool known = std::any_of(pending.begin(), pending.end(),
                                   [&](const EndlessOfferPendingTier& p) { return p.FeatureInstanceId == instanceId && p.Position == position; });
    if (!known) pending.push_back({instanceId, position, tier.Rewards});
    userSettings->SaveLocalSettings();
}

// The tier is looked up by progress, while the identifier alone decides between a free and a paid
// purchase, so callers pass the current tier's own identifier. The callback may be empty.
void EndlessOfferPurchaser::BuyCurrentTier(const std::string& identifier, std::function<void(bool)> callback) {
    const auto data = handler->InstanceCustomData();
    const auto metaData = handler->MetaData();
    const std::string instanceId = handler->GetFeatureId();
    const auto tier = data && metaData ? TierChain(*metaData).At(data->Progress) : std::nullopt;
    if (!tier || instanceId.empty()) {
        // Here the callback runs before BuyCurrentTier returns; otherwise it runs later, from the
        // coroutine.
        if (callback) callback(false);
        return;
    }
    const TierTicket ticket{identifier, instanceId, data->Progress};
    std::vector<GameItems::GameItem> items{ticket.ToGameItem()};
    std::shared_ptr<const Purchasing::Purchase> purchase;
    if (identifier.empty()) {
        purchase = std::make_shared<Purchasing::FreePurchase>(std::move(items));
    } else {
        // Has to come before the purchase starts, so that the rewards are already saved if the
        // game is closed during payment.
        RememberPendingTier(instanceId, ticket.Position, *tier);
        purchase = std::make_shared<Purchasing::IAPPurchase>(std::move(items), identifier);
    }
    fiber.Start(Buy(shop, std::move(purchase), std::move(callback)));
}

Fibers::Coroutine EndlessOfferPurchaser::Buy(std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<const Purchasing::Purchase> purchase,
                                             std::function<void(bool)> callback) {
    Fibers::EnumeratorResult<Purchasing::PurchaseResult> result;
    // The shop fills result while this routine waits, so it is read only after the yield.
    co_yield shop->Purchase(std::move(purchase), std::string(kItemType), result);
    if (callback) callback(result.value().Success);
}

std::shared_ptr<InAppPurchase::InAppProduct> EndlessOfferPurchaser::Product(const std::string& identifier) const {
    // Tiers name their product without the store prefix, so it is put back for the lookup.
    return products->GetProductFromIdentifier(InAppPurchase::InAppProductVantrelInfo::IdentifierPrefix() + identifier);
}

std::string EndlessOfferPurchaser::GetPrice(const std::string& identifier) {
    using Localization::L;
    if (identifier.empty()) return L::Get("Free");
    const auto product = Product(identifier);
    // An unknown product shows the localised "Purchase" text in place of a price.
    return product ? product->FormattedPrice() : L::Get("Purchase");
}

// 0 stands for a free tier and also for an unknown product, so the result alone does not tell the
// two apart.
int EndlessOfferPurchaser::GetConvertedVantrelPrice(const std::string& identifier) {
    if (identifier.empty()) return 0;
    const auto product = Product(identifier);
    return product ? product->GetIntConvertedVantrelInfoPrice() : 0;
}

EndlessOfferSupportedGameItems::EndlessOfferSupportedGameItems(std::shared_ptr<IEndlessOfferFeatureHandler> handler,
                                                               std::shared_ptr<economy::IInventoryManager> inventory,
                                                               std::shared_ptr<Vantrel::IUserSettings> userSettings)
    : handler(std::move(handler)), inventory(std::move(inventory)), userSettings(std::move(userSettings)) {
    if (!this->handler) throw std::invalid_argument("handler");
    if (!this->inventory) throw std::invalid_argument("inventory");
    if (!this->userSettings) throw std::invalid_argument("userSettings");
}

void EndlessOfferSupportedGameItems::GiveItems(const std::vector<GameItems::GameItem>& items, const GameItems::PurchaseInfoDto& info) {
    for (const auto& item : items) {
        if (!IsItemSupported(item)) break;
        // An id that does not parse as a ticket pays nothing, and the loop goes on.
        const auto ticket = TierTicket::Parse(item.ItemId);
        if (ticket) GiveTier(*ticket, info);
    }
}

void EndlessOfferSupportedGameItems::GiveTier(const TierTicket& ticket, const GameItems::PurchaseInfoDto& info) {
    const auto data = handler->InstanceCustomData();
    // With progress 4, a ticket for position 4 of the same instance is current and moves progress
    // to 5. If that ticket is delivered again, it is no longer current and its stored entry is
    // gone, so it pays nothing.
    const bool current = data && handler->GetFeatureId() == ticket.FeatureInstanceId && data->Progress == ticket.Position;

    std::optional<std::vector<ItemAmount>> rewards;
    bool changed = false;
    // Looked up first and regardless of current: the type data outlives the instance, so a late
    // payment still finds its rewards.
    if (const auto typeData = handler->TypeCustomData()) {
        auto& pending = typeData->PendingTiers;
        const auto found = std::find_if(pending.begin(), pending.end(), [&](const EndlessOfferPendingTier& p) {
            return p.FeatureInstanceId == ticket.FeatureInstanceId && p.Position == ticket.Position;
        });
        if (found != pending.end()) {
            // Copied out before the erase, which invalidates the iterator.
            rewards = found->Rewards;
            pending.erase(found);
            changed = true;
        }
    }
    // Free tiers are not stored as pending, so their rewards come from the chain here, and only
    // while the tier is current.
    if (!rewards && current)
        if (const auto metaData = handler->MetaData())
            if (const auto tier = TierChain(*metaData).At(ticket.Position)) rewards = tier->Rewards;

    if (rewards)
        for (const auto& reward : *rewards) inventory->Add(reward.ItemId, reward.Amount, info.AnalyticsTag, info.SessionId, info.TransactionDataId);
    // A late ticket from an ended instance pays its stored rewards but leaves the running
    // instance's progress alone. A current ticket for which no rewards were found does not advance
    // either.
    if (current && rewards) {
        data->Progress += 1;
        changed = true;
    }
    // Saves once, after the rewards, the erased entry and the progress are all in place; a ticket
    // that matched nothing causes no save.
    if (changed) userSettings->SaveLocalSettings();
}

}  // namespace VantrelModules::EndlessOffer

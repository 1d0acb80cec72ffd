/*
 * Answers questions about one offer's type, prices, rewards, artwork and pending purchase. Nearly
 * every getter goes through GetMetaData, which reads the metadata at the first call and keeps it,
 * and falls back to a neutral value when there is none. Sale prices go from the metadata's
 * identifier through FullIdentifier to the product list, while coin prices are used as text for
 * display and parsed for numbers. Pending purchases live in the data of the offer type, looked up
 * by this offer's instance id. The factory makes a new offer object at each call.
 */
#include "game/store/offers/feature/SpecialOffer.h"

#include <algorithm>
#include <charconv>

#include "game/store/iap/store/InAppProduct.h"

namespace VantrelModules::SpecialOffers {

SpecialOffer::SpecialOffer(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::IFeatureTypeHandler> handler,
                           std::shared_ptr<InAppPurchase::IProducts> products, std::shared_ptr<Common::ISpecialOfferValidator> validator,
                           std::shared_ptr<Common::ITextureFromUrlLoader> textureFromUrlLoader, std::string featureInstanceId)
    : SpecialOfferBase(std::move(featureManager), std::move(handler), std::move(validator), std::move(featureInstanceId)),
      products(std::move(products)), textureFromUrlLoader(std::move(textureFromUrlLoader)) {}

std::shared_ptr<SpecialOfferMetaData> SpecialOffer::GetMetaData() {
    // The flag is separate from the pointer so that a null result is remembered as well: a failed
    // read is not tried again, and data that arrives later is seen by a new offer object only.
    if (!metaDataRead) {
        const auto featureData = GetFeatureData();
        metaData = featureData ? featureManager->GetFeatureInstanceMetaData<SpecialOfferMetaData>(featureData) : nullptr;
        metaDataRead = true;
    }
    return metaData;
}

const Common::OfferOverviewBase* SpecialOffer::GetOverviewConfig() {
    const auto data = GetMetaData();
    // Points into the metadata that the metaData member keeps alive, so the pointer must not
    // outlive this offer.
    return data ? &data->Overview : nullptr;
}

Common::SpecialOfferTypeEnum SpecialOffer::GetType() {
    const auto data = GetMetaData();
    // Without metadata the type reads as IAP, so a caller that must tell the two cases apart has
    // to check GetMetaData.
    return data ? data->Overview.SpecialOfferType : Common::SpecialOfferTypeEnum::IAP;
}

std::vector<Common::ItemAmount> SpecialOffer::GetReward() {
    const auto data = GetMetaData();
    return data ? data->Rewards.Reward : std::vector<Common::ItemAmount>{};
}

bool SpecialOffer::UsesAutomaticRewardLayout() {
    const auto data = GetMetaData();
    return data ? data->Rewards.AutomaticRewardLayout : true;
}

std::string SpecialOffer::FullIdentifier(const std::string& identifier) {
    // An empty identifier stays empty. With the prefix added it would look like a real product,
    // and the empty checks in PriceText and in the analytics would miss it.
    return identifier.empty() ? std::string() : InAppPurchase::InAppProductVantrelInfo::IdentifierPrefix() + identifier;
}

std::string SpecialOffer::GetIAPIdentifierNow() {
    const auto data = GetMetaData();
    return data ? FullIdentifier(data->NewPrice.IapPriceNow) : std::string();
}

std::string SpecialOffer::GetIAPIdentifierBefore() {
    const auto data = GetMetaData();
    return data ? FullIdentifier(data->OldPrice.IapPriceBefore) : std::string();
}

std::string SpecialOffer::PriceText(const std::string& fullIdentifier) {
    // The product list is not asked for an empty identifier, and an unknown product gives an empty
    // text, not an error.
    const auto product = fullIdentifier.empty() ? nullptr : products->GetProductFromIdentifier(fullIdentifier);
    return product ? product->FormattedPrice() : std::string();
}

std::string SpecialOffer::GetPriceNow() {
    const auto data = GetMetaData();
    if (!data) return {};
    switch (GetType()) {
    case Common::SpecialOfferTypeEnum::IAP: return PriceText(GetIAPIdentifierNow());
    // The coin price is shown as written in the metadata, with no check that it is a number.
    case Common::SpecialOfferTypeEnum::Coins: return data->NewPrice.CoinPriceNow;
    case Common::SpecialOfferTypeEnum::Free: return {};
    }
    // Reached when the type holds a value outside the enum's named ones.
    return {};
}

std::string SpecialOffer::GetPriceBefore() {
    const auto data = GetMetaData();
    if (!data) return {};
    switch (GetType()) {
    case Common::SpecialOfferTypeEnum::IAP: return PriceText(GetIAPIdentifierBefore());
    case Common::SpecialOfferTypeEnum::Coins:
        // A coin offer may name a sale product as its old price; that product's formatted price
        // then wins over CoinPriceBefore, even when the lookup yields an empty text.
        if (!data->OldPrice.CoinPriceBeforeAsIAP.empty()) return PriceText(FullIdentifier(data->OldPrice.CoinPriceBeforeAsIAP));
        return data->OldPrice.CoinPriceBefore;
    case Common::SpecialOfferTypeEnum::Free: return {};
    }
    return {};
}

namespace {

// Empty or other text reads as 0; the validation keeps such an offer from being shown.
int OfferCoins(const std::string& text) { return ParseCoinPrice(text).value_or(0); }

}  // namespace

std::optional<int> ParseCoinPrice(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "250" gives 250, while "250c" stops before the end and
    // gives none. "+5", " 5" and a value too large for int give none as well.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

int SpecialOffer::GetCoinPriceNow() {
    const auto data = GetMetaData();
    // GetPriceNow returns the same field as text, so "abc" is displayed there and counts as 0
    // here.
    return data ? OfferCoins(data->NewPrice.CoinPriceNow) : 0;
}

int SpecialOffer::GetCoinPriceBefore() {
    const auto data = GetMetaData();
    return data ? OfferCoins(data->OldPrice.CoinPriceBefore) : 0;
}

bool SpecialOffer::HidePriceBefore() {
    const auto data = GetMetaData();
    return !data || data->OldPrice.IapPriceBefore.empty();
}

std::string SpecialOffer::GetCommaSeparatedRewardList() {
    std::string list;
    for (const auto& reward : GetReward()) {
        // The comma goes before each entry but the first: 500 of Coin gives "500xCoin", then 2 of
        // BoosterShield makes it "500xCoin,2xBoosterShield".
        if (!list.empty()) list += ",";
        list += std::to_string(reward.Amount) + "x" + reward.ItemId;
    }
    return list;
}

std::vector<GameItems::GameItem> SpecialOffer::GetRewardsAsGameItems() {
    std::vector<GameItems::GameItem> items;
    for (const auto& reward : GetReward())
        items.push_back({std::string(GameItems::InventorySupportedGameItems::kInventoryType), reward.ItemId, reward.Amount});
    // The marker has the feature type as its type, the instance id as its item and the amount 0.
    // It is added even when there are no rewards, so the list is never empty.
    items.push_back({handler->FeatureType(), featureInstanceId, 0});
    return items;
}

bool SpecialOffer::PendingPurchaseExists() {
    const auto data = GetTypeData();
    // The list belongs to the offer type and can hold other offers' ids, hence the search for this
    // one.
    return data && std::find(data->PendingPurchases.begin(), data->PendingPurchases.end(), featureInstanceId) != data->PendingPurchases.end();
}

void SpecialOffer::ConsumePendingPurchase() {
    const auto data = GetTypeData();
    if (!data) return;
    const auto found = std::find(data->PendingPurchases.begin(), data->PendingPurchases.end(), featureInstanceId);
    // Erasing the end iterator is undefined, so an absent id is skipped. One entry goes per call;
    // a duplicate id would still be pending.
    if (found != data->PendingPurchases.end()) data->PendingPurchases.erase(found);
}

std::shared_ptr<engine::Texture2D> SpecialOffer::LoadTexture() {
    const auto data = GetMetaData();
    return data ? textureFromUrlLoader->LoadTextureFromUrl(data->Overview.TextureURL) : nullptr;
}

std::shared_ptr<engine::Texture2D> SpecialOffer::LoadButtonTexture() {
    const auto data = GetMetaData();
    return data ? textureFromUrlLoader->LoadTextureFromUrl(data->Overview.ButtonTextureURL) : nullptr;
}

Common::OfferPurchaseParameters PurchaseParametersOf(ISpecialOffer& offer) {
    Common::OfferPurchaseParameters purchase;
    // The price and reward getters below share the offer's cached metadata, so the values come
    // from one read.
    purchase.offerIndex = 0;
    purchase.purchaseType = std::string(Common::NameOf(offer.GetType()));
    purchase.iapIdentifier = offer.GetIAPIdentifierNow();
    purchase.coinPrice = offer.GetCoinPriceNow();
    purchase.rewards = offer.GetCommaSeparatedRewardList();
    return purchase;
}

Common::OfferPtr SpecialOfferFactory::Create(const std::string& featureInstanceId) {
    // The dependencies are copied and not moved, as the factory needs them for the next offer.
    return std::make_shared<SpecialOffer>(featureManager, handler, products, validator, textureFromUrlLoader, featureInstanceId);
}

}  // namespace VantrelModules::SpecialOffers

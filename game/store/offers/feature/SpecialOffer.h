// The offer of the "special-offer" type: prices, rewards and artwork read from its metadata.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/store/iap/store/StoreInterfaces.h"
#include "game/store/offers/analytics/SpecialOfferEvents.h"
#include "game/store/offers/feature/SpecialOfferMetaData.h"
#include "game/store/offers/model/SpecialOfferBase.h"

namespace VantrelModules::SpecialOffers {

class ISpecialOffer : public virtual Common::ISpecialOfferBase {
public:
    virtual std::vector<Common::ItemAmount> GetReward() = 0;
    // With the store prefix; empty when the metadata names none.
    virtual std::string GetIAPIdentifierNow() = 0;
    virtual std::string GetIAPIdentifierBefore() = 0;
    virtual std::string GetPriceNow() = 0;
    virtual int GetCoinPriceNow() = 0;
    virtual std::string GetPriceBefore() = 0;
    virtual Common::SpecialOfferTypeEnum GetType() = 0;
    // Null while the offer has no feature data or its metadata does not decode.
    virtual std::shared_ptr<SpecialOfferMetaData> GetMetaData() = 0;
    virtual std::string GetCommaSeparatedRewardList() = 0;
    virtual bool HidePriceBefore() = 0;
    virtual bool UsesAutomaticRewardLayout() = 0;
    virtual int GetCoinPriceBefore() = 0;
};

class SpecialOffer final : public Common::SpecialOfferBase, public ISpecialOffer {
public:
    SpecialOffer(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::IFeatureTypeHandler> handler,
                 std::shared_ptr<InAppPurchase::IProducts> products, std::shared_ptr<Common::ISpecialOfferValidator> validator,
                 std::shared_ptr<Common::ITextureFromUrlLoader> textureFromUrlLoader, std::string featureInstanceId);

    std::vector<Common::ItemAmount> GetReward() override;
    std::string GetIAPIdentifierNow() override;
    std::string GetIAPIdentifierBefore() override;
    std::string GetPriceNow() override;
    int GetCoinPriceNow() override;
    std::string GetPriceBefore() override;
    Common::SpecialOfferTypeEnum GetType() override;
    std::shared_ptr<SpecialOfferMetaData> GetMetaData() override;
    std::string GetCommaSeparatedRewardList() override;
    bool HidePriceBefore() override;
    bool UsesAutomaticRewardLayout() override;
    int GetCoinPriceBefore() override;

    bool IsFree() override { return GetType() == Common::SpecialOfferTypeEnum::Free; }
    std::shared_ptr<engine::Texture2D> LoadTexture() override;
    std::shared_ptr<engine::Texture2D> LoadButtonTexture() override;
    bool PendingPurchaseExists() override;
    void ConsumePendingPurchase() override;
    // The rewards as "Inventory" items, then the marker the delivery hook turns into a pending purchase.
    std::vector<GameItems::GameItem> GetRewardsAsGameItems() override;

    // The store prefix before a non-empty identifier.
    static std::string FullIdentifier(const std::string& identifier);

protected:
    const Common::OfferOverviewBase* GetOverviewConfig() override;

private:
    std::string PriceText(const std::string& identifier);
    // The metadata is read once per offer object, which lives for one query.
    std::shared_ptr<SpecialOfferMetaData> metaData;
    bool metaDataRead = false;
    std::shared_ptr<InAppPurchase::IProducts> products;
    std::shared_ptr<Common::ITextureFromUrlLoader> textureFromUrlLoader;
};

// A coin price written as a whole decimal number ("-5" included); none for empty or other text.
std::optional<int> ParseCoinPrice(const std::string& text);

// The purchase parameters of the offer's analytics events: its one place on the screen, its
// payment's name, its full sale product (empty without one), its coin price and its rewards.
Common::OfferPurchaseParameters PurchaseParametersOf(ISpecialOffer& offer);

class SpecialOfferFactory final : public Common::ISpecialOfferFactory {
public:
    SpecialOfferFactory(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::IFeatureTypeHandler> handler,
                        std::shared_ptr<InAppPurchase::IProducts> products, std::shared_ptr<Common::ISpecialOfferValidator> validator,
                        std::shared_ptr<Common::ITextureFromUrlLoader> textureFromUrlLoader)
        : featureManager(std::move(featureManager)), handler(std::move(handler)), products(std::move(products)),
          validator(std::move(validator)), textureFromUrlLoader(std::move(textureFromUrlLoader)) {}
    Common::OfferPtr Create(const std::string& featureInstanceId) override;

private:
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<FM::IFeatureTypeHandler> handler;
    std::shared_ptr<InAppPurchase::IProducts> products;
    std::shared_ptr<Common::ISpecialOfferValidator> validator;
    std::shared_ptr<Common::ITextureFromUrlLoader> textureFromUrlLoader;
};

}  // namespace VantrelModules::SpecialOffers

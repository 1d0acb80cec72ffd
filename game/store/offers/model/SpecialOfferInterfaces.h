// The faces of the special offers' common model: one offer, the list of available offers, the
// choice of the offer to show or activate, the global cooldown, validation, activation, and the
// ports the game fills (reward information, artwork from the feature manager's file cache).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "game/inventory/items/GameItems.h"
#include "game/store/offers/model/SpecialOfferData.h"

namespace engine {
class Texture2D;
}

namespace VantrelModules::SpecialOffersCommon {

// One offer: a light view over the feature manager's data, created anew per query.
class ISpecialOfferBase {
public:
    virtual ~ISpecialOfferBase() = default;
    virtual std::string GetSpecialOfferType() = 0;
    virtual const std::string& FeatureInstanceId() const = 0;
    virtual void Initialize() = 0;
    virtual void Activate() = 0;
    virtual bool IsActivated() = 0;
    virtual bool CanActivate() = 0;
    virtual std::int32_t GetLastShowingTimeStamp() = 0;
    virtual std::string GetTimeLeft() = 0;
    virtual bool IsValid() = 0;
    // Empty when the offer is valid.
    virtual std::string GetValidationInfo() = 0;
    virtual std::string GetAnalyticsId() = 0;
    virtual void SetLastShowingTimeStamp() = 0;
    // Null while the artwork is not in the cache.
    virtual std::shared_ptr<engine::Texture2D> LoadTexture() = 0;
    virtual std::shared_ptr<engine::Texture2D> LoadButtonTexture() = 0;
    virtual bool PendingPurchaseExists() = 0;
    virtual void ConsumePendingPurchase() = 0;
    virtual std::vector<GameItems::GameItem> GetRewardsAsGameItems() = 0;
    virtual std::string GetLocation() = 0;
    virtual bool IsFree() = 0;
    virtual std::int32_t GetPriority() = 0;
    virtual std::int32_t GetLevelRequired() = 0;
    virtual bool IsPersonalised() = 0;
};

using OfferPtr = std::shared_ptr<ISpecialOfferBase>;
using OfferList = std::vector<OfferPtr>;

class IAvailableSpecialOffers {
public:
    virtual ~IAvailableSpecialOffers() = default;
    virtual OfferList GetValidOffers() = 0;
    virtual OfferList GetAllOffers() = 0;
};

class ISpecialOfferFactory {
public:
    virtual ~ISpecialOfferFactory() = default;
    virtual OfferPtr Create(const std::string& featureInstanceId) = 0;
};

class ISpecialOfferSelector {
public:
    virtual ~ISpecialOfferSelector() = default;
    // Null when no offer fits.
    virtual OfferPtr GetOffer(const SpecialOfferDTO& dto) = 0;
};

class ISpecialOffersSorter {
public:
    virtual ~ISpecialOffersSorter() = default;
    // A new list, highest priority first; equal priorities in no promised order.
    virtual OfferList Sort(const OfferList& offers) = 0;
};

class IPersonalisedOffersActivation {
public:
    virtual ~IPersonalisedOffersActivation() = default;
    virtual bool CanActivate(ISpecialOfferBase& offer, const OfferList& allOffers) = 0;
};

class ISpecialOffersGlobalCoolDown {
public:
    virtual ~ISpecialOffersGlobalCoolDown() = default;
    virtual bool IsCoolingDown() = 0;
    virtual void Reset() = 0;
    virtual std::int32_t GetCoolDownTimeStamp() = 0;
};

class ISpecialOfferValidator {
public:
    virtual ~ISpecialOfferValidator() = default;
    // Empty when the offer is valid.
    virtual std::string ValidateOffer(ISpecialOfferBase& offer) = 0;
};

class IOfferValidator {
public:
    virtual ~IOfferValidator() = default;
    virtual std::string ValidatePrice(const std::string& fullIAPIdentifier, int coins, SpecialOfferTypeEnum type) = 0;
    virtual std::string ValidateRewardTypes(const std::vector<ItemAmount>& rewards) = 0;
};

class IValidationResultsFormatter {
public:
    virtual ~IValidationResultsFormatter() = default;
    virtual std::string FormatResults(const std::vector<std::string>& values) = 0;
};

// Port: filled by the game's reward information (game/store/offers/feature); the offer screen
// adds the layout questions when it is built.
class IRewardInformationProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.IRewardInformationProvider";
    virtual ~IRewardInformationProvider() = default;
    virtual bool IsItemSupported(const ItemAmount& item) = 0;
    virtual bool IsPortrait() = 0;
};

class ITextureFromUrlLoader {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.ITextureFromUrlLoader";
    virtual ~ITextureFromUrlLoader() = default;
    // Null when the file is not cached.
    virtual std::shared_ptr<engine::Texture2D> LoadTextureFromUrl(const std::string& url) = 0;
};

class ISpecialOfferActivationContext {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.ISpecialOfferActivationContext";
    virtual ~ISpecialOfferActivationContext() = default;
    // Raised when offers should be brought up to date.
    virtual engine::EventView<> UpdateOffers() = 0;
};

class ISpecialOfferActivator {
public:
    virtual ~ISpecialOfferActivator() = default;
    virtual void Activate() = 0;
    virtual void ActivateOffer(const OfferPtr& offer) = 0;
};

class ISpecialOfferDeactivator {
public:
    virtual ~ISpecialOfferDeactivator() = default;
    virtual void DeactivateExpiredOffers() = 0;
};

}  // namespace VantrelModules::SpecialOffersCommon

// The endless offer's types, declared once (namespace VantrelModules::EndlessOffer).
#pragma once

namespace VantrelModules::EndlessOffer {

// Incomplete types are enough for pointers, references and shared_ptr members; a value member or a
// member call needs the defining header.
struct EndlessOfferConfig;
struct EndlessOfferTierData;
class EndlessOfferMetaData;
class EndlessOfferInstanceCustomData;
class EndlessOfferTypeCustomData;
struct EndlessOfferPendingTier;
struct TierTicket;
class IEndlessOfferFeatureHandler;
class EndlessOfferFeatureHandler;
class IEndlessOffer;
class IEndlessOfferController;
// Must match the definition letter for letter, since another spelling here would declare a
// separate type that stays incomplete.
class IEndlessOfferActvation;
class IEndlessOfferGlobalCooldown;
class IEndlessOfferTierDataProvider;
class IEndlessOfferPurchaser;
class IEndlessOfferControllerFactory;
class IEndlessOfferFlow;
class IEndlessOfferViewController;
class IEndlessOfferRewardFlow;
class IAnalyticsReporter;
struct EndlessOfferSystem;
class EndlessOfferSystemBuilder;

}  // namespace VantrelModules::EndlessOffer

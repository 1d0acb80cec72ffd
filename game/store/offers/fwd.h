// The special offers' types, declared once for headers that only name them.
#pragma once

namespace VantrelModules::SpecialOffersCommon {
// An incomplete type is enough for references, pointers and shared_ptr members; calling a member,
// deriving or holding one by value needs the defining header. Keep struct or class as in the
// definition, since some compilers encode it in linked names.
struct SpecialOfferDTO;
struct SpecialOffersConfig;
class SpecialOfferCustomData;
class SpecialOfferInstanceCustomData;
class ISpecialOfferBase;
class IAvailableSpecialOffers;
class ISpecialOfferSelector;
class ISpecialOffersGlobalCoolDown;
class ISpecialOfferValidator;
class IRewardInformationProvider;
class ITextureFromUrlLoader;
class ISpecialOfferActivationContext;
class ISpecialOfferActivator;
class IOfferActivation;
class IAnalyticsReporter;
}  // namespace VantrelModules::SpecialOffersCommon

namespace VantrelModules::SpecialOffers {
// These belong to SpecialOffers, not SpecialOffersCommon: declared in the wrong namespace, a name
// would become a second type that is never defined.
class SpecialOfferMetaData;
class ISpecialOffer;
class SpecialOffer;
class ISpecialOffersHandler;
class SpecialOffersHandler;
class ISpecialOfferValidatorRegistry;
class SpecialOfferActivationContext;
struct SpecialOffersSystem;
class SpecialOffersSystemBuilder;
}  // namespace VantrelModules::SpecialOffers
